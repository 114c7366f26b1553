// OutputFile: a file replaces its name only once it is whole; links, folders, the course's
// files and the run's inputs are refused before a byte is written, and a failed write leaves
// the old file and no temporary file behind.
#include "assets/OutputFile.h"

#include "tests/support/SourceFile.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

/// The names in the working folder, so that a test sees a temporary file left behind.
std::vector<std::string> namesHere()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool write(OutputFile& file, const std::string& text)
{
    return file.isOpen() && std::fputs(text.c_str(), file.stream()) >= 0 && file.commit();
}

/// Lowers the largest file this process may write, and turns the signal it would get into a
/// failed write, until the object goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit previous_{};
    void (*handler_)(int) = nullptr;
};

TEST(OutputFile, ReplacesAFileOnlyOnceItIsWholeAndKeepsItsMode)
{
    TestCourse course;
    course.write("hole.svg", "old");
    ASSERT_EQ(chmod("hole.svg", 0640), 0);
    OutputFile file("hole.svg", false);
    ASSERT_TRUE(file.isOpen()) << file.problem();
    std::fputs("new", file.stream());
    std::fflush(file.stream());
    // Until the commit the name still holds the old file.
    EXPECT_EQ(fileBytes("hole.svg"), "old");
    ASSERT_TRUE(file.commit()) << file.problem();
    EXPECT_EQ(fileBytes("hole.svg"), "new");
    struct stat status
    {
    };
    ASSERT_EQ(stat("hole.svg", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"config.txt", "hole.svg", "level.txt"}));
}

TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    TestCourse course;
    course.write("trace.txt", "old");
    {
        const FileSizeLimit limit(4);
        OutputFile file("trace.txt", false);
        ASSERT_TRUE(file.isOpen()) << file.problem();
        std::fputs("more than four bytes", file.stream());
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.problem(), "trace.txt: cannot write: File too large");
    }
    EXPECT_EQ(fileBytes("trace.txt"), "old");
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"config.txt", "level.txt", "trace.txt"}));
}

TEST(OutputFile, RefusesLinksFoldersInputsAndCourseFilesBeforeWriting)
{
    TestCourse course;
    course.write("outside.txt", "kept");
    course.write("mine.txt", "input");
    std::filesystem::create_symlink("outside.txt", "link.svg");
    std::filesystem::create_symlink("nowhere.txt", "broken.svg");
    std::filesystem::create_directory("folder.svg");
    std::filesystem::create_hard_link("mine.txt", "same.txt");
    const std::string link = ": is a symbolic link; nothing is written through a link, so name "
                             "the file itself or remove the link";
    const struct
    {
        const char* name;
        bool force;
        std::string problem;
    } cases[] = {
        {"link.svg", true, "link.svg" + link},
        {"broken.svg", true, "broken.svg" + link},
        {"folder.svg", true, "folder.svg: is a folder"},
        {"same.txt", false, "same.txt: is read by this run; give --force to replace it"},
        {"level.txt", false, "level.txt: is a course data file; give --force to replace it"},
        {"sub/../grass.bmp", false,
         "sub/../grass.bmp: is a course data file; give --force to replace it"},
    };
    std::filesystem::create_directory("sub");
    course.write("grass.bmp", "image");
    for (const auto& entry : cases)
    {
        OutputFile file(entry.name, entry.force, {"mine.txt"});
        EXPECT_FALSE(file.isOpen()) << entry.name;
        EXPECT_EQ(file.problem(), entry.problem);
    }
    EXPECT_EQ(fileBytes("outside.txt"), "kept");
    EXPECT_EQ(fileBytes("mine.txt"), "input");
    EXPECT_EQ(fileBytes("level.txt"), kFlatLevel);
    // With --force a course file and an input are replaced, but never a link.
    OutputFile forced("level.txt", true, {"level.txt"});
    EXPECT_TRUE(write(forced, "replaced")) << forced.problem();
    EXPECT_EQ(fileBytes("level.txt"), "replaced");
}

TEST(OutputFile, WritesADeviceDirectly)
{
    OutputFile file("/dev/null", false);
    EXPECT_TRUE(write(file, "nothing")) << file.problem();
    OutputFile full("/dev/full", false);
    EXPECT_FALSE(write(full, "nothing"));
    EXPECT_EQ(full.problem(), "/dev/full: cannot write: No space left on device");
}

TEST(OutputFile, WritesAllFilesOfASetOrNone)
{
    TestCourse course;
    std::string problem;
    // config.txt and level.txt are there: the set is refused before anything is written.
    EXPECT_FALSE(writeTogether({{"./level.txt", "a"}, {"./config.txt", "b"}, {"./par.txt", "3"}},
                               false, problem));
    EXPECT_EQ(problem, ". already holds level.txt and config.txt; give --force to replace them");
    // With --force, a file that cannot be written stops the set before any is put in place.
    std::filesystem::create_directory("par.txt");
    EXPECT_FALSE(writeTogether({{"./level.txt", "a"}, {"./config.txt", "b"}, {"./par.txt", "3"}},
                               true, problem));
    EXPECT_EQ(problem, "./par.txt: is a folder");
    EXPECT_EQ(fileBytes("level.txt"), kFlatLevel);
    EXPECT_EQ(fileBytes("config.txt"), kFlatConfig);
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"config.txt", "level.txt", "par.txt"}));
    std::filesystem::remove("par.txt");
    EXPECT_TRUE(writeTogether({{"./level.txt", "a"}, {"./config.txt", "b"}, {"./par.txt", "3"}},
                              true, problem))
        << problem;
    EXPECT_EQ(fileBytes("level.txt") + fileBytes("config.txt") + fileBytes("par.txt"), "ab3");
}

} // namespace
