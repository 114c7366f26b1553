// GameOptions: what the player asked for on the command line, once GLUT has taken its own.
#include "app/GameOptions.h"

#include "diagnostics/ShownBytes.h"

#include <algorithm>

namespace
{

constexpr int kMaxPlayers = 4;
// The refusals in parsePlayerNames and parseGameOptions spell out 16 and 99 as text, so a changed
// limit needs its message changed too.
constexpr std::size_t kMaxNameLength = 16;
constexpr int kMaxStrokeLimit = 99;
// Bytes of an argument a message quotes before cutting it short.
constexpr std::size_t kShownLength = 64;

// Bytes outside ASCII fail whether char is signed or not: they are either negative or above '~'. A
// name with an accented letter in UTF-8 is therefore refused.
bool isPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

std::string quoted(const std::string& text)
{
    // A piece at a time: GCC 12 warns of an overlap, wrongly, in "literal" + std::string&&.
    std::string shown = "\"";
    shown += shownBytes(text, kShownLength);
    shown += '"';
    return shown;
}

} // namespace

const char* const kGameUsage =
    "usage: brimlow-golf [GLUT options such as -geometry WxH] [--assist] [--players NAME,...] "
    "[--max-strokes N] [--no-scores] [--watch] [FOLDER]";

// Walks the list comma by comma and stops at the first bad name, leaving in `names` those accepted
// before it. "Ann,Bob" gives "Ann" from 0 to the comma at 3, then "Bob" from 4.
bool parsePlayerNames(const std::string& list, std::vector<std::string>& names,
                      std::string& problem)
{
    names.clear();
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        // With no comma left the count is huge and substr stops at the end of the list. After a
        // trailing comma, `start` equals the list's size, which substr allows; the empty name it
        // gives is refused below.
        const std::string name = list.substr(start, comma - start);
        // The test for an empty name must come first, since front() and back() need at least one
        // character.
        if (name.empty() || name.size() > kMaxNameLength ||
            !std::all_of(name.begin(), name.end(), isPrintable) || name.front() == ' ' ||
            name.back() == ' ' || name.find(';') != std::string::npos)
        {
            problem = "--players: " + quoted(name) +
                      " is not a name; a name is 1 to 16 printable characters, no comma or "
                      "semicolon, no space at either end";
            return false;
        }
        // The comparison is exact, so "Ann" and "ann" are two players.
        if (std::find(names.begin(), names.end(), name) != names.end())
        {
            problem = "--players: " + quoted(name) + " is named twice";
            return false;
        }
        names.push_back(name);
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 1;
    }
    // Counted after the loop so that the message can give the full number; a bad or repeated name
    // is reported before too many.
    if (names.size() > static_cast<std::size_t>(kMaxPlayers))
    {
        problem = "--players: " + std::to_string(names.size()) + " names; at most " +
                  std::to_string(kMaxPlayers) + " players take part";
        return false;
    }
    return true;
}

// Options are stored as they are read, so after a refusal `options` keeps what came earlier. A
// repeated --players or --max-strokes replaces the former value, while a second folder is refused.
bool parseGameOptions(const std::vector<std::string>& arguments, GameOptions& options,
                      std::string& problem)
{
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        const bool takesValue = argument == "--players" || argument == "--max-strokes";
        // Checked before either value is read, so that the ++index in the branches below stays
        // inside `arguments`.
        if (takesValue && index + 1 == arguments.size())
        {
            problem = argument + " needs a value";
            return false;
        }
        if (argument == "--assist")
        {
            options.assist = true;
        }
        else if (argument == "--no-scores")
        {
            options.noScores = true;
        }
        else if (argument == "--watch")
        {
            options.watch = true;
        }
        else if (argument == "--players")
        {
            if (!parsePlayerNames(arguments[++index], options.players, problem))
            {
                return false;
            }
        }
        else if (argument == "--max-strokes")
        {
            const std::string& value = arguments[++index];
            int limit = 0;
            // Two digits at most keep std::stoi from throwing. Anything else leaves `limit` at 0,
            // which the range check refuses: "07" gives 7, while "100" and "-5" are turned down.
            const bool digits = !value.empty() && value.size() <= 2 &&
                                std::all_of(value.begin(), value.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
            if (digits)
            {
                limit = std::stoi(value);
            }
            if (limit < 1 || limit > kMaxStrokeLimit)
            {
                problem = "--max-strokes takes a whole number from 1 to 99, not " + quoted(value);
                return false;
            }
            options.maxStrokes = limit;
        }
        else if (!argument.empty() && argument[0] != '-')
        {
            if (!options.folder.empty())
            {
                problem = "a second folder " + quoted(argument);
                return false;
            }
            options.folder = argument;
        }
        else
        {
            // An empty argument ends up here too, as does a lone "-".
            problem = "unknown option " + quoted(argument);
            return false;
        }
    }
    return true;
}
