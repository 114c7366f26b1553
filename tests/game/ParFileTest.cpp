// par.txt: one whole number from 1 to 99, each fault with its own one-line message, and what a
// game does with a good, a bad and a missing one, and with a file that is not one to read.
#include "game/ParFile.h"

#include "game/Current.h"
#include "game/Game.h"
#include "game/GameFiles.h"
#include "tests/support/ExpectDataError.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{

// Runs the par reader at three levels: on text in memory, on a path that must be refused, and
// inside a whole game. The two tables feed parameterised tests, where each row becomes a test of
// its own and gives either a par or the exact message expected. The game tests change par.txt on
// disk between building games and then look at the par in the play status and at what went to
// stderr. There the order of writing, capturing and building decides what each test proves.
struct ParCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* text;
    int par;             ///< 0: refused
    const char* message; ///< for a refusal
};

const ParCase kParCases[] = {
    {"Plain", "3\n", 3, ""},
    {"SpacesAndBlankLines", "\n  \t4  \n\n", 4, ""},
    {"PlusSignAndLeadingZeros", "+007", 7, ""},
    {"Highest", "99", 99, ""},
    {"Empty", "", 0, "par.txt: no par in the file; expected one whole number from 1 to 99"},
    {"OnlySpace", " \n\n", 0,
     "par.txt: no par in the file; expected one whole number from 1 to 99"},
    {"Decimal", "3.5", 0,
     "par.txt:1: \"3.5\" is not a whole number; expected one whole number from 1 to 99"},
    {"Word", "\n\npar", 0,
     "par.txt:3: \"par\" is not a whole number; expected one whole number from 1 to 99"},
    {"Negative", "-3", 0,
     "par.txt:1: \"-3\" is not a whole number; expected one whole number from 1 to 99"},
    {"Zero", "0", 0, "par.txt:1: par 0 is out of range; expected one whole number from 1 to 99"},
    {"TooHigh", "100", 0,
     "par.txt:1: par 100 is out of range; expected one whole number from 1 to 99"},
    // Far beyond an int: refused as too high, not read as a wrapped number.
    {"Huge", "99999999999999999999", 0,
     "par.txt:1: par 99999999999999999999 is out of range; expected one whole number from 1 "
     "to 99"},
    {"SecondNumber", "3\n4", 0,
     "par.txt:2: \"4\" follows the par; expected one whole number from 1 to 99 and nothing else"},
    {"TextAfterIt", "3 strokes", 0,
     "par.txt:1: \"strokes\" follows the par; expected one whole number from 1 to 99 and "
     "nothing else"},
    // A word goes into a line on a terminal: escaped, and cut short past 32 bytes.
    {"EscapesInAWord", "\x1b[2J", 0,
     "par.txt:1: \"\\x1b[2J\" is not a whole number; expected one whole number from 1 to 99"},
    {"LongWord", "3 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0,
     "par.txt:1: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\xE2\x80\xA6\" follows the par; expected one "
     "whole number from 1 to 99 and nothing else"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ParCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParFileTest : public testing::TestWithParam<ParCase>
{
};

TEST_P(ParFileTest, ReadsOneWholeNumberOrNamesTheFault)
{
    const ParCase& c = GetParam();
    std::istringstream in(c.text);
    // 0 can mark a refusal because it lies outside 1 to 99 and so is never an expected par.
    if (c.par != 0)
    {
        EXPECT_EQ(readPar(in, "par.txt"), c.par);
        return;
    }
    expectDataError([&] { readPar(in, "par.txt"); }, c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParFileTest, testing::ValuesIn(kParCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParFileCase
{
    const char* name;
    // Puts the unreadable par.txt in place. The lambdas in the table capture nothing, so they
    // convert to this plain pointer, and ASSERT_EQ inside one needs the void return.
    void (*make)();
    std::string message;
};

void PrintTo(const ParFileCase& c, std::ostream* out)
{
    *out << c.name;
}

// The size row is one byte over the limit: 64 * 1024 newlines and the "3" make 65537. Blank lines
// are allowed, so its text alone would be a good par of 3 and only the size can refuse it.
const ParFileCase kUnreadable[] = {
    // Opened for reading, a FIFO would block until something writes to it.
    {"Fifo", [] { ASSERT_EQ(mkfifo("par.txt", 0644), 0); },
     "par.txt: is not a regular file (a FIFO)"},
    // Read, /dev/zero never ends.
    {"LinkToADevice", [] { std::filesystem::create_symlink("/dev/zero", "par.txt"); },
     "par.txt: is not a regular file (a character device)"},
    {"TooLarge", [] { std::ofstream("par.txt") << std::string(64 * 1024, '\n') << "3"; },
     "par.txt: the file is too large (65537 bytes, at most 65536)"},
};

class ParFileUnreadable : public testing::TestWithParam<ParFileCase>
{
protected:
    // GoogleTest builds a new fixture for each row, so no row meets the par.txt of another.
    TestCourse course;
};

TEST_P(ParFileUnreadable, IsRefusedUnreadWithTheReason)
{
    const ParFileCase& c = GetParam();
    c.make();
    expectDataError([] { readParFile("par.txt"); }, c.message);
}

INSTANTIATE_TEST_SUITE_P(Files, ParFileUnreadable, testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

class ParInGame : public GameFixture
{
};

TEST_F(ParInGame, AGoodParIsTheGamesAndAMissingOneIsNone)
{
    EXPECT_FALSE(currentGame().playStatus().par.has_value());
    course.write("par.txt", "4\n");
    restartGame();
    // Comparing the optional itself means a missing par fails the check instead of being
    // dereferenced.
    EXPECT_EQ(currentGame().playStatus().par, 4);
}

TEST_F(ParInGame, ABadParIsOneLineAndNoParWhileTheHolePlays)
{
    course.write("par.txt", "three\n");
    // Capturing has to start before currentGame(), because building the game is what reports the
    // bad par.
    testing::internal::CaptureStderr();
    Game& game = currentGame();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("brimlow-golf: par.txt:1: \"three\" is not a whole number; expected "
                            "one whole number from 1 to 99; no par is shown\n"),
              std::string::npos)
        << messages;
    EXPECT_FALSE(game.playStatus().par.has_value());
    EXPECT_TRUE(game.isAiming());
}

// The files a game is built from are read already: par.txt on disk is not asked again.
TEST_F(ParInGame, IsTakenFromTheFilesTheGameIsBuiltFrom)
{
    course.write("par.txt", "2\n");
    GameFiles files = readGameFiles();
    EXPECT_EQ(files.par, 2);
    EXPECT_EQ(files.parProblem, "");
    // The disk now disagrees with `files`: a restart that read it again would lose the par of 2.
    course.write("par.txt", "three\n");
    restartGame(files);
    EXPECT_EQ(currentGame().playStatus().par, 2);

    files = readGameFiles();
    EXPECT_FALSE(files.par.has_value());
    // The reverse check: a good par on disk must not replace the fault already held in `files`.
    course.write("par.txt", "4\n");
    // Capture starts after readGameFiles(), so the message found below must come from the restart.
    testing::internal::CaptureStderr();
    restartGame(files);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("brimlow-golf: par.txt:1: \"three\" is not a whole number; expected "
                            "one whole number from 1 to 99; no par is shown\n"),
              std::string::npos)
        << messages;
    EXPECT_FALSE(currentGame().playStatus().par.has_value());
}

TEST_F(ParInGame, AFifoForAParIsOneLineAndNoParWithoutWaiting)
{
    // Nothing ever writes to this FIFO, so a game that opened it for blocking reading would hang
    // the test here rather than fail it.
    ASSERT_EQ(mkfifo("par.txt", 0644), 0);
    testing::internal::CaptureStderr();
    Game& game = currentGame();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("brimlow-golf: par.txt: is not a regular file (a FIFO); no par is "
                            "shown\n"),
              std::string::npos)
        << messages;
    EXPECT_FALSE(game.playStatus().par.has_value());
}

} // namespace
