// GameConfig: config.txt's 25 numbers are read by position, whatever the layout, and every
// unusable file is refused with a message naming the number at fault.
#include "game/GameConfig.h"

#include "tests/support/ExpectDataError.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Every value differs from the others, so a number read into the wrong place shows.
const std::vector<std::string> kNumbers = {
    "0.01", "9.8", "0.3",  "0.4", "45",  "1.25", "0.1",  "1000", "8",    "4",     "1",  "3",  "23",
    "0.25", "0.5", "0.75", "15",  "0.6", "2",    "-0.5", "-10",  "0.05", "0.5e0", "30", "400"};
// The numbers of kNumbers as floats, in the same order. They are compared exactly, so the reader
// must round each decimal to the same float as the compiler does; "0.5e0" at position 23 must read
// as 0.5.
const std::array<float, 25> kValues = {
    0.01f, 9.8f, 0.3f,  0.4f,  45.0f, 1.25f, 0.1f,  1000.0f, 8.0f,  4.0f, 1.0f,  3.0f,  23.0f,
    0.25f, 0.5f, 0.75f, 15.0f, 0.6f,  2.0f,  -0.5f, -10.0f,  0.05f, 0.5f, 30.0f, 400.0f};

/// kNumbers with number `position` (1 to 25) replaced, joined by spaces; an empty
/// replacement leaves the number out.
std::string withNumber(int position, const std::string& replacement)
{
    std::string text;
    for (int index = 0; index < 25; ++index)
    {
        // Positions count from 1 and indexes from 0: position 7 swaps out kNumbers[6], "0.1". A
        // position outside 1 to 25 would change nothing.
        const std::string& number = index + 1 == position ? replacement : kNumbers[index];
        // Skipping an empty number moves the later ones up a place, so the reader would then run
        // out at number 25.
        if (!number.empty())
        {
            text += number + " ";
        }
    }
    return text;
}

/// The first `count` numbers of kNumbers, one a line.
std::string firstNumbers(int count)
{
    // The count must not pass 25, the size of kNumbers. With 13 the text ends after "23", so
    // number 14 is the first one missing.
    std::string text;
    for (int index = 0; index < count; ++index)
    {
        text += kNumbers[index] + "\n";
    }
    return text;
}

// Reads from memory, so no file is needed; "config.txt" is only the name that starts each error
// message.
GameConfig readText(const std::string& text)
{
    std::istringstream in(text);
    return readConfig(in, "config.txt");
}

// A way to lay out the same numbers. The name becomes part of the test's name, so it must be
// unique within its table and use only letters, digits and underscores.
struct LayoutCase
{
    const char* name;
    std::string text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

// The separator follows the last number too, so a tail starts as a word of its own.
std::string joined(const std::string& separator, const std::string& tail = "")
{
    std::string text;
    for (const std::string& number : kNumbers)
    {
        text += number + separator;
    }
    return text + tail;
}

// Alternates spaces, tabs, blank lines and carriage returns between the numbers.
std::string mixedLayout()
{
    // With 25 numbers and five separators, each separator is used five times. The text also starts
    // with a line break, so leading whitespace is covered.
    const char* const separators[] = {" ", "\t", "\n\n", "  \r\n", "\n \t "};
    std::string text = "\n";
    for (size_t index = 0; index < kNumbers.size(); ++index)
    {
        text += kNumbers[index] + separators[index % 5];
    }
    return text;
}

// NoLineBreakAtTheEnd drops the last blank, so the end of the text itself must end "400".
// ExtraNumbersIgnored adds a number too large for a float and plain words: the reader has to stop
// after number 25, or these would be refused.
const LayoutCase kLayouts[] = {
    {"OneLine", joined(" ")},
    {"OneNumberALine", joined("\n")},
    {"NoLineBreakAtTheEnd", joined(" ").substr(0, joined(" ").size() - 1)},
    {"MixedWhitespace", mixedLayout()},
    {"ExtraNumbersIgnored", joined(" ", "7 8 9\n1e39 not numbers")},
};

class ConfigLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(ConfigLayoutTest, ReadsEveryNumberIntoItsPlace)
{
    // Compares all 25 at once, so two numbers that changed places fail as surely as a wrong value.
    EXPECT_EQ(readText(GetParam().text).numbers(), kValues);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConfigLayoutTest, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigBounds, TakesNumbersUpToTheirLimits)
{
    // 64 characters is still a number, and the magnitudes at the limits still play.
    const std::string longest = "0.01" + std::string(60, '0');
    // Checks the test's own data: 4 characters and 60 zeros make 64, the longest word accepted.
    ASSERT_EQ(longest.size(), 64u);
    EXPECT_EQ(readText(withNumber(1, longest)).tolerance, 0.01f);
    // Exactly at the limit: 2.5e10 times a tick of 0.04 s changes the speed by 1e9.
    EXPECT_EQ(readText(withNumber(2, "2.5e10")).gravity, 2.5e10f);
    // A full backswing of 45 degrees gives 45 × 2.2e7 = 9.9e8, just under the 1e9 that the limit
    // of about 2.22222e7 stands for.
    EXPECT_EQ(readText(withNumber(23, "2.2e7")).clubPower, 2.2e7f);
    // The limit itself is allowed; the refusal starts above 1e9.
    EXPECT_EQ(readText(withNumber(25, "1e9")).skyRadius, 1e9f);
    // Below the float range extraction rounds to zero rather than refusing, as it always did.
    EXPECT_EQ(readText(withNumber(21, "1e-50")).cupCentre.z, 0.0f);
}

TEST(ConfigElevation, ConvertsDegreesToRadiansInDoubleAndRoundsToAFloat)
{
    // The rounded 0.524 is about 0.0004 from the real result, so this is a check of size only; the
    // exact check is the one against the double product.
    constexpr float kAboutTolerance = 0.0005f;
    GameConfig config = readText(withNumber(24, "30"));
    // The factor is 3.1415926 / 180. The product is formed in double and rounded once; a product
    // of floats could differ in the last bit and fail this exact comparison.
    EXPECT_EQ(config.launchElevationRadians(), static_cast<float>(30.0 * 0.017453292222222222));
    EXPECT_NEAR(config.launchElevationRadians(), 0.524f, kAboutTolerance);

    config = readText(withNumber(24, "0"));
    EXPECT_EQ(config.launchElevationRadians(), 0.0f);
}

// A text that must be refused, and the message that must name the number at fault.
struct FailureCase
{
    const char* name;
    std::string text;
    std::string message;
};

// Without this, a failing case could print its whole text, which for one case is 100000 characters
// long.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Most cases spoil one number of a good file, so the message can only be about that one; the eye
// cases need several numbers to agree. Setting number 8 to 0.1 makes the far plane equal the near
// one, so equality is refused too. The NUL case gives its length, 5, since a string built from the
// pointer alone would stop at the NUL, and splits the literal, since "\05" would be one character.
// A 36-character bad word is shown as its first 32 characters and an ellipsis. Gravity 1e30 over
// 0.04 s gives the 4e+28 quoted.
const FailureCase kFailures[] = {
    {"EmptyFile", "", "config.txt: number 1 (contact tolerance) is missing"},
    {"OnlyWhitespace", " \n\t\n", "config.txt: number 1 (contact tolerance) is missing"},
    {"ThirteenNumbers", firstNumbers(13), "config.txt: number 14 (ball radius) is missing"},
    {"TwentyFourNumbers", firstNumbers(24), "config.txt: number 25 (sky radius) is missing"},
    {"WordForANumber", withNumber(7, "near"),
     "config.txt: number 7 (near plane) is not a number: found \"near\""},
    // A decimal comma ends the extraction inside the word; the fault is this number's.
    {"DecimalComma", withNumber(22, "0,05"),
     "config.txt: number 22 (club scale) is not a number: found \"0,05\""},
    // The extraction swallows "1e" before failing; the message must still show the token.
    {"ExponentWithoutDigits", withNumber(25, "1e"),
     "config.txt: number 25 (sky radius) is not a number: found \"1e\""},
    {"SignAlone", withNumber(3, "-"),
     "config.txt: number 3 (course friction) is not a number: found \"-\""},
    {"TooLarge", withNumber(8, "1e39"),
     "config.txt: number 8 (far plane) is too large for a float"},
    {"TooLargeNegative", withNumber(2, "-1e39"),
     "config.txt: number 2 (gravity) is too large for a float"},
    {"FieldOfViewZero", withNumber(5, "0"),
     "config.txt: number 5 (field of view) must lie between 0 and 180 degrees"},
    {"FieldOfViewStraight", withNumber(5, "180"),
     "config.txt: number 5 (field of view) must lie between 0 and 180 degrees"},
    {"AspectZero", withNumber(6, "0"),
     "config.txt: number 6 (aspect ratio) must be greater than 0"},
    {"NearPlaneZero", withNumber(7, "0"),
     "config.txt: number 7 (near plane) must be greater than 0"},
    {"FarPlaneAtTheNearPlane", withNumber(8, "0.1"),
     "config.txt: number 8 (far plane) must be greater than number 7 (near plane)"},
    {"LiftDivisorZero", withNumber(10, "0"), "config.txt: number 10 (lift divisor) must not be 0"},
    {"LiftDivisorNegativeZero", withNumber(10, "-0"),
     "config.txt: number 10 (lift divisor) must not be 0"},
    {"EyeDistanceZero", withNumber(9, "0"),
     "config.txt: number 9 (eye distance) must be greater than 0"},
    {"EyeDistanceNegative", withNumber(9, "-8"),
     "config.txt: number 9 (eye distance) must be greater than 0"},
    {"EyeAtTheBall",
     "0.01 9.8 0.3 0.4 45 1 0.1 1000 8 4  0 0.25 15  0.25  0 0.25 15  0.5 0 0 -10 "
     "0.05 0.5 30 400",
     "config.txt: numbers 11 to 13 (starting eye) must differ from the ball's start (numbers 15 "
     "to 17)"},
    {"EyeStraightAbove",
     "0.01 9.8 0.3 0.4 45 1 0.1 1000 8 4  0 3 15  0.25  0 0.25 15  0.5 0 0 -10 "
     "0.05 0.5 30 400",
     "config.txt: numbers 11 to 13 (starting eye) must not lie straight above or below the "
     "ball's start (numbers 15 to 17)"},
    {"EyeStraightBelow",
     "0.01 9.8 0.3 0.4 45 1 0.1 1000 8 4  0 -3 15  0.25  0 0.25 15  0.5 0 0 "
     "-10 0.05 0.5 30 400",
     "config.txt: numbers 11 to 13 (starting eye) must not lie straight above or below the "
     "ball's start (numbers 15 to 17)"},
    {"BallRadiusZero", withNumber(14, "0"),
     "config.txt: number 14 (ball radius) must be greater than 0"},
    {"BallRadiusNegative", withNumber(14, "-0.25"),
     "config.txt: number 14 (ball radius) must be greater than 0"},
    // Extraction reads neither; no NaN or infinity can reach the game.
    {"NotANumber", withNumber(2, "nan"),
     "config.txt: number 2 (gravity) is not a number: found \"nan\""},
    {"Infinity", withNumber(23, "-inf"),
     "config.txt: number 23 (club power) is not a number: found \"-inf\""},
    // A word without end must not be copied whole into memory or into the message.
    {"WordLongerThanAnyNumber", withNumber(7, std::string(100000, '1')),
     "config.txt: number 7 (near plane) is too long for a number (more than 64 characters): "
     "found \"11111111111111111111111111111111\xE2\x80\xA6\""},
    // A NUL once cut the message short; it and the terminal's escape show as escapes.
    {"NulInANumber",
     withNumber(3, std::string("0.3\0"
                               "5",
                               5)),
     "config.txt: number 3 (course friction) is not a number: found \"0.3\\05\""},
    {"EscapeInAWord", withNumber(4, "\x1b[2J\x7f\xc3\xa9"),
     "config.txt: number 4 (course restitution) is not a number: found "
     "\"\\x1b[2J\\x7f\\xc3\\xa9\""},
    {"LongBadWordCut", withNumber(5, "abcdefghijklmnopqrstuvwxyz0123456789"),
     "config.txt: number 5 (field of view) is not a number: found "
     "\"abcdefghijklmnopqrstuvwxyz012345\xE2\x80\xA6\""},
    // Finite, but the first tick would turn the ball's position into infinities.
    {"GravityBreaksTheStep", withNumber(2, "1e30"),
     "config.txt: number 2 (gravity) must lie within 2.5e+10 of 0: in one tick of 0.04 s it "
     "changes the ball's speed by 4e+28 course units per second"},
    {"ClubPowerBreaksTheLaunch", withNumber(23, "-1e30"),
     "config.txt: number 23 (club power) must lie within 2.22222e+07 of 0: a full backswing of "
     "45 degrees launches the ball at -4.5e+31 course units per second"},
    {"FarPlaneBeyondTheFloats", withNumber(8, "1e30"),
     "config.txt: number 8 (far plane) must lie within 1e+09 of 0"},
    {"EyeDistanceBeyondTheFloats", withNumber(9, "2e9"),
     "config.txt: number 9 (eye distance) must lie within 1e+09 of 0"},
    {"SkyRadiusBeyondTheFloats", withNumber(25, "-1e30"),
     "config.txt: number 25 (sky radius) must lie within 1e+09 of 0"},
};

// Empty on purpose: it only ties the test body to its table of cases.
class ConfigFailureTest : public testing::TestWithParam<FailureCase>
{
};

TEST_P(ConfigFailureTest, RefusesTheFileNamingTheNumber)
{
    const FailureCase& c = GetParam();
    // The lambda holds a reference to the parameter, which outlives the call. Reading has to
    // throw; a config that is returned counts as a failure.
    expectDataError([&c] { readText(c.text); }, c.message);
}

INSTANTIATE_TEST_SUITE_P(Failures, ConfigFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFile, ReadsTheNamedFile)
{
    // While this object lives, its folder is the current one, which is why the bare name
    // "config.txt" finds the file written here.
    TestCourse course;
    course.write("config.txt", joined("\n"));
    EXPECT_EQ(readConfigFile("config.txt").numbers(), kValues);
}

TEST(ConfigFile, NamesTheFileItCouldNotOpen)
{
    TestCourse course;
    // The rest of the folder stays, so the missing config.txt is the only fault.
    course.remove("config.txt");
    expectDataError([] { readConfigFile("config.txt"); },
                    "config.txt: cannot open: No such file or directory (run it in a course "
                    "folder, such as data/)");
}

TEST(ConfigFile, RefusesADirectoryWithoutReadingIt)
{
    TestCourse course;
    // The file has to go first, as a directory cannot be made under a name already in use.
    course.remove("config.txt");
    std::filesystem::create_directory("config.txt");
    // On Linux a directory can be opened like a file and fails only when read, so without a check
    // of its own it could be reported as a missing number 1.
    expectDataError([] { readConfigFile("config.txt"); },
                    "config.txt: is not a regular file (a directory)");
}

} // namespace
