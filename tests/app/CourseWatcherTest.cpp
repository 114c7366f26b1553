// CourseWatcher: a burst of changes to the hole's files is one change, due once they settle;
// other files do not count.
#include "app/CourseWatcher.h"

#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

using Clock = CourseWatcher::Clock;

TEST(CourseWatcher, ABurstOfWritesIsOneChangeDueOnceTheFilesSettle)
{
    TestCourse course;
    std::string problem;
    CourseWatcher watcher(".", problem);
    ASSERT_EQ(problem, "");
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(watcher.changeSettled(start + CourseWatcher::kSettle));

    course.write("level.txt", "0\n0\n");
    EXPECT_FALSE(watcher.changeSettled(start));
    // Written again before it settled: the wait starts over from the latest write.
    course.write("level.txt", "0\n0\n");
    const Clock::time_point later = start + CourseWatcher::kSettle / 2;
    EXPECT_FALSE(watcher.changeSettled(later));
    EXPECT_FALSE(watcher.changeSettled(later + CourseWatcher::kSettle / 2));
    EXPECT_TRUE(watcher.changeSettled(later + CourseWatcher::kSettle));
    // Once only.
    EXPECT_FALSE(watcher.changeSettled(later + 3 * CourseWatcher::kSettle));
}

TEST(CourseWatcher, EveryFileOfTheHoleCountsAndNoOtherDoes)
{
    TestCourse course;
    std::string problem;
    CourseWatcher watcher(".", problem);
    ASSERT_EQ(problem, "");
    const Clock::time_point start = Clock::now();
    const Clock::time_point settled = start + CourseWatcher::kSettle;

    course.write("notes.txt", "not the hole's");
    course.write("level.txt.tmp", "an export still under way");
    watcher.changeSettled(start);
    EXPECT_FALSE(watcher.changeSettled(settled));

    // Saved by renaming a finished file over the old one.
    std::filesystem::rename(course.folder() + "/level.txt.tmp", course.folder() + "/level.txt");
    watcher.changeSettled(start);
    EXPECT_TRUE(watcher.changeSettled(settled));

    for (const char* name :
         {"config.txt", "par.txt", "ball.bmp", "club.bmp", "sky.bmp", "grass.bmp"})
    {
        SCOPED_TRACE(name);
        course.write(name, "x");
        watcher.changeSettled(start);
        EXPECT_TRUE(watcher.changeSettled(settled));
    }
    course.remove("par.txt");
    watcher.changeSettled(start);
    EXPECT_TRUE(watcher.changeSettled(settled));
}

} // namespace
