// TestCourse: a throw-away working folder holding a course's files, for tests that build games.
#include "tests/support/TestCourse.h"

#include "game/ConfigWriter.h"
#include "game/GameConfig.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

// Supplies config.txt and level.txt from a temporary directory that becomes the process's working
// directory, so relative file names resolve there. The constructor writes both files before moving
// in, and the destructor moves out before deleting the folder. The working directory belongs to
// the whole process, so courses alive together must end in reverse order of creation. configWith
// makes variants of the flat config by parsing it and printing the numbers back.
const char* const kFlatConfig = "0.01 9.8 0.3 0.4\n"
                                "45 1 0.1 1000 8 4\n"
                                "0 3 23\n"
                                "0.25\n"
                                "0 0.25 15\n"
                                "0.5 0 0 -10\n"
                                "0.05 0.5 30 400\n";

const char* const kFlatLevel = "4\n"
                               "-20 0 -20\n"
                               "20 0 -20\n"
                               "20 0 20\n"
                               "-20 0 20\n"
                               "2\n"
                               "0 3 2 0 -1 0\n"
                               "0 2 1 0 -1 0\n";

std::string configWith(std::initializer_list<std::pair<int, float>> changes, int count)
{
    std::array<float, ConfigNumber::kCount> numbers =
        readConfigText(kFlatConfig, "config.txt").numbers();
    for (const auto& [position, value] : changes)
    {
        // Position 14, the lone 0.25 of kFlatConfig, is index 13. Positions run from 1 to kCount;
        // a later pair for the same position wins.
        numbers[static_cast<size_t>(position - 1)] = value;
    }
    std::string text;
    for (int index = 0; index < count; ++index)
    {
        text += ConfigWriter::number(numbers[static_cast<size_t>(index)]) + "\n";
    }
    return text;
}

TestCourse::TestCourse(const std::string& config, const std::string& level)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brimlow-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the new folder's path.
    if (!mkdtemp(pattern.data()))
    {
        throw std::runtime_error("cannot make a test folder");
    }
    folder_ = pattern;
    previous_ = std::filesystem::current_path().string();
    write("config.txt", config);
    write("level.txt", level);
    std::filesystem::current_path(folder_);
}

TestCourse::~TestCourse()
{
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

void TestCourse::write(const std::string& name, const std::string& text) const
{
    // Opening truncates an existing file, and binary mode keeps line ends as given.
    std::ofstream out(std::filesystem::path(folder_) / name, std::ios::binary);
    out << text;
}

void TestCourse::remove(const std::string& name) const
{
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(folder_) / name, ignored);
}
