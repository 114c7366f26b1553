// GameOptions: what the player asked for on the command line, once GLUT has taken its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// The game's own arguments: brimlow-golf [GLUT options] [--assist] [--players NAMES]
/// [--max-strokes N] [--no-scores] [FOLDER].
struct GameOptions
{
    bool assist = false;
    /// The hole or course folder; empty for the working directory's hole.
    std::string folder;
    /// The players of a round in turn; empty for the one default player.
    std::vector<std::string> players;
    /// Strokes that end a hole in a round, 1 to 99; none for par + 5.
    std::optional<int> maxStrokes;
    /// A round neither reads nor writes the best scores.
    bool noScores = false;
    /// The hole is started again whenever its files change.
    bool watch = false;
};

/// The usage line the game gives with a refused argument.
extern const char* const kGameUsage;

/// Reads the arguments GLUT left (without the program's name). False, with `problem` set to one
/// line such as "--max-strokes takes a whole number from 1 to 99, not \"0\"", for anything it
/// cannot take.
bool parseGameOptions(const std::vector<std::string>& arguments, GameOptions& options,
                      std::string& problem);

/// "Ann,Bob" as names: 1 to 4 of 1 to 16 printable characters each; false, with `problem`
/// set, otherwise.
bool parsePlayerNames(const std::string& list, std::vector<std::string>& names,
                      std::string& problem);
