// GridSearch: the landing map and the par search, which play grids of strokes on every core.
#include "tools/brimlow-shot/GridSearch.h"

#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/GameFiles.h"
#include "toolkit/CourseGeometry.h"
#include "toolkit/SummaryNumber.h"
#include "tools/brimlow-shot/CourseSvg.h"
#include "tools/brimlow-shot/EndText.h"
#include "tools/brimlow-shot/ParWrite.h"
#include "tools/brimlow-shot/StrokeGrid.h"
#include "tools/brimlow-shot/StrokePool.h"
#include "tools/brimlow-shot/ToolOutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kFailure = 1;

/// What both searches start from: the files, read once here so that their problems show
/// once, the grid and the workers.
struct Search
{
    GameFiles files;
    std::vector<Stroke> grid;
    int processes = 1;
    std::optional<StrokePool> pool;
};

/// Below the lowest corner of the course and the cup, a falling ball meets nothing again.
float leaveHeight(const GameFiles& files)
{
    float lowest = files.config.cupCentre.y;
    for (const LevelTriangle& triangle : files.level.triangles)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            lowest = std::min(lowest, triangleCorner(files.level, triangle, corner).y);
        }
    }
    return lowest - 2.0f * files.config.ballRadius - 1.0f;
}

/// Seconds to a tenth, as progress shows them.
std::string shownSeconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

/// "1 process", "4 processes", "1 stroke", "9 strokes".
std::string counted(size_t count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

/// The grid's strokes and the workers that play them, for the files already read.
void startWorkers(Search& search, const StrokeGrid& grid, const CommandLine& commandLine)
{
    search.grid = grid.strokes();
    // More workers than cores only wait on one another.
    const int cores = availableCores();
    search.processes = commandLine.jobs > 0 ? std::min(commandLine.jobs, cores) : cores;
    if (commandLine.jobs > cores)
    {
        toolProblem("--jobs " + std::to_string(commandLine.jobs) + " is more than the " +
                    counted(static_cast<size_t>(cores), "core", "cores") + " here; using " +
                    std::to_string(cores));
    }
    search.pool.emplace(search.processes, commandLine.maxTicks, leaveHeight(search.files));
}

std::optional<Search> prepare(const CommandLine& commandLine)
{
    Search search;
    StrokeGrid grid;
    std::string problem;
    if (!parseGridRange(commandLine.turns, grid.turns, problem) ||
        !parseGridRange(commandLine.backswings, grid.backswings, problem))
    {
        toolProblem(problem);
        return std::nullopt;
    }
    try
    {
        search.files = readGameFiles(".", courseFolderAbove("."));
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return std::nullopt;
    }
    // The game's own warnings, once: the workers keep theirs to themselves.
    for (const std::string& warning : search.files.level.warnings)
    {
        reportProblem(warning);
    }
    startWorkers(search, grid, commandLine);
    return search;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string joined(const std::vector<Stroke>& strokes)
{
    std::string text;
    for (const Stroke& stroke : strokes)
    {
        text += (text.empty() ? "" : " ") + stroke.text;
    }
    return text;
}

/// The horizontal and vertical distance from a resting ball's centre to where it would lie
/// on the cup's rim height, in double.
double distanceToCup(const GameFiles& files, Vector3 rest)
{
    const Vector3 cup = files.config.cupCentre;
    const double dx = static_cast<double>(rest.x) - cup.x;
    const double dy =
        static_cast<double>(rest.y) - (static_cast<double>(cup.y) + files.config.ballRadius);
    const double dz = static_cast<double>(rest.z) - cup.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// "stroke N (TURN:BACKSWING): rest at (X, Y, Z) after T ticks" and the like.
std::string outcomeLine(int number, const Stroke& stroke, const SequenceEnd& end)
{
    return "stroke " + std::to_string(number) + " (" + stroke.text + "): " + endText(end);
}

} // namespace

int runLandingMap(const CommandLine& commandLine)
{
    std::optional<Search> search = prepare(commandLine);
    if (!search)
    {
        return kFailure;
    }
    // Refused, if it must be, before anything is played.
    const std::unique_ptr<OutputFile> svg = openOutput(commandLine.mapFile, commandLine.force);
    if (!svg)
    {
        return kFailure;
    }
    std::vector<std::vector<Stroke>> sequences;
    for (const Stroke& stroke : search->grid)
    {
        sequences.push_back(commandLine.strokes);
        sequences.back().push_back(stroke);
    }
    const auto start = std::chrono::steady_clock::now();
    std::string problem;
    const std::optional<std::vector<SequenceEnd>> ends =
        search->pool->play(search->files, sequences, problem);
    if (!ends)
    {
        toolProblem(problem);
        return kFailure;
    }
    std::vector<Landing> landings;
    for (size_t index = 0; index < ends->size(); ++index)
    {
        if (!(*ends)[index].played)
        {
            toolProblem("the strokes " + joined(commandLine.strokes) +
                        " do not leave the ball at rest, so no stroke of the map can follow");
            return kFailure;
        }
        landings.push_back({search->grid[index], (*ends)[index]});
    }
    const double seconds = secondsSince(start);
    const std::string after =
        commandLine.strokes.empty() ? "" : " after " + joined(commandLine.strokes);
    const LandingCounts counts = countLandings(landings);
    writeLandingSvg(svg->stream(), search->files, landings, counts,
                    "turns " + commandLine.turns + ", backswings " + commandLine.backswings +
                        " (degrees)" + after);
    if (!closeOutput(svg))
    {
        return kFailure;
    }
    // In the order of kLandingOutcomes; strokes with no swing only when there are any.
    const std::string noSwing =
        counts[4] == 0 ? "" : ", " + std::to_string(counts[4]) + " no swing";
    const int processes = std::min<int>(search->processes, static_cast<int>(landings.size()));
    std::printf("map: %s in %.2f s on %s: %zu at rest, %zu holed, %zu still moving, %zu left the "
                "course%s\n",
                counted(landings.size(), "stroke", "strokes").c_str(), seconds,
                counted(static_cast<size_t>(processes), "process", "processes").c_str(), counts[0],
                counts[1], counts[2], counts[3], noSwing.c_str());
    return 0;
}

namespace
{

/// A line under search: its strokes after the given ones, and where it left the ball.
struct Line
{
    std::vector<Stroke> strokes;
    std::vector<SequenceEnd> ends;
};

/// What a par search comes to.
struct ParOutcome
{
    /// The first holing line found, in the fewest strokes; none when no line holes out.
    std::optional<Line> found;
    /// Without a line: why, and the line that came nearest, when any came to rest.
    std::string failure;
    std::optional<Line> nearest;
    size_t played = 0;
    /// The workers could not play the strokes: nothing is known of the hole.
    bool stopped = false;
};

/// How long a search may run, and whether it says how far it is on standard error.
struct SearchPace
{
    int timeLimit = 600;
    bool showProgress = false;
};

/// The beam search of --par, stroke after stroke up to `maxStrokes`, after `given`.
ParOutcome searchPar(const Search& search, const std::vector<Stroke>& given, int maxStrokes,
                     int beamWidth, const SearchPace& pace)
{
    const GameFiles& files = search.files;
    const double sameSpot = files.config.ballRadius;
    ParOutcome outcome;
    std::vector<Line> beam{Line{}};
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(pace.timeLimit);
    auto shown = start;
    // The nearest resting line so far, for the progress lines and a search cut short.
    double nearestDistance = INFINITY;
    std::string nearestText;
    for (int depth = 1; depth <= maxStrokes; ++depth)
    {
        std::vector<std::vector<Stroke>> sequences;
        for (const Line& line : beam)
        {
            for (const Stroke& stroke : search.grid)
            {
                sequences.push_back(given);
                sequences.back().insert(sequences.back().end(), line.strokes.begin(),
                                        line.strokes.end());
                sequences.back().push_back(stroke);
            }
        }
        // Past two seconds the search says how far it is, then every ten; it stops at its
        // time limit with the strokes finished so far.
        const auto keepGoing = [&](size_t taken) {
            const auto now = std::chrono::steady_clock::now();
            if (pace.showProgress && now - start >= std::chrono::seconds(2) &&
                (shown == start || now - shown >= std::chrono::seconds(10)))
            {
                shown = now;
                toolProblem(
                    "par: " + counted(outcome.played + taken, "stroke", "strokes") +
                    " searched in " + shownSeconds(secondsSince(start)) + " s, now stroke " +
                    std::to_string(depth) + " of at most " + std::to_string(maxStrokes) +
                    (nearestText.empty() ? "; none at rest yet"
                                         : "; the nearest so far, " + nearestText + ", rests " +
                                               summaryNumber(nearestDistance) + " from the cup"));
                std::fflush(stderr);
            }
            return now < deadline;
        };
        const std::optional<std::vector<SequenceEnd>> finished =
            search.pool->play(files, sequences, outcome.failure, keepGoing);
        if (!finished)
        {
            outcome.stopped = true;
            return outcome;
        }
        const std::vector<SequenceEnd>* ends = &*finished;
        outcome.played += ends->size();
        const bool cutShort = ends->size() < sequences.size();

        // The first holing stroke in the beam's order, then the grid's, ends the search.
        std::vector<size_t> resting;
        for (size_t index = 0; index < ends->size(); ++index)
        {
            const SequenceEnd& end = (*ends)[index];
            if (!end.played)
            {
                outcome.failure = "the strokes " + joined(given) +
                                  " do not leave the ball at rest, so no search can follow";
                return outcome;
            }
            const Line& from = beam[index / search.grid.size()];
            const Stroke& stroke = search.grid[index % search.grid.size()];
            if (end.outcome == StrokeOutcome::Holed)
            {
                outcome.found = from;
                outcome.found->strokes.push_back(stroke);
                outcome.found->ends.push_back(end);
                return outcome;
            }
            if (end.outcome == StrokeOutcome::Rest)
            {
                resting.push_back(index);
                if (distanceToCup(files, end.position) < nearestDistance)
                {
                    nearestDistance = distanceToCup(files, end.position);
                    nearestText = joined(from.strokes);
                    nearestText += (nearestText.empty() ? "" : " ") + stroke.text;
                }
            }
        }
        if (cutShort)
        {
            outcome.failure =
                "par: stopped at --time-limit " + std::to_string(pace.timeLimit) + " s after " +
                counted(outcome.played, "stroke", "strokes") + ", in stroke " +
                std::to_string(depth) + "; no line of the grid holed out" +
                (nearestText.empty() ? ", and none came to rest"
                                     : "; the nearest, " + nearestText + ", rests " +
                                           summaryNumber(nearestDistance) + " from the cup");
            outcome.stopped = true;
            return outcome;
        }
        // Nearest the cup first; a ball resting where a better one already rests adds nothing.
        std::stable_sort(resting.begin(), resting.end(), [&](size_t a, size_t b) {
            return distanceToCup(files, (*ends)[a].position) <
                   distanceToCup(files, (*ends)[b].position);
        });
        std::vector<Line> next;
        for (size_t index : resting)
        {
            if (static_cast<int>(next.size()) == beamWidth)
            {
                break;
            }
            const Vector3 at = (*ends)[index].position;
            const bool seen = std::any_of(next.begin(), next.end(), [&](const Line& line) {
                const Vector3 other = line.ends.back().position;
                return std::hypot(at.x - other.x, at.y - other.y, at.z - other.z) < sameSpot;
            });
            if (!seen)
            {
                Line line = beam[index / search.grid.size()];
                line.strokes.push_back(search.grid[index % search.grid.size()]);
                line.ends.push_back((*ends)[index]);
                next.push_back(line);
            }
        }
        if (next.empty())
        {
            outcome.failure = "no stroke " + std::to_string(depth) + " of the grid comes to rest";
            return outcome;
        }
        beam = next;
    }
    outcome.nearest = beam.front();
    outcome.failure = "no line of the grid holes out within " + std::to_string(maxStrokes) +
                      (maxStrokes == 1 ? " stroke" : " strokes") + "; the " + "nearest, " +
                      joined(outcome.nearest->strokes) + ", rests " +
                      summaryNumber(distanceToCup(files, outcome.nearest->ends.back().position)) +
                      " from the cup";
    return outcome;
}

} // namespace

int runParSearch(const CommandLine& commandLine)
{
    std::optional<Search> search = prepare(commandLine);
    if (!search)
    {
        return kFailure;
    }
    const auto start = std::chrono::steady_clock::now();
    const ParOutcome outcome = searchPar(*search, commandLine.strokes, commandLine.maxStrokes,
                                         commandLine.beam, {commandLine.timeLimit, true});
    if (!outcome.found)
    {
        toolProblem(outcome.failure);
        if (commandLine.write)
        {
            toolProblem("par.txt: not written, as no par was found");
        }
        return kFailure;
    }
    const Line& found = *outcome.found;
    const int given = static_cast<int>(commandLine.strokes.size());
    for (size_t number = 0; number < found.strokes.size(); ++number)
    {
        std::printf("%s\n", outcomeLine(given + static_cast<int>(number) + 1, found.strokes[number],
                                        found.ends[number])
                                .c_str());
    }
    const int par = static_cast<int>(found.strokes.size());
    std::printf("par %d: %s\n", par, joined(found.strokes).c_str());
    std::printf("searched: %s in %.2f s on %s\n",
                counted(outcome.played, "stroke", "strokes").c_str(), secondsSince(start),
                counted(static_cast<size_t>(search->processes), "process", "processes").c_str());
    if (!commandLine.write)
    {
        return 0;
    }
    // The par of the hole itself: the strokes given first count as well.
    std::string said;
    const bool written = writeParFile(given + par, said);
    (written ? std::printf("%s\n", said.c_str()) : (toolProblem(said), 0));
    return written ? 0 : kFailure;
}

CourseFindings judgePar(const GameFiles& files, const CommandLine& commandLine)
{
    CourseFindings findings;
    if (!files.par)
    {
        return findings;
    }
    const int par = *files.par;
    Search search;
    search.files = files;
    // The command line's grid, which has parsed.
    StrokeGrid grid;
    std::string problem;
    parseGridRange(commandLine.turns, grid.turns, problem);
    parseGridRange(commandLine.backswings, grid.backswings, problem);
    startWorkers(search, grid, commandLine);
    const int depth = std::min(par, kMostParChecked);
    const ParOutcome outcome =
        searchPar(search, {}, depth, commandLine.beam, {commandLine.timeLimit});
    const std::string place = "par.txt:1: the par is " + std::to_string(par);
    if (outcome.stopped)
    {
        findings.notes.push_back("par.txt: the par is not checked: " + outcome.failure);
    }
    else if (outcome.found && static_cast<int>(outcome.found->strokes.size()) < par)
    {
        const size_t strokes = outcome.found->strokes.size();
        findings.notes.push_back(place + ", but the search holes out in " +
                                 std::to_string(strokes) + ": " + joined(outcome.found->strokes) +
                                 "; brimlow-shot --par --write sets it to " +
                                 std::to_string(strokes));
    }
    else if (!outcome.found && par <= kMostParChecked)
    {
        const std::string nearest =
            outcome.nearest
                ? "the nearest, " + joined(outcome.nearest->strokes) + ", rests " +
                      summaryNumber(distanceToCup(files, outcome.nearest->ends.back().position)) +
                      " from the cup"
                : outcome.failure;
        findings.notes.push_back(place + ", but no line of the search's grid holes out within " +
                                 std::to_string(par) + (par == 1 ? " stroke" : " strokes") + ": " +
                                 nearest + "; raise the par, or make the hole easier");
    }
    return findings;
}
