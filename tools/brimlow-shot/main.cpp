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
#include "toolkit/CourseCheck.h"
#include "toolkit/ShotRunner.h"
#include "tools/brimlow-shot/CommandLine.h"
#include "tools/brimlow-shot/CourseSvg.h"
#include "tools/brimlow-shot/GridSearch.h"
#include "tools/brimlow-shot/RoundReplay.h"
#include "tools/brimlow-shot/ToolOutput.h"

#include <cstdio>
#include <memory>
#include <new>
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
        files = readGameFiles(".", courseFolderAbove("."));
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return kFailure;
    }
    // par.txt, which only the assist mode shows: unreadable, it is a problem; a par the
    // search beats or cannot reach is a note.
    CourseFindings par = judgePar(files, commandLine);
    if (!files.parProblem.empty())
    {
        par.problems.push_back(files.parProblem + "; no par is shown");
    }
    const int verdict = writeCourseCheck(files, stdout, par) == 0 ? 0 : kFailure;
    if (commandLine.svgFile.empty())
    {
        return verdict;
    }
    const std::unique_ptr<OutputFile> svg = openOutput(commandLine.svgFile, commandLine.force);
    if (!svg)
    {
        return kFailure;
    }
    writeCourseSvg(svg->stream(), files, {});
    return closeOutput(svg) ? verdict : kFailure;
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
        files = readGameFiles(".", courseFolderAbove("."));
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return kFailure;
    }
    startShotGame(files);

    // Opened only once the files are known to be good, and before anything is played.
    std::unique_ptr<OutputFile> traceFile;
    if (!commandLine.traceFile.empty() && commandLine.traceFile != "-" &&
        !(traceFile = openOutput(commandLine.traceFile, commandLine.force)))
    {
        return kFailure;
    }
    std::unique_ptr<OutputFile> svg;
    if (!commandLine.svgFile.empty() && !(svg = openOutput(commandLine.svgFile, commandLine.force)))
    {
        return kFailure;
    }

    std::FILE* trace =
        traceFile ? traceFile->stream() : (commandLine.traceFile == "-" ? stdout : nullptr);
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
        // Only a drawing needs the paths, each as long as its ticks.
        if (svg)
        {
            results.push_back(*result);
        }
    }

    bool written = closeOutput(traceFile);
    if (svg)
    {
        writeCourseSvg(svg->stream(), files, results);
        written = closeOutput(svg) && written;
    }
    return written ? 0 : kFailure;
}

int run(int argc, char** argv)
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
            "  --svg FILE            the course from above with each stroke's path; strokes\n"
            "                        x --max-ticks at most 50000000\n"
            "  --max-ticks N         ticks a stroke may take, 5000 unless given, at most\n"
            "                        1000000\n"
            "  --force               let --trace, --svg or --map replace config.txt,\n"
            "                        level.txt, par.txt, course.txt or an image; a link to a\n"
            "                        file is never written through\n"
            "  --check               judge the files and the course; play nothing; exit 1\n"
            "                        on any problem; par.txt is judged by the par search,\n"
            "                        with --turns, --backswings, --beam and --jobs if given\n"
            "  --map FILE            play every stroke of the grid after the STROKEs and draw\n"
            "                        where each ended\n"
            "  --par                 search for the fewest strokes of the grid that hole out\n"
            "  --turns A:B:STEP      the grid's turns, -60:60:2 unless given\n"
            "  --backswings A:B:STEP the grid's backswings, 2.5:45:2.5 unless given\n"
            "  --max-strokes K       strokes the par search tries at most, 3 unless given\n"
            "  --beam B              resting places it carries to the next stroke, 8 unless given\n"
            "  --write               write the par found to par.txt, saying what was there\n"
            "  --time-limit S        seconds the par search runs before it stops with the\n"
            "                        nearest line found, 600 unless given, at most 86400\n"
            "  --jobs N              worker processes, one per core unless given; more than\n"
            "                        the cores are taken as the cores\n"
            "  Each range gives at most 10000 values, and one round holds at most 4000000\n"
            "  strokes: (given strokes + 1) x grid for --map, (given strokes + --max-strokes)\n"
            "  x --beam x grid for --par. These bounds keep any run under 1 GB.\n"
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

} // namespace

int main(int argc, char** argv)
{
    int status = kFailure;
    try
    {
        status = run(argc, argv);
    }
    catch (const std::bad_alloc&)
    {
        // The bounds keep any run on a course the game loads far below this; the course
        // itself (or a limit set on the process) is then what is too large.
        toolProblem("out of memory: the course in this folder is too large to check or play "
                    "with the memory this process may use");
        return kFailure;
    }
    // A run that failed has said why already.
    std::string problem;
    if (status != kUsageError && !finishStandardOutput(problem))
    {
        toolProblem(problem);
        return kFailure;
    }
    return status;
}
