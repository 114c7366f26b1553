// The folder the game plays when none is named: the working folder whenever it has a
// config.txt of any kind, else the installed course or bundled hole, else the working folder.
#include "app/FolderToPlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct FolderCase
{
    const char* name;
    /// Entries under the test's root: "work/..." is the working folder, "share/..." the
    /// installed data. A name ending in / is a folder, one ending in @ a link to nowhere, any
    /// other a file.
    std::vector<std::string> entries;
    /// The folder expected, from the root.
    const char* expected;
    /// True when the game cannot say where its data is installed.
    bool noInstalledData = false;
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.name;
}

const FolderCase kFolderCases[] = {
    {"ConfigHerePlaysHere",
     {"work/config.txt", "share/course/course.txt", "share/bundled-hole/config.txt"},
     "work"},
    // The reader says what is wrong with these; the installed hole must not hide it.
    {"BrokenLinkHerePlaysHere", {"work/config.txt@", "share/bundled-hole/config.txt"}, "work"},
    {"FolderNamedConfigHerePlaysHere",
     {"work/config.txt/", "share/bundled-hole/config.txt"},
     "work"},
    {"NoConfigPlaysTheShippedCourse",
     {"work/level.txt", "share/course/course.txt", "share/bundled-hole/config.txt"},
     "share/course"},
    {"NoConfigPlaysTheBundledHole",
     {"work/", "share/bundled-hole/config.txt"},
     "share/bundled-hole"},
    {"CourseFolderWithoutCourseFilePlaysTheBundledHole",
     {"work/", "share/course/", "share/bundled-hole/config.txt"},
     "share/bundled-hole"},
    {"InstalledLinkToNowhereIsNoHole", {"work/", "share/bundled-hole/config.txt@"}, "work"},
    {"NothingInstalledPlaysHere", {"work/", "share/"}, "work"},
    {"NoInstalledDataPlaysHere", {"work/"}, "work", true},
};

class FolderToPlayTest : public testing::TestWithParam<FolderCase>
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "brimlow-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    void make(const std::string& entry) const
    {
        const fs::path path = root / entry.substr(0, entry.find_last_not_of("/@") + 1);
        fs::create_directories(path.parent_path());
        if (entry.back() == '/')
        {
            fs::create_directories(path);
        }
        else if (entry.back() == '@')
        {
            fs::create_symlink(root / "nowhere", path);
        }
        else
        {
            std::ofstream(path) << "0\n";
        }
    }

    fs::path root;
};

TEST_P(FolderToPlayTest, ChoosesTheFolder)
{
    const FolderCase& c = GetParam();
    for (const std::string& entry : c.entries)
    {
        make(entry);
    }
    const fs::path installed = c.noInstalledData ? fs::path() : root / "share";
    EXPECT_EQ(folderToPlay(root / "work", installed), root / c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderToPlayTest, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
