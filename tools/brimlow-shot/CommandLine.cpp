// CommandLine: the options and strokes brimlow-shot is run with, read and checked.
#include "tools/brimlow-shot/CommandLine.h"

#include "diagnostics/ShownBytes.h"
#include "tools/brimlow-shot/StrokeGrid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>

// Turns the argument list into a CommandLine in one left-to-right pass, then checks what can be
// judged only once everything is read. parseCommandLine takes the plain options and strokes itself
// and hands the rest to parseSearchOption, which may move the shared index on past a value. The
// list of search options given catches repeats and later lets checkSearchOptions tell a given
// option from a default. The reason for a failure travels in `problem`, which must be empty on
// entry because an empty string is what success is read from.
const char* const kShotUsage =
    "usage: brimlow-shot [--trace FILE] [--svg FILE] [--max-ticks N] [--check] [--force] "
    "STROKE...";
const char* const kSearchUsage =
    "       brimlow-shot (--map FILE | --par [--max-strokes K] [--beam B] [--time-limit S]\n"
    "                    [--write]) [--turns A:B:STEP] [--backswings A:B:STEP] [--jobs N]\n"
    "                    [--max-ticks N] [--force] [STROKE...]";

namespace
{

// std::isdigit is undefined for negative values, and a plain char from a non-ASCII argument can be
// negative, hence the cast.
bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool parsePositiveCount(const std::string& text, int& value, int most)
{
    // from_chars would take a leading minus itself, so all but digits is refused first: "-5",
    // "+5", "5x" and "" stop here, while "007" passes and reads as 7.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
    {
        return false;
    }
    const char* end = text.data() + text.size();
    // A number too large for int sets `error` and leaves `value` as it was. One that fits is
    // written even when the next line refuses it, so callers must give up on false rather than use
    // `value`.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value > 0 && value <= most;
}

/// "--beam needs a whole number from 1 to 4000000: found "x"".
std::string countProblem(const std::string& option, int most, const std::string& found)
{
    return option + " needs a whole number from 1 to " + std::to_string(most) + ": found \"" +
           shownBytes(found, 64) + "\"";
}

/// The number of values FROM:TO:STEP gives; the range has been read once already.
long long gridValues(const std::string& range)
{
    // The range is a default or one parseSearchOption has accepted, so the reason in `problem` is
    // not looked at.
    std::vector<std::string> values;
    std::string problem;
    parseGridRange(range, values, problem);
    return static_cast<long long>(values.size());
}

/// True for an argument meant as an option rather than a stroke such as -12.5:45.
bool looksLikeOption(const std::string& argument)
{
    // A digit or a point after the minus makes a stroke: "-12.5:45" and "-.5:20" are strokes, "-x"
    // and "--" are options. The size test comes first so that "" and "-" are not indexed past
    // their end.
    return argument.size() >= 2 && argument[0] == '-' && !isDigit(argument[1]) &&
           argument[1] != '.';
}

/// The options of the landing map and the par search. Returns false when `argument` is none
/// of them; otherwise reads its value, if it takes one, and leaves `problem` empty unless the
/// value is wrong.
bool parseSearchOption(const std::vector<std::string>& arguments, size_t& index,
                       CommandLine& commandLine, std::vector<std::string>& given,
                       std::string& problem)
{
    const std::string& argument = arguments[index];
    static const char* const kOptions[] = {"--map",        "--par",        "--turns",
                                           "--backswings", "--jobs",       "--max-strokes",
                                           "--beam",       "--time-limit", "--write"};
    // Nothing has been touched yet, so on false the caller can go on to try its own options with
    // the same index.
    if (std::find(std::begin(kOptions), std::end(kOptions), argument) == std::end(kOptions))
    {
        return false;
    }
    // True means only that the option was recognised; the caller must look at `problem` to learn
    // whether it was right.
    if (std::find(given.begin(), given.end(), argument) != given.end())
    {
        problem = argument + " is given twice";
        return true;
    }
    given.push_back(argument);
    if (argument == "--par" || argument == "--write")
    {
        (argument == "--par" ? commandLine.par : commandLine.write) = true;
        return true;
    }
    // Whatever follows is taken as the value, even with a leading minus, or "--turns -60:60:2"
    // could not be read. An empty value is refused, since an empty mapFile means that no map is
    // wanted.
    if (index + 1 == arguments.size() || arguments[index + 1].empty())
    {
        problem = argument + (argument == "--map" ? " needs a file name" : " needs a value");
        return true;
    }
    // Moves the caller's own index onto the value, so its loop steps to the argument after it.
    const std::string& value = arguments[++index];
    if (argument == "--map")
    {
        if (value == "-")
        {
            problem = "--map needs a file name: standard output holds the summary";
        }
        commandLine.mapFile = value;
    }
    else if (argument == "--turns" || argument == "--backswings")
    {
        // The values are dropped and the text is kept; reading the range here refuses a bad one
        // before gridValues counts it.
        std::vector<std::string> values;
        if (parseGridRange(value, values, problem))
        {
            (argument == "--turns" ? commandLine.turns : commandLine.backswings) = value;
        }
        else
        {
            problem = argument + ": " + problem;
        }
    }
    else
    {
        // More jobs than cores are taken as the cores, once the search starts.
        const bool isJobs = argument == "--jobs";
        const bool isTime = argument == "--time-limit";
        // What is left is a count, and --beam is the last case with no test of its own. A name
        // added to kOptions without a branch would be read into `beam`.
        int& count = isJobs                        ? commandLine.jobs
                     : isTime                      ? commandLine.timeLimit
                     : argument == "--max-strokes" ? commandLine.maxStrokes
                                                   : commandLine.beam;
        // These bounds apply to each count alone; checkSearchOptions later bounds the product of
        // strokes, beam and grid.
        const int most = isJobs   ? INT_MAX
                         : isTime ? kMostTimeLimit
                                  : static_cast<int>(kMostSearchStrokes);
        if (!parsePositiveCount(value, count, most))
        {
            problem = countProblem(argument, most, value);
        }
    }
    return true;
}

/// What cannot be asked together, once everything is read.
bool checkSearchOptions(const CommandLine& commandLine, const std::vector<std::string>& given,
                        std::string& problem)
{
    const bool map = !commandLine.mapFile.empty();
    const bool searching = map || commandLine.par;
    // The first rule broken is the one reported, and later branches lean on earlier ones: past the
    // next branch, --check is known to stand without --map or --par.
    if (map && commandLine.par)
    {
        problem = "--map and --par are run one at a time";
    }
    else if (searching &&
             (commandLine.check || !commandLine.traceFile.empty() || !commandLine.svgFile.empty()))
    {
        problem = std::string(map ? "--map" : "--par") + " goes with no --check, --trace or --svg";
    }
    else if (!searching && !commandLine.check && !given.empty())
    {
        const std::string& option = given.front();
        // Picks the wording only: --turns alone is told it also goes with --check, --write alone
        // is not.
        const bool checkTakes = option == "--turns" || option == "--backswings" ||
                                option == "--beam" || option == "--jobs";
        problem = option +
                  (checkTakes ? " goes with --map, --par or --check" : " goes with --map or --par");
    }
    else if (!commandLine.par && std::any_of(given.begin(), given.end(), [&](const auto& option) {
                 // --beam is refused with --map but passes with --check, whose par search uses it.
                 return option == "--max-strokes" || option == "--time-limit" ||
                        option == "--write" || (option == "--beam" && !commandLine.check);
             }))
    {
        problem = commandLine.check
                      ? "--max-strokes, --time-limit and --write go with --par; --check's par "
                        "search takes --turns, --backswings, --beam and --jobs"
                      : "--max-strokes, --beam, --time-limit and --write go with --par";
    }
    // A run of plain strokes holds no grid, so it leaves before the ranges are counted.
    if (!problem.empty() || (!searching && !commandLine.check))
    {
        return problem.empty();
    }
    // In double: every factor is a whole number far below 2^53, and so is any product that
    // passes.
    const double grid = static_cast<double>(gridValues(commandLine.turns)) *
                        static_cast<double>(gridValues(commandLine.backswings));
    const double strokes = static_cast<double>(commandLine.strokes.size());
    // The check searches as deep as its par, at most kMostParChecked strokes.
    const double deepest = commandLine.check ? kMostParChecked : commandLine.maxStrokes;
    // With no strokes given, --max-strokes 3, --beam 8 and a grid of 1000, --par holds (0 + 3) x 8
    // x 1000 = 24000; at those settings a grid of 166666 passes and 166667 does not. A --map after
    // two strokes holds (2 + 1) x 1000 = 3000. In long long, two counts of 4000000 and a grid of a
    // million would overflow; a double still compares as too large.
    const double held =
        map ? (strokes + 1.0) * grid : (strokes + deepest) * commandLine.beam * grid;
    if (held > static_cast<double>(kMostSearchStrokes))
    {
        char count[32];
        std::snprintf(count, sizeof count, "%.0f", held);
        problem = std::string(map                 ? "--map"
                              : commandLine.check ? "--check"
                                                  : "--par") +
                  " would hold " + count + " strokes at once, more than " +
                  std::to_string(kMostSearchStrokes) + " (" +
                  (map                 ? "(given strokes + 1) x the grid"
                   : commandLine.check ? std::to_string(kMostParChecked) + " x --beam x the grid"
                                       : "(given strokes + --max-strokes) x --beam x the grid") +
                  "); narrow the grid";
    }
    return problem.empty();
}

} // namespace

// Fields that no argument names keep the values they came with, so `commandLine` should arrive
// holding its defaults. After a false return it may be partly filled.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                      std::string& problem)
{
    bool optionsEnded = false;
    bool maxTicksGiven = false;
    bool traceGiven = false;
    bool svgGiven = false;
    std::vector<std::string> searchGiven;
    for (size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        if (!optionsEnded && looksLikeOption(argument))
        {
            if (argument == "--")
            {
                // From here on each argument is read as a stroke, so "-x" is reported as a bad
                // stroke instead of an unknown option.
                optionsEnded = true;
                continue;
            }
            if (argument == "--help" || argument == "-h")
            {
                // Leaves at once: later arguments are not read and the closing checks are skipped,
                // so the caller must look at `help` before the other fields.
                commandLine.help = true;
                return true;
            }
            if (argument == "--check")
            {
                // Unlike the options tracked as given, --check and --force may be repeated without
                // complaint.
                commandLine.check = true;
                continue;
            }
            if (argument == "--force")
            {
                commandLine.force = true;
                continue;
            }
            if (parseSearchOption(arguments, index, commandLine, searchGiven, problem))
            {
                if (!problem.empty())
                {
                    return false;
                }
                continue;
            }
            const bool isTrace = argument == "--trace";
            const bool isSvg = argument == "--svg";
            const bool isMaxTicks = argument == "--max-ticks";
            // Must come before `given` is chosen, because that choice takes anything but --trace
            // and --svg for --max-ticks.
            if (!isTrace && !isSvg && !isMaxTicks)
            {
                problem = "unknown option \"" + shownBytes(argument, 64) + "\"";
                return false;
            }
            bool& given = isTrace ? traceGiven : (isSvg ? svgGiven : maxTicksGiven);
            if (given)
            {
                problem = argument + " is given twice";
                return false;
            }
            given = true;
            // An empty file name would read as no trace or drawing wanted, so it is refused here.
            if (index + 1 == arguments.size() || arguments[index + 1].empty())
            {
                problem = argument + (isMaxTicks ? " needs a number" : " needs a file name");
                return false;
            }
            const std::string& value = arguments[++index];
            if (isTrace)
            {
                commandLine.traceFile = value;
            }
            else if (isSvg)
            {
                // --trace takes "-" for standard output, but --svg does not.
                if (value == "-")
                {
                    problem = "--svg needs a file name: standard output holds the summaries";
                    return false;
                }
                commandLine.svgFile = value;
            }
            else if (!parsePositiveCount(value, commandLine.maxTicks, kMostTicks))
            {
                problem = countProblem("--max-ticks", kMostTicks, value);
                return false;
            }
            continue;
        }
        Stroke stroke;
        if (!parseStroke(argument, stroke))
        {
            problem = "bad stroke \"" + shownBytes(argument, 64) +
                      "\": expected TURN:BACKSWING[@AIM], decimal numbers in degrees such as 0:20, "
                      "-12.5:45 or -12:30@347.5";
            return false;
        }
        commandLine.strokes.push_back(stroke);
    }
    // Worked out after the loop, since --max-ticks may follow the strokes. The cast comes before
    // the multiplication: 3000 strokes of 1000000 ticks are 3000000000, too many for int. At the
    // default 5000 ticks, 10000 strokes just fit the bound and 10001 do not.
    const long long drawn =
        static_cast<long long>(commandLine.strokes.size()) * commandLine.maxTicks;
    if (!commandLine.svgFile.empty() && drawn > kMostDrawnTicks)
    {
        problem = "--svg keeps every tick of every stroke: strokes x --max-ticks = " +
                  std::to_string(drawn) + ", more than " + std::to_string(kMostDrawnTicks) +
                  "; lower --max-ticks or draw fewer strokes";
        return false;
    }
    // Last, because options may come in any order: --write before --par is accepted.
    return checkSearchOptions(commandLine, searchGiven, problem);
}
