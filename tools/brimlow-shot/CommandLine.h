// CommandLine: the options and strokes brimlow-shot is run with, read and checked.
#pragma once

#include "toolkit/Stroke.h"

#include <string>
#include <vector>

/// Everything the command line asks for.
struct CommandLine
{
    /// "-" for standard output; empty when no trace is wanted.
    std::string traceFile;
    /// Empty when no drawing is wanted.
    std::string svgFile;
    /// The most simulation ticks one stroke may take.
    int maxTicks = 5000;
    bool check = false;
    /// Replace the course's own files when an output names one.
    bool force = false;
    bool help = false;
    std::vector<Stroke> strokes;

    // The landing map and the par search: both play a grid of strokes after `strokes`.
    /// Empty when no landing map is wanted.
    std::string mapFile;
    bool par = false;
    /// FROM:TO:STEP in degrees, as given.
    std::string turns = "-60:60:2";
    std::string backswings = "2.5:45:2.5";
    /// The most strokes the par search tries before it gives up.
    int maxStrokes = 3;
    /// Resting places kept from one stroke of the par search to the next.
    int beam = 8;
    /// Worker processes; 0 for one per core.
    int jobs = 0;
    /// --par --write: the par found goes into par.txt.
    bool write = false;
    /// Seconds the par search may run before it stops with what it has found.
    int timeLimit = 600;
};

// Bounds that keep any run on any course the game loads within 1 GB of memory; beyond them
// the command line is refused before anything is read.
/// The most ticks one stroke may take: 11 hours of play. Each tick of a stroke keeps the
/// ball's position, 12 bytes.
constexpr int kMostTicks = 1000000;
/// With --svg every stroke's path is kept to be drawn: strokes × --max-ticks at most this
/// (600 MB of positions).
constexpr long long kMostDrawnTicks = 50000000;
/// The most strokes one round of --map or --par holds at once: (given strokes + 1) × the
/// grid for --map, (given strokes + --max-strokes) × --beam × the grid for --par.
constexpr long long kMostSearchStrokes = 4000000;
/// The deepest par search --check runs: each stroke more plays the grid once for every line.
constexpr int kMostParChecked = 6;
/// The longest --time-limit, in seconds: a day.
constexpr int kMostTimeLimit = 86400;

/// The one-line synopsis printed after every command-line error.
extern const char* const kShotUsage;
/// The synopsis of the landing map and the par search, printed with kShotUsage.
extern const char* const kSearchUsage;

/// Reads `arguments` (without the program name). Returns false with a one-line reason in
/// `problem` for an unknown option, an option without its value or given twice, a maximum
/// or a count that is not a positive whole number or lies beyond its bound above, a stroke
/// parseStroke refuses (decimal numbers TURN:BACKSWING[@AIM]), a grid range parseGridRange refuses,
/// or --map, --par and their options in company they do not go with.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                      std::string& problem);
