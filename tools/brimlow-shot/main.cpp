// brimlow-shot: plays strokes on a course without a window, traces them, checks the course's
// files and draws the shots from above; maps where a grid of strokes lands (--map) and
// searches it for the fewest strokes that hole out (--par).
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/GameFiles.h"
#include "headless/OffscreenContext.h"
#include "headless/WindowlessHost.h"
#include "tools/brimlow-shot/CommandLine.h"
#include "tools/brimlow-shot/CourseCheck.h"
#include "tools/brimlow-shot/CourseSvg.h"
#include "tools/brimlow-shot/GridSearch.h"
#include "tools/brimlow-shot/RoundReplay.h"
#include "tools/brimlow-shot/ShotRunner.h"
#include "tools/brimlow-shot/ToolOutput.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

void reportUnplayed(size_t first, size_t count, bool holed)
{
    const std::string which = count == 1 ? "stroke " + std::to_string(first)
                                         : "strokes " + std::to_string(first) + " to " +
                                               std::to_string(first + count - 1);
    toolProblem(which + " not played: the ball is " + (holed ? "in the cup" : "still moving"));
}

/// --check: reads both files, reports on them and draws the course when asked.
int runCheck(const CommandLine& commandLine)
{
    GameFiles files;
    try
    {
        files = readGameFiles();
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return kFailure;
    }
    // par.txt, which only the assist mode shows: unreadable, it is a problem; a par the
    // search beats or cannot reach is a note.
    CourseFindings par = judgePar(files);
    if (!files.parProblem.empty())
    {
        par.problems.push_back(files.parProblem + "; no par is shown");
    }
    const int verdict = writeCourseCheck(files, stdout, par) == 0 ? 0 : kFailure;
    if (commandLine.svgFile.empty())
    {
        return verdict;
    }
    std::FILE* svg = openOutput(commandLine.svgFile);
    if (!svg)
    {
        return kFailure;
    }
    writeCourseSvg(svg, files, {});
    return closeOutput(svg, commandLine.svgFile) ? verdict : kFailure;
}

/// Builds the game as the window does, then plays the strokes, tracing and drawing them.
int runStrokes(const CommandLine& commandLine)
{
    std::string problem;
    if (!makeOffscreenContextCurrent(problem))
    {
        toolProblem("no offscreen OpenGL context: " + problem);
        return kFailure;
    }
    WindowlessHost host;
    GameFiles files;
    try
    {
        files = readGameFiles();
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return kFailure;
    }
    startShotGame(files);

    // Opened only once the files are known to be good, and before anything is played.
    std::FILE* trace = nullptr;
    if (!commandLine.traceFile.empty())
    {
        trace = commandLine.traceFile == "-" ? stdout : openOutput(commandLine.traceFile);
        if (!trace)
        {
            return kFailure;
        }
    }
    std::FILE* svg = nullptr;
    if (!commandLine.svgFile.empty() && !(svg = openOutput(commandLine.svgFile)))
    {
        return kFailure;
    }

    ShotRunner runner(host, commandLine.maxTicks, trace);
    const std::vector<Stroke>& strokes = commandLine.strokes;
    std::vector<StrokeResult> results;
    for (size_t index = 0; index < strokes.size(); ++index)
    {
        const std::optional<StrokeResult> result =
            runner.play(static_cast<int>(index) + 1, strokes[index]);
        if (!result)
        {
            reportUnplayed(index + 1, strokes.size() - index, currentGame().isHoled());
            break;
        }
        std::printf("%s\n", strokeSummary(*result).c_str());
        // A trace on standard output stays in order with the summaries.
        std::fflush(stdout);
        results.push_back(*result);
    }

    bool written = closeOutput(trace, commandLine.traceFile);
    if (svg)
    {
        writeCourseSvg(svg, files, results);
        written = closeOutput(svg, commandLine.svgFile) && written;
    }
    return written ? 0 : kFailure;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--round")
    {
        if (argc != 4)
        {
            toolProblem("--round takes a course folder and a log, and nothing else");
            std::fprintf(stderr, "%s\n%s\n%s\n", kShotUsage, kSearchUsage, kRoundUsage);
            return kUsageError;
        }
        return runRoundReplay(argv[2], argv[3]);
    }
    CommandLine commandLine;
    std::string problem;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), commandLine, problem))
    {
        toolProblem(problem);
        std::fprintf(stderr, "%s\n%s\n%s\n", kShotUsage, kSearchUsage, kRoundUsage);
        return kUsageError;
    }
    if (commandLine.help)
    {
        std::printf(
            "%s\n%s\n%s\n"
            "  Run in a folder holding config.txt and level.txt. STROKE is TURN:BACKSWING\n"
            "  in degrees, such as 0:20 or -12.5:45; TURN:BACKSWING@AIM, as the game logs\n"
            "  a stroke, sets the club's aim to AIM degrees instead of turning it.\n"
            "  --trace FILE          one line per tick (- for standard output)\n"
            "  --svg FILE            the course from above with each stroke's path\n"
            "  --max-ticks N         ticks a stroke may take, 5000 unless given\n"
            "  --check               judge the files and the course; play nothing; exit 1\n"
            "                        on any problem\n"
            "  --map FILE            play every stroke of the grid after the STROKEs and draw\n"
            "                        where each ended\n"
            "  --par                 search for the fewest strokes of the grid that hole out\n"
            "  --turns A:B:STEP      the grid's turns, -60:60:2 unless given\n"
            "  --backswings A:B:STEP the grid's backswings, 2.5:45:2.5 unless given\n"
            "  --max-strokes K       strokes the par search tries at most, 3 unless given\n"
            "  --beam B              resting places it carries to the next stroke, 8 unless given\n"
            "  --write               write the par found to par.txt, saying what was there\n"
            "  --jobs N              worker processes, one per core unless given\n"
            "  --round COURSE LOG    play the round the game logged (its standard output) in\n"
            "                        the course folder again; exit 1 if any line differs\n",
            kShotUsage, kSearchUsage, kRoundUsage);
        return 0;
    }

    if (!commandLine.mapFile.empty())
    {
        return runLandingMap(commandLine);
    }
    if (commandLine.par)
    {
        return runParSearch(commandLine);
    }
    return commandLine.check ? runCheck(commandLine) : runStrokes(commandLine);
}
