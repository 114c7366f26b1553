// RoundReplay: brimlow-shot --round, which plays a logged round again and names what differs.
#include "tools/brimlow-shot/RoundReplay.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Course.h"
#include "game/CourseRound.h"
#include "headless/OffscreenContext.h"
#include "headless/WindowlessHost.h"
#include "toolkit/ShotRunner.h"
#include "toolkit/Stroke.h"
#include "tools/brimlow-shot/ToolOutput.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

// Replays a log by letting its lines drive a fresh CourseRound: a round line starts or continues
// play, a stroke line plays that stroke, and a restart line puts the hole back. Other lines cause
// nothing and count only in the comparison. Meanwhile the host collects what the replay writes,
// and at the end both lists are compared by position. The course, the log and the OpenGL context
// must be ready before the first round is built.
const char* const kRoundUsage = "       brimlow-shot --round COURSE LOG";

namespace
{

constexpr std::uint64_t kMaxLogBytes = 64u * 1024u * 1024u;
// Limits a stroke whose log line gives no tick count of its own.
constexpr int kMaxTicks = 5000;

/// Keeps every line the round writes, as the window would show them.
class RecordingHost : public WindowlessHost
{
public:
    void writeRoundLog(const char* line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

/// "round: NAME (...); players A, B; stroke limit par + 5": the players and the limit.
bool parseRoundLine(const std::string& line, std::vector<std::string>& players,
                    std::optional<int>& limit)
{
    const std::string playersMark = "; players ";
    const std::string limitMark = "; stroke limit ";
    // Searched from the right, and the players' mark only up to the limit's, so the same words
    // earlier in the line, in the course's name say, are passed over.
    const std::size_t limitAt = line.rfind(limitMark);
    const std::size_t playersAt = line.rfind(playersMark, limitAt);
    if (line.rfind("round: ", 0) != 0 || limitAt == std::string::npos ||
        playersAt == std::string::npos)
    {
        return false;
    }
    const std::string names =
        line.substr(playersAt + playersMark.size(), limitAt - playersAt - playersMark.size());
    players.clear();
    for (std::size_t start = 0;;)
    {
        const std::size_t comma = names.find(", ", start);
        // After the last comma the length is huge and substr takes the rest: "Ann, Bo" gives "Ann"
        // from 0 and "Bo" from 5.
        players.push_back(names.substr(start, comma - start));
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 2;
    }
    const std::string limitText = line.substr(limitAt + limitMark.size());
    limit.reset();
    // The standard wording leaves the limit empty; anything else must begin with a number of at
    // least 1.
    if (limitText != "par + " + std::to_string(CourseRound::kStrokesOverParLimit))
    {
        int value = 0;
        if (std::sscanf(limitText.c_str(), "%d", &value) != 1 || value < 1)
        {
            return false;
        }
        limit = value;
    }
    return true;
}

/// In "hole 3 Ann stroke 2: 0:45 rest at ..." the turn ("hole 3 Ann"), the stroke ("0:45")
/// and, for a stroke cut short by a restart, the ticks it ran.
struct LoggedStroke
{
    std::string turn;
    Stroke stroke;
    std::optional<int> stoppedAfter;
};

/// A name may hold " stroke " or ": ", so the line is read with the round's names.
bool parseStrokeLine(const std::string& line, const std::vector<std::string>& players,
                     LoggedStroke& logged)
{
    // The hole's digits start at 5, after "hole ". A result of 5 means there were none; a line too
    // short gives npos.
    const std::size_t number = line.find_first_not_of("0123456789", 5);
    if (line.rfind("hole ", 0) != 0 || number == 5 || number == std::string::npos ||
        line[number] != ' ')
    {
        return false;
    }
    std::size_t mark = std::string::npos;
    for (const std::string& player : players)
    {
        // 8 is the length of " stroke ". In "hole 3 Ann stroke 2: 0:45 rest" the digits end at 6,
        // the name starts at 7 and the mark is 10, just past the name.
        if (line.compare(number + 1, player.size() + 8, player + " stroke ") == 0)
        {
            mark = number + 1 + player.size();
        }
    }
    // Searching from the mark skips any ": " inside the name. In the same example it finds 19, so
    // the notation runs from 21 up to the space at 25.
    const std::size_t colon = mark == std::string::npos ? mark : line.find(": ", mark);
    if (colon == std::string::npos)
    {
        return false;
    }
    logged.turn = line.substr(0, mark);
    const std::size_t notationEnd = line.find(' ', colon + 2);
    if (notationEnd == std::string::npos ||
        !parseStroke(line.substr(colon + 2, notationEnd - colon - 2), logged.stroke))
    {
        return false;
    }
    logged.stoppedAfter.reset();
    int ticks = 0;
    // The count becomes the runner's tick limit in the replay, so the stroke is cut off where the
    // restart cut it.
    if (std::sscanf(line.c_str() + notationEnd, " still moving after %d ticks", &ticks) == 1)
    {
        logged.stoppedAfter = ticks;
    }
    return true;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        // A last line without a line break ends at the text's end. Blank lines are kept, so an
        // index plus one is the line number in the log; a final line break adds no extra line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

int runRoundReplay(const std::string& courseFolder, const std::string& logPath)
{
    Course course;
    std::vector<std::string> logged;
    try
    {
        course = readCourse(courseFolder);
        DataFile file(logPath);
        std::string text;
        if (!file.isOpen() || !file.readAll(text, kMaxLogBytes))
        {
            throw DataError(logPath + ": " + file.problem());
        }
        logged = linesOf(text);
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return 1;
    }
    std::string problem;
    if (!makeOffscreenContextCurrent(problem))
    {
        toolProblem("no offscreen OpenGL context: " + problem);
        return 1;
    }
    // Declared before the round, so it is destroyed after it.
    RecordingHost host;
    // Every turn's game takes its projection from the viewport.
    setOpeningViewport();

    std::unique_ptr<CourseRound> round;
    int strokes = 0;
    std::string stopped;
    for (std::size_t index = 0; index < logged.size() && stopped.empty(); ++index)
    {
        const std::string& line = logged[index];
        const std::string where = logPath + ":" + std::to_string(index + 1) + ": ";
        LoggedStroke stroke;
        if (line.rfind("round: ", 0) == 0)
        {
            std::vector<std::string> players;
            std::optional<int> limit;
            // Once a round is over, another round line stands for the players going on, so the
            // same CourseRound continues. The line's names and limit are not read again; a change
            // in them shows up in the comparison.
            if (round && round->status().roundOver)
            {
                round->goOn();
            }
            else if (!round && parseRoundLine(line, players, limit))
            {
                round = std::make_unique<CourseRound>(course, players, limit, nullptr);
                round->start();
            }
            else
            {
                stopped = where + "a round starts where the replay's is not over";
            }
        }
        else if (round && parseStrokeLine(line, round->card().players(), stroke))
        {
            // Enter leaves no line of its own in the log: a stroke that follows a shown card
            // implies it was pressed.
            if (round->status().cardShown)
            {
                round->goOn();
            }
            // Taken after goOn, which may have changed the hole and the player. Holes count from 0
            // here and from 1 in the log.
            const RoundStatus status = round->status();
            const std::string turn = "hole " + std::to_string(status.hole + 1) + " " +
                                     round->card().player(status.player);
            // Playing on would give the stroke to another player or hole, and every later result
            // would be meaningless.
            if (status.cardShown || turn != stroke.turn)
            {
                stopped = where + "the log plays " + stroke.turn + ", but the replay's turn is " +
                          (status.cardShown ? "over" : turn);
                break;
            }
            ShotRunner runner(host, stroke.stoppedAfter.value_or(kMaxTicks), nullptr);
            // The round follows the ball tick by tick through this call, as the runner itself
            // knows nothing of turns or cards.
            runner.afterEveryTick([&round] { round->afterTick(); });
            runner.play(++strokes, stroke.stroke);
        }
        else if (line.rfind("hole ", 0) == 0 && line.size() > 28 &&
                 line.compare(line.size() - 28, 28, ": started again from the tee") == 0)
        {
            if (round)
            {
                round->restartHole();
            }
        }
    }

    int differing = 0;
    // The longer list sets the count, so lines that only one side has are reported against
    // "(nothing)". After an early stop that includes the rest of the log.
    const std::size_t compared = std::max(logged.size(), host.lines.size());
    for (std::size_t index = 0; index < compared; ++index)
    {
        const std::string* log = index < logged.size() ? &logged[index] : nullptr;
        const std::string* replay = index < host.lines.size() ? &host.lines[index] : nullptr;
        // Lines are paired by position alone: one line missing from the replay shifts all that
        // follow, and they will mostly differ too.
        if (!log || !replay || *log != *replay)
        {
            ++differing;
            std::printf("line %zu: logged \"%s\", replayed \"%s\"\n", index + 1,
                        log ? log->c_str() : "(nothing)", replay ? replay->c_str() : "(nothing)");
        }
    }
    if (!stopped.empty())
    {
        std::printf("the replay stopped: %s\n", stopped.c_str());
    }
    // A stopped replay fails even if the lines happen to agree.
    if (differing == 0 && stopped.empty())
    {
        std::printf("round replayed: %d strokes, %zu lines, every one the same\n", strokes,
                    logged.size());
        return 0;
    }
    std::printf("round replayed: %d strokes, %d of %zu lines differ\n", strokes, differing,
                compared);
    return 1;
}
