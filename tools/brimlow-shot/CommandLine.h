// CommandLine: the options and strokes brimlow-shot is run with, read and checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// One stroke: how far to turn the club, then how far to pull it back, both in degrees.
struct Stroke
{
    float turn = 0.0f;
    float backswing = 0.0f;
    /// TURN:BACKSWING@AIM, as the game logs a stroke: the club is set to this aim, in degrees,
    /// instead of being turned, and TURN is only the player's turn, for reading.
    std::optional<float> aim;
    /// The argument as given, for the drawing's legend.
    std::string text;
};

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
    bool help = false;
    std::vector<Stroke> strokes;
};

/// The one-line synopsis printed after every command-line error.
extern const char* const kShotUsage;

/// Reads `arguments` (without the program name). Returns false with a one-line reason in
/// `problem` for an unknown option, an option without its value or given twice, a maximum
/// that is not a positive whole number, or a stroke that is not two decimal numbers TURN:BACKSWING.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                      std::string& problem);

/// Reads TURN:BACKSWING or TURN:BACKSWING@AIM, each a plain decimal number ([+-]digits[.digits]
/// or [+-].digits) that fits in a float; returns false for anything else.
bool parseStroke(const std::string& text, Stroke& stroke);
