// DataFile: only a regular file is opened; anything else in its place is refused without
// blocking and with its reason, and only a name that does not exist at all counts as missing.
#include "assets/DataFile.h"

#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <linux/capability.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

/// Root reads a file whatever its permission bits say, through two capabilities: this takes
/// them out of the thread's effective set while it lives, and puts them back after.
class WithoutReadPower
{
public:
    WithoutReadPower()
    {
        constexpr unsigned kReadPower = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (syscall(SYS_capget, &header_, saved_) != 0)
        {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~kReadPower;
        dropped_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutReadPower()
    {
        if (dropped_)
        {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutReadPower(const WithoutReadPower&) = delete;
    WithoutReadPower& operator=(const WithoutReadPower&) = delete;

    bool dropped() const { return dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
};

/// Puts something other than a plain file at "data.txt" in the working folder.
using Maker = void (*)();

void makeFifo()
{
    ASSERT_EQ(mkfifo("data.txt", 0644), 0);
}

void makeDirectory()
{
    std::filesystem::create_directory("data.txt");
}

void makeDanglingLink()
{
    std::filesystem::create_symlink("nowhere.txt", "data.txt");
}

void makeEscapedLink()
{
    std::filesystem::create_symlink("\x1b[2J" + std::string(70, 'x'), "data.txt");
}

void makeLinkLoop()
{
    std::filesystem::create_symlink("data.txt", "data.txt");
}

void makeDeviceLink()
{
    std::filesystem::create_symlink("/dev/zero", "data.txt");
}

void makeSocket()
{
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(handle, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "data.txt");
    EXPECT_EQ(bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(handle);
}

struct RefusedCase
{
    const char* name;
    Maker make;
    std::string problem;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

const RefusedCase kRefused[] = {
    // Opened for reading, a FIFO blocks until something writes to it.
    {"Fifo", makeFifo, "is not a regular file (a FIFO)"},
    {"Directory", makeDirectory, "is not a regular file (a directory)"},
    // Read, /dev/zero never ends.
    {"LinkToADevice", makeDeviceLink, "is not a regular file (a character device)"},
    {"Socket", makeSocket, "is not a regular file (a socket)"},
    // Not missing: the name is there, and what it names is broken.
    {"DanglingLink", makeDanglingLink,
     "cannot open: the link points to \"nowhere.txt\", which does not exist"},
    // Its target goes into the message, so it is escaped and cut short like a word.
    {"DanglingLinkToAnOddName", makeEscapedLink,
     "cannot open: the link points to \"\\x1b[2J" + std::string(60, 'x') +
         "\xE2\x80\xA6\", which does not exist"},
    {"LinkLoop", makeLinkLoop, "cannot open: Too many levels of symbolic links"},
};

class DataFileRefusedTest : public testing::TestWithParam<RefusedCase>
{
protected:
    TestCourse course;
};

TEST_P(DataFileRefusedTest, RefusesWithTheReasonAndIsNotMissing)
{
    const RefusedCase& c = GetParam();
    c.make();
    const DataFile file("data.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.isMissing());
    EXPECT_EQ(file.problem(), c.problem);
}

INSTANTIATE_TEST_SUITE_P(Names, DataFileRefusedTest, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFile, OnlyANameThatDoesNotExistIsMissing)
{
    TestCourse course;
    const DataFile file("absent.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.isMissing());
    EXPECT_EQ(file.problem(), "cannot open: No such file or directory");
}

TEST(DataFile, RefusesAFileItMayNotRead)
{
    TestCourse course;
    course.write("data.txt", "1 2 3");
    std::filesystem::permissions("data.txt", std::filesystem::perms::none);
    const WithoutReadPower asPlainUser;
    if (geteuid() == 0 && !asPlainUser.dropped())
    {
        GTEST_SKIP()
            << "running as root, whose power to read past permission bits cannot be dropped";
    }
    const DataFile file("data.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.isMissing());
    EXPECT_EQ(file.problem(), "cannot open: Permission denied");
}

TEST(DataFile, ReadsARegularFileAndALinkToOne)
{
    TestCourse course;
    course.write("data.txt", std::string("4\n0 0\0 0\n", 9));
    std::filesystem::create_symlink("data.txt", "link.txt");
    for (const char* name : {"data.txt", "link.txt"})
    {
        SCOPED_TRACE(name);
        DataFile file(name);
        ASSERT_TRUE(file.isOpen()) << file.problem();
        std::string text;
        EXPECT_TRUE(file.readAll(text, 9));
        EXPECT_EQ(text, std::string("4\n0 0\0 0\n", 9));
        EXPECT_EQ(file.problem(), "");
    }
}

TEST(DataFile, RefusesAFileLargerThanTheLimitBeforeReadingIt)
{
    // Sparse: a file of a gigabyte that takes no room, and would take a second to read.
    TestCourse course;
    course.write("data.txt", "");
    std::filesystem::resize_file("data.txt", std::uintmax_t{1} << 30);
    DataFile file("data.txt");
    ASSERT_TRUE(file.isOpen());
    std::string text;
    EXPECT_FALSE(file.readAll(text, 1000));
    EXPECT_EQ(file.problem(), "the file is too large (1073741824 bytes, at most 1000)");
    EXPECT_TRUE(text.empty());
}

TEST(DataFile, StreamsTheFileAndSeeksInIt)
{
    TestCourse course;
    std::string bytes;
    for (int index = 0; index < 200000; ++index)
    {
        bytes += static_cast<char>(index * 7);
    }
    course.write("data.bin", bytes);
    DataFile file("data.bin");
    ASSERT_TRUE(file.isOpen());
    std::istream& in = file.stream();
    char first[3] = {};
    ASSERT_TRUE(in.read(first, 3));
    EXPECT_EQ(std::string(first, 3), bytes.substr(0, 3));
    // Past the first block, then back from the end.
    ASSERT_TRUE(in.seekg(150000));
    char later[2] = {};
    ASSERT_TRUE(in.read(later, 2));
    EXPECT_EQ(std::string(later, 2), bytes.substr(150000, 2));
    EXPECT_EQ(static_cast<std::int64_t>(in.seekg(0, std::ios_base::end).tellg()), 200000);
    ASSERT_TRUE(in.seekg(-5, std::ios_base::end));
    std::string last(5, '\0');
    ASSERT_TRUE(in.read(last.data(), 5));
    EXPECT_EQ(last, bytes.substr(199995));
    EXPECT_FALSE(in.read(first, 1));
}

} // namespace
