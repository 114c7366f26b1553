// Tests of the game's own arguments: the folder, --assist and the round's options.
#include "app/GameOptions.h"

#include <gtest/gtest.h>

namespace
{

// A full argument list is read first, then an empty one, which must also succeed and leave the
// defaults.
TEST(GameOptions, ReadsTheFolderAndTheRoundsOptions)
{
    GameOptions options;
    std::string problem;
    // Only commas part the names, so the space inside "Mary Jo" stays in one name; the bare word
    // "course" becomes the folder.
    ASSERT_TRUE(parseGameOptions(
        {"--assist", "--players", "Ann,Mary Jo,B-2", "--max-strokes", "9", "--no-scores", "course"},
        options, problem))
        << problem;
    EXPECT_TRUE(options.assist);
    EXPECT_EQ(options.folder, "course");
    EXPECT_EQ(options.players, (std::vector<std::string>{"Ann", "Mary Jo", "B-2"}));
    EXPECT_EQ(options.maxStrokes, 9);
    EXPECT_TRUE(options.noScores);

    GameOptions none;
    ASSERT_TRUE(parseGameOptions({}, none, problem));
    EXPECT_TRUE(none.folder.empty());
    EXPECT_TRUE(none.players.empty());
    // With no limit given, maxStrokes tests as false, which no accepted limit does, since the
    // lowest is 1.
    EXPECT_FALSE(none.maxStrokes);
}

struct RefusedCase
{
    const char* name;
    std::vector<std::string> arguments;
    // Compared whole with the parser's message, so rewording a message there means changing it
    // here too.
    const char* problem;
};

TEST(GameOptions, RefusesWhatItCannotTake)
{
    // Several cases sit just past a limit: the long name has 17 letters against 16, five players
    // exceed four, and 0 and 100 flank the range 1 to 99. "Ann,,Bob" splits into three names with
    // the middle one empty. The tab in "A\tB" must come back as the four visible characters \x09,
    // not as a raw tab.
    const RefusedCase cases[] = {
        {"Unknown", {"--asist"}, "unknown option \"--asist\""},
        {"TwoFolders", {"a", "b"}, "a second folder \"b\""},
        {"NoNames", {"--players"}, "--players needs a value"},
        {"EmptyName",
         {"--players", "Ann,,Bob"},
         "--players: \"\" is not a name; a name is 1 to 16 printable characters, no comma or "
         "semicolon, no space at either end"},
        {"LongName",
         {"--players", "Abcdefghijklmnopq"},
         "--players: \"Abcdefghijklmnopq\" is not a name; a name is 1 to 16 printable "
         "characters, no comma or semicolon, no space at either end"},
        {"ControlInName",
         {"--players", "A\tB"},
         "--players: \"A\\x09B\" is not a name; a name is 1 to 16 printable characters, no comma "
         "or semicolon, no space at either end"},
        {"FivePlayers",
         {"--players", "A,B,C,D,E"},
         "--players: 5 names; at most 4 players take part"},
        {"SameNameTwice", {"--players", "Ann,Ann"}, "--players: \"Ann\" is named twice"},
        {"LimitZero",
         {"--max-strokes", "0"},
         "--max-strokes takes a whole number from 1 to 99, not \"0\""},
        {"LimitTooHigh",
         {"--max-strokes", "100"},
         "--max-strokes takes a whole number from 1 to 99, not \"100\""},
        {"LimitNotWhole",
         {"--max-strokes", "4.5"},
         "--max-strokes takes a whole number from 1 to 99, not \"4.5\""},
    };
    for (const RefusedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so no option or message carries over from the one before.
        GameOptions options;
        std::string problem;
        EXPECT_FALSE(parseGameOptions(c.arguments, options, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

} // namespace
