// Tests of course.txt and of reading a course's holes, each from its own folder.
#include "game/Course.h"

#include "tests/support/ExpectDataError.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Parses course text with readCourseText, and a course folder on disk with readCourse, then checks
// the name, holes, line numbers, image paths, folder kinds and hash that come back. The text tests
// need no file: the second argument is just the name that error messages quote. The folder test
// builds two holes on disk first, then reads, edits one file and reads again to see the hash
// change.
TEST(CourseText, ReadsTheNameAndTheHolesInOrderWithTheirTitles)
{
    const Course course = readCourseText("# Nine of the best\n"
                                         "course:   The Links  \n"
                                         "\n"
                                         "hole 01-tee\n"
                                         "hole 02-bridge   The bridge  # over the water\n"
                                         "  hole\t03\tUp\tthe hill\n",
                                         "course.txt");
    EXPECT_EQ(course.name, "The Links");
    ASSERT_EQ(course.holes.size(), 3u);
    EXPECT_EQ(course.holes[0].folder, "01-tee");
    EXPECT_EQ(course.holes[0].title, "");
    // Lines count from 1 and include comments and blank lines: the comment is 1, the course 2, the
    // blank 3, so the first hole is on 4.
    EXPECT_EQ(course.holes[0].line, 4);
    EXPECT_EQ(course.holes[1].folder, "02-bridge");
    EXPECT_EQ(course.holes[1].title, "The bridge");
    EXPECT_EQ(course.holes[2].folder, "03");
    // The tab between "Up" and "the" comes back as a single space.
    EXPECT_EQ(course.holes[2].title, "Up the hill");
    EXPECT_EQ(course.holes[2].line, 6);
}

// One text that must be refused, with the message it must give.
struct BadCourseCase
{
    const char* name;
    std::string text;
    const char* message;
};

TEST(CourseText, RefusesWhatItCannotPlayWithTheLine)
{
    std::string tooMany = "course: Long\n";
    for (int hole = 0; hole < 37; ++hole)
    {
        tooMany += "hole 01\n";
    }
    const BadCourseCase cases[] = {
        {"Empty", "", "c.txt: is empty; it starts with a line \"course: NAME\""},
        {"OnlyComments", "# soon\n\n", "c.txt: is empty; it starts with a line \"course: NAME\""},
        {"NoHoles", "course: Bare\n",
         "c.txt: lists no hole; add a line \"hole FOLDER [TITLE]\" for each"},
        {"NoName", "course:\nhole 01\n",
         "c.txt:1: expected \"course: NAME\" first, found \"course:\""},
        {"HoleFirst", "hole 01\n", "c.txt:1: expected \"course: NAME\" first, found \"hole 01\""},
        {"HoleWithoutFolder", "course: A\nhole\n",
         "c.txt:2: expected \"hole FOLDER [TITLE]\", found \"hole\""},
        {"OtherWord", "course: A\ntee 01\n",
         "c.txt:2: expected \"hole FOLDER [TITLE]\", found \"tee 01\""},
        {"TooMany", tooMany, "c.txt:38: a hole past the 36th; a course has at most 36 holes"},
        {"ControlInTitle", "course: A\nhole 01 Bad\x1b[2J\n",
         "c.txt:2: the title \"Bad\\x1b[2J\" is not 1 to 64 printable ASCII characters"},
        {"LongLine", "course: A\nhole 01 " + std::string(300, 'x') + "\n",
         "c.txt:2: the line is longer than 256 characters"},
    };
    for (const BadCourseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectDataError([&] { readCourseText(c.text, "c.txt"); }, c.message);
    }
}

TEST(CourseFolders, AHoleTakesTheImagesItLacksFromTheCourseFolder)
{
    TestCourse course;
    course.write("course.txt", "course: Two\nhole a\nhole b\n");
    for (const char* hole : {"a", "b"})
    {
        std::filesystem::create_directory(course.folder() + "/" + hole);
        course.write(std::string(hole) + "/config.txt", kFlatConfig);
        course.write(std::string(hole) + "/level.txt", kFlatLevel);
        course.write(std::string(hole) + "/par.txt", "4\n");
    }
    // These bytes are no image, yet reading the course must still succeed and choose this path
    // over the course folder's.
    course.write("b/grass.bmp", "not read here");
    const Course read = readCourse(course.folder());
    ASSERT_EQ(read.holes.size(), 2u);
    EXPECT_EQ(read.holes[0].files.grassImage, course.folder() + "/grass.bmp");
    EXPECT_EQ(read.holes[1].files.grassImage, course.folder() + "/b/grass.bmp");
    EXPECT_EQ(read.holes[1].files.ballImage, course.folder() + "/ball.bmp");
    EXPECT_EQ(read.holes[0].files.par, 4);
    // The outer folder holds course.txt; folder "a" holds only a hole's own files.
    EXPECT_EQ(folderKind(course.folder()), FolderKind::Course);
    EXPECT_EQ(folderKind(course.folder() + "/a"), FolderKind::Hole);

    // An edited hole is another course as far as records go.
    const std::uint64_t hash = read.hash;
    // An unchanged folder must hash the same twice; otherwise the difference after the par edit
    // would prove nothing.
    EXPECT_EQ(readCourse(course.folder()).hash, hash);
    course.write("b/par.txt", "5\n");
    EXPECT_NE(readCourse(course.folder()).hash, hash);
}

} // namespace
