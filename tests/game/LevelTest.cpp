// Level: level.txt gives the same course whatever its layout, and every malformed file is
// refused with one message naming the line and the number at fault.
#include "game/Level.h"

#include "course/TriangleShape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/GameFiles.h"
#include "game/NumberReader.h"
#include "tests/support/ExpectDataError.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One grass square of side 10 in the plane y = 0, both triangles facing up.
const char* const kExample = "4\n"
                             "0 0 0\n"
                             "10 0 0\n"
                             "10 0 10\n"
                             "0 0 10\n"
                             "2\n"
                             "0 3 2 0 -1 0\n"
                             "0 2 1 0 -1 0\n";

// The example's vertices on lines 2 to 5, for the malformed files to build on.
const std::string kFourVertices = "4\n0 0 0\n10 0 0\n10 0 10\n0 0 10\n";

/// A triangle's indices then its colour, leaving out the line it came from.
using TriangleNumbers = std::array<float, 6>;

std::vector<std::array<float, 3>> verticesOf(const Level& level)
{
    std::vector<std::array<float, 3>> vertices;
    for (const Vector3& v : level.vertices)
    {
        vertices.push_back({v.x, v.y, v.z});
    }
    return vertices;
}

std::vector<TriangleNumbers> trianglesOf(const Level& level)
{
    std::vector<TriangleNumbers> triangles;
    for (const LevelTriangle& t : level.triangles)
    {
        triangles.push_back({static_cast<float>(t.indices[0]), static_cast<float>(t.indices[1]),
                             static_cast<float>(t.indices[2]), t.colour.x, t.colour.y, t.colour.z});
    }
    return triangles;
}

Level readText(const std::string& text)
{
    std::istringstream in(text);
    return readLevel(in, "level.txt");
}

TEST(LevelExample, ReadsTheVerticesAndTrianglesInFileOrder)
{
    const Level level = readText(kExample);
    const std::vector<std::array<float, 3>> vertices = {
        {0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const std::vector<TriangleNumbers> triangles = {{0, 3, 2, 0, -1, 0}, {0, 2, 1, 0, -1, 0}};
    EXPECT_EQ(verticesOf(level), vertices);
    EXPECT_EQ(trianglesOf(level), triangles);
    ASSERT_EQ(level.triangles.size(), 2u);
    EXPECT_EQ(level.triangles[0].line, 7);
    EXPECT_EQ(level.triangles[1].line, 8);
    EXPECT_TRUE(level.warnings.empty());
}

struct LayoutCase
{
    const char* name;
    const char* text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

const LayoutCase kLayouts[] = {
    {"OneLine", "4 0 0 0 10 0 0 10 0 10 0 0 10 2 0 3 2 0 -1 0 0 2 1 0 -1 0"},
    {"OneNumberALine", "4\n0\n0\n0\n10\n0\n0\n10\n0\n10\n0\n0\n10\n2\n0\n3\n2\n0\n-1\n0\n0\n2\n"
                       "1\n0\n-1\n0\n"},
    {"SplitAcrossRecords", "\n\n4 0\n0 0 10 0\n0 10 0 10 0 0 10 2 0\n3 2 0 -1\n0 0 2 1 0 -1 0"},
    {"TabsAndCarriageReturns", "4\r\n0\t0\t0\r\n10 0 0\r\n10 0 10\r\n0 0 10\r\n2\r\n"
                               "0 3 2\t0 -1 0\r\n0 2 1\t0 -1 0\r\n"},
    {"SignsAndExponents", "+4 0.0 -0 0e0 1e1 0 0 10 0 1.0e+1 0 0 10. 2 +0 3 2 0 -1.0 0 0 2 1 "
                          "0 -1e0 0"},
    {"TextAfterTheLastTriangle", "4 0 0 0 10 0 0 10 0 10 0 0 10 2 0 3 2 0 -1 0 0 2 1 0 -1 0\n"
                                 "5 and some words"},
};

class LevelLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LevelLayoutTest, GivesTheSameCourseAsTheExample)
{
    const Level expected = readText(kExample);
    const Level level = readText(GetParam().text);
    EXPECT_EQ(verticesOf(level), verticesOf(expected));
    EXPECT_EQ(trianglesOf(level), trianglesOf(expected));
    EXPECT_TRUE(level.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, LevelLayoutTest, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLines, GivesEachTriangleTheLineOfItsFirstIndex)
{
    const Level level = readText("4\n\n0 0 0 10 0 0\n10 0 10\n0 0 10\n\n2 0 3\n2 0 -1 0\n\n\n"
                                 "0 2 1 0 -1 0\n");
    ASSERT_EQ(level.triangles.size(), 2u);
    EXPECT_EQ(level.triangles[0].line, 7);
    EXPECT_EQ(level.triangles[1].line, 11);
}

struct MalformedCase
{
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

const MalformedCase kMalformed[] = {
    {"IndexPastTheLastVertex", kFourVertices + "2\n0 3 2 0 -1 0\n0 4 1 0 -1 0\n",
     "level.txt:8: triangle 1 uses vertex 4, but only 4 vertices are listed"},
    {"IndexNegative", kFourVertices + "1\n0 -1 2 0 -1 0\n",
     "level.txt:7: triangle 0 uses vertex -1, but only 4 vertices are listed"},
    // The line is the bad index's own, not the triangle's first.
    {"IndexOnALaterLine", kFourVertices + "1\n0\n3\n9\n0 -1 0\n",
     "level.txt:9: triangle 0 uses vertex 9, but only 4 vertices are listed"},
    {"IndexWithoutVertices", "0\n1\n0 0 0 1 1 1\n",
     "level.txt:3: triangle 0 uses vertex 0, but only 0 vertices are listed"},
    {"NegativeVertexCount", "-1\n0\n",
     "level.txt:1: the vertex count is -1; it must not be negative"},
    // A count larger than the rest of the file can hold is told where the numbers run out.
    {"VertexCountBeyondTheFile", "100001\n0 0 0\n",
     "level.txt:2: vertex 1, x is missing: the file ends early"},
    {"TriangleCountBeyondTheFile", kFourVertices + "\n2000000\n0 3 2 0 -1 0\n",
     "level.txt:8: triangle 1, vertex index 1 is missing: the file ends early"},
    {"CountBeyondAnInt", "3000000000\n", "level.txt:1: the vertex count is too large: 3000000000"},
    // Past the range of every integer type the extraction fails; that is still a size.
    {"CountBeyondEveryInteger", "\n99999999999999999999\n0 0 0\n",
     "level.txt:2: the vertex count is too large: 99999999999999999999"},
    {"IndexBeyondAnInt", kFourVertices + "1\n0 3 4294967296 0 -1 0\n",
     "level.txt:7: triangle 0, vertex index 3 is too large: 4294967296"},
    {"CoordinateTooLarge", "2\n0 0 0\n1 1e39 1\n",
     "level.txt:3: vertex 1, y is too large for a float"},
    {"EmptyFile", "", "level.txt:1: the vertex count is missing: the file ends early"},
    {"FewerVertices", "4\n0 0 0\n10 0 0\n10 0",
     "level.txt:4: vertex 2, z is missing: the file ends early"},
    // The line break that ends the last line does not start another one.
    {"FewerVerticesEndingWithALineBreak", "4\n0 0 0\n10 0 0\n\n",
     "level.txt:3: vertex 2, x is missing: the file ends early"},
    {"NoTriangleCount", kFourVertices,
     "level.txt:5: the triangle count is missing: the file ends early"},
    {"FewerTriangles", kFourVertices + "2\n0 3 2 0 -1 0\n",
     "level.txt:7: triangle 1, vertex index 1 is missing: the file ends early"},
    {"NoColour", kFourVertices + "1\n0 3 2 0 -1",
     "level.txt:7: triangle 0, colour, z is missing: the file ends early"},
    {"CoordinateTooFar", "2\n0 0 0\n1 0 -3e+38\n",
     "level.txt:3: vertex 1, z is -3e+38; coordinates must lie within 1e+06 of 0"},
    {"WordForACount", "four\n", "level.txt:1: the vertex count is not a number: found \"four\""},
    // A number that stops inside its word would otherwise shift every later number by one.
    {"FractionForACount", "4.0\n0 0 0\n",
     "level.txt:1: the vertex count is not a whole number: found \"4.0\""},
    {"FractionForAnIndex", kFourVertices + "1\n0 2.0 1 0 -1 0\n",
     "level.txt:7: triangle 0, vertex index 2 is not a whole number: found \"2.0\""},
    {"NumbersRunTogether", "4\n0 0 0\n10-5 0 0\n",
     "level.txt:3: vertex 1, x is not a number: found \"10-5\""},
    {"WordForACoordinate", "4\n0 0 0\n10 zero 0\n",
     "level.txt:3: vertex 1, y is not a number: found \"zero\""},
    {"WordForAnIndex", kFourVertices + "1\n0 three 2 0 -1 0\n",
     "level.txt:7: triangle 0, vertex index 2 is not a number: found \"three\""},
    // The extraction takes "1e" or "-" before it fails; the message still shows that token.
    {"ExponentWithoutDigits", "1\n0 1e 0\n",
     "level.txt:2: vertex 0, y is not a number: found \"1e\""},
    {"SignAlone", kFourVertices + "1\n0 3 - 0 -1 0\n",
     "level.txt:7: triangle 0, vertex index 3 is not a number: found \"-\""},
    // An index at the very end of the file was once taken for a word that is no number.
    {"IndexAtTheEndOfTheFile", kFourVertices + "1\n0 3 2",
     "level.txt:7: triangle 0, colour, x is missing: the file ends early"},
    // Extraction reads neither; no NaN or infinity can reach the course.
    {"NotANumber", "2\n0 0 0\n1 nan 1\n",
     "level.txt:3: vertex 1, y is not a number: found \"nan\""},
    {"Infinity", "2\n0 0 0\n1 1 inf\n", "level.txt:3: vertex 1, z is not a number: found \"inf\""},
    // A word without end must not be copied whole into memory or into the message.
    {"WordLongerThanAnyNumber", "2\n0 0 0\n" + std::string(100000, '7'),
     "level.txt:3: vertex 1, x is too long for a number (more than 64 characters): found "
     "\"77777777777777777777777777777777\xE2\x80\xA6\""},
    {"CountLongerThanAnyNumber", "\n\n" + std::string(65, '0') + "1",
     "level.txt:3: the vertex count is too long for a number (more than 64 characters): found "
     "\"00000000000000000000000000000000\xE2\x80\xA6\""},
    // A NUL once cut the message short.
    {"NulInACoordinate",
     std::string("1\n0 1\0"
                 "5 0\n",
                 10),
     "level.txt:2: vertex 0, y is not a number: found \"1\\05\""},
    {"EscapeInAnIndex", kFourVertices + "1\n0 \x1b[31m 2 0 -1 0\n",
     "level.txt:7: triangle 0, vertex index 2 is not a number: found \"\\x1b[31m\""},
};

class LevelMalformedTest : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(LevelMalformedTest, RefusesTheFileNamingTheLine)
{
    const MalformedCase& c = GetParam();
    expectDataError([&c] { readText(c.text); }, c.message);
}

INSTANTIATE_TEST_SUITE_P(Malformed, LevelMalformedTest, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEmpty, ATriangleCountOfZeroOrLessIsAnEmptyCourse)
{
    for (const char* count : {"0", "-3"})
    {
        SCOPED_TRACE(count);
        // Nothing after the count is read, so what follows it does not matter.
        const Level level = readText(kFourVertices + count + "\n0 9 9 not a triangle\n");
        EXPECT_EQ(level.vertices.size(), 4u);
        EXPECT_TRUE(level.triangles.empty());
        EXPECT_TRUE(level.warnings.empty());
    }
}

TEST(LevelEmpty, ACountAtTheVeryEndOfTheFileIsRead)
{
    // A count with no line break after it was once taken for a word that is no number.
    const Level level = readText("1\n0 0 0\n0");
    EXPECT_EQ(level.vertices.size(), 1u);
    EXPECT_TRUE(level.triangles.empty());
}

TEST(LevelBounds, TakesNumbersOfSixtyFourCharacters)
{
    const std::string longest = "2." + std::string(62, '5');
    ASSERT_EQ(longest.size(), 64u);
    const std::string count = std::string(63, '0') + "1";
    const Level level = readText(count + "\n" + longest + " 0 0\n0\n");
    ASSERT_EQ(level.vertices.size(), 1u);
    EXPECT_EQ(level.vertices[0].x, 2.5555555f);
}

TEST(LevelBounds, ReadsAMillionTriangles)
{
    // Far beyond the old cap of 100,000: the counts are bounded by the file, not a number.
    std::string text = "3\n0 0 0\n1 0 0\n0 0 1\n1000000\n";
    for (int index = 0; index < 1000000; ++index)
    {
        text += "0 2 1 0 -1 0\n";
    }
    const Level level = readText(text);
    ASSERT_EQ(level.triangles.size(), 1000000u);
    EXPECT_EQ(level.triangles.back().line, 1000005);
    EXPECT_TRUE(level.warnings.empty());
}

TEST(LevelWarnings, NamesTheFarthestCoordinateWhereFloatsAreCoarserThanTheTolerance)
{
    // Near 1e6 floats are 0.0625 apart: a contact tolerance of 0.01 cannot be met there.
    const std::string far = "3\n0 0 0\n1000000 0 -5\n\n0 -1000000 3\n0\n";
    std::istringstream in(far);
    const std::vector<std::string> warnings = {
        "level.txt:3: vertex 1, x is 1e+06: floats there are 0.0625 apart, coarser than the "
        "contact tolerance of 0.01; move the course nearer to 0"};
    EXPECT_EQ(readLevel(in, "level.txt", 0.01f).warnings, warnings);

    struct Case
    {
        const char* name;
        std::string text;
        float tolerance;
    };
    for (const Case& c : {Case{"FineEnough", far, 0.0625f}, Case{"NoTolerance", far, 0.0f},
                          Case{"NearTheOrigin", kFourVertices + "0\n", 1e-6f}})
    {
        SCOPED_TRACE(c.name);
        std::istringstream quiet(c.text);
        EXPECT_TRUE(readLevel(quiet, "level.txt", c.tolerance).warnings.empty());
    }
}

TEST(LevelWarnings, NamesEachTriangleWithNoAreaAndKeepsIt)
{
    // Triangle 1 repeats a vertex; triangle 2's corners lie on one line; triangle 0 is fine.
    const Level level = readText("4\n0 0 0\n10 0 0\n10 0 10\n5 0 0\n3\n"
                                 "0 2 1 0 -1 0\n"
                                 "0 0 1 1 0 0\n"
                                 "\n"
                                 "0 3 1 1 0 0\n");
    const std::vector<std::string> warnings = {
        "level.txt:8: triangle 1 has no area; the ball passes through it",
        "level.txt:10: triangle 2 has no area; the ball passes through it"};
    EXPECT_EQ(level.warnings, warnings);
    EXPECT_EQ(level.triangles.size(), 3u);
}

/// The file tests read level.txt from a folder of their own, and may build a game from it.
using LevelFile = GameFixture;

TEST_F(LevelFile, ReadsTheNamedFile)
{
    course.write("level.txt", kExample);
    const Level level = readLevelFile("level.txt");
    EXPECT_EQ(trianglesOf(level), trianglesOf(readText(kExample)));
}

TEST_F(LevelFile, AMissingFileIsAnEmptyCourseWithOneWarning)
{
    course.remove("level.txt");
    const Level level = readLevelFile("level.txt");
    EXPECT_TRUE(level.vertices.empty());
    EXPECT_TRUE(level.triangles.empty());
    const std::vector<std::string> warnings = {
        "level.txt: cannot open: No such file or directory; the course is empty"};
    EXPECT_EQ(level.warnings, warnings);
}

TEST_F(LevelFile, TheGameFilesWarnWithConfigsTolerance)
{
    course.write("level.txt", "3\n0 0 0\n1 0 0\n0 0 600000\n1\n0 2 1 0 -1 0\n");
    const std::vector<std::string> warnings = {
        "level.txt:4: vertex 2, z is 600000: floats there are 0.0625 apart, coarser than the "
        "contact tolerance of 0.01; move the course nearer to 0"};
    EXPECT_EQ(readGameFiles().level.warnings, warnings);
}

struct UnreadableLevelCase
{
    const char* name;
    const char* target;
    std::string message;
};

TEST_F(LevelFile, AnUnreadableFileIsRefusedNotTakenForAMissingOne)
{
    for (const UnreadableLevelCase& c :
         {UnreadableLevelCase{"DanglingLink", "gone.txt",
                              "level.txt: cannot open: the link points to \"gone.txt\", which "
                              "does not exist"},
          UnreadableLevelCase{"LinkLoop", "level.txt",
                              "level.txt: cannot open: Too many levels of symbolic links"},
          UnreadableLevelCase{"LinkToADevice", "/dev/zero",
                              "level.txt: is not a regular file (a character device)"}})
    {
        SCOPED_TRACE(c.name);
        course.remove("level.txt");
        std::filesystem::create_symlink(c.target, "level.txt");
        expectDataError([] { readLevelFile("level.txt"); }, c.message);
    }
}

TEST_F(LevelFile, RefusesAFileLargerThanTheLimitUnread)
{
    // Sparse: the file takes no room, and is never read.
    std::filesystem::resize_file("level.txt", NumberReader::kMaxFileBytes + 1);
    expectDataError([] { readLevelFile("level.txt"); },
                    "level.txt: the file is too large (268435457 bytes, at most 268435456)");
}

TEST_F(LevelFile, AGameWithoutTheFileHasAnEmptyCourseAndSaysSoOnce)
{
    course.remove("level.txt");
    testing::internal::CaptureStderr();
    const Game& game = currentGame();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game.courseSurfaces.empty());
    EXPECT_TRUE(game.isAiming());
    const std::string line = "brimlow-golf: level.txt: cannot open: No such file or directory; "
                             "the course is empty\n";
    const size_t first = errors.find(line);
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("level.txt", first + line.size()), std::string::npos) << errors;
}

TEST_F(LevelFile, RefusesADirectoryWithoutReadingIt)
{
    // A directory is no missing level, and no level either.
    course.remove("level.txt");
    std::filesystem::create_directory("level.txt");
    expectDataError([] { readLevelFile("level.txt"); },
                    "level.txt: is not a regular file (a directory)");
}

} // namespace

/// Games built from level files the test writes.
using LevelAssembly = GameFixture;

// The course a game assembles from the example: one surface per triangle in file order, each
// grass, lying in y = 0 with its landing side up; listed the other way round, a triangle faces
// down.
TEST_F(LevelAssembly, TheExampleBuildsTwoGrassSurfacesFacingUp)
{
    const std::string flipped = "4\n0 0 0\n10 0 0\n10 0 10\n0 0 10\n1\n0 1 2 0 -1 0\n";
    struct Case
    {
        const char* name;
        std::string level;
        size_t surfaces;
        float normalY;
    };
    for (const Case& c : {Case{"Example", kExample, 2, 1.0f}, Case{"Flipped", flipped, 1, -1.0f}})
    {
        SCOPED_TRACE(c.name);
        course.write("level.txt", c.level);
        const Game& game = currentGame();
        ASSERT_EQ(game.courseSurfaces.size(), c.surfaces);
        for (const Surface& surface : game.courseSurfaces)
        {
            const auto* triangle = dynamic_cast<const TriangleShape*>(surface.shape.get());
            ASSERT_NE(triangle, nullptr);
            EXPECT_TRUE(triangle->isGrass());
            const Vector3 up = transformPoint(triangle->toWorld, Vector3(0.0f, 1.0f, 0.0f));
            EXPECT_TRUE(nearComponents(up, {0.0f, c.normalY, 0.0f}, 1e-5f));
            for (int corner = 0; corner < 3; ++corner)
            {
                EXPECT_EQ(triangle->vertices.row(corner).y, 0.0f);
            }
        }
        discardGame();
    }
}

TEST(LevelText, WritesTheShortestDecimalThatReadsBackAsTheSameFloat)
{
    // 0.8f is 0.800000011920929: nine digits would say 0.800000012.
    const std::vector<float> numbers{0.8f,       -0.1f, 1.0f / 3.0f, 1e-7f,
                                     524287.97f, -0.0f, 1e6f,        1.17549435e-38f,
                                     1.4e-45f,   0.3f,  -999999.94f, 123.456f};
    Level level;
    for (size_t at = 0; at + 2 < numbers.size(); at += 3)
    {
        level.vertices.emplace_back(numbers[at], numbers[at + 1], numbers[at + 2]);
    }
    LevelTriangle triangle;
    triangle.indices[0] = 0;
    triangle.indices[1] = 1;
    triangle.indices[2] = 2;
    triangle.colour = {0.8f, TriangleShape::kGrassGreen, 0.2f};
    level.triangles.push_back(triangle);
    const std::string text = levelText(level);
    EXPECT_EQ(text.substr(0, text.find('\n', 2) + 1), "4\n0.8 -0.1 0.33333334\n");
    EXPECT_NE(text.find("\n0 1 2  0.8 -1 0.2\n"), std::string::npos) << text;
    const Level read = readText(text);
    ASSERT_EQ(read.vertices.size(), level.vertices.size());
    for (size_t at = 0; at < level.vertices.size(); ++at)
    {
        EXPECT_TRUE(sameBits(read.vertices[at], level.vertices[at])) << "vertex " << at;
    }
    EXPECT_TRUE(sameBits(read.triangles[0].colour, triangle.colour));
}
