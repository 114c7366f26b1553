// loadBmp: 24-bit uncompressed images of any width come back as bottom-up, padded RGB rows,
// and anything else is refused with a reason.
#include "assets/BmpImage.h"

#include "tests/support/BmpFile.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{

/// Describes the first pixel of `pixels` that is not `file`'s, bottom row first; empty when
/// every pixel is right.
std::string firstWrongPixel(const unsigned char* pixels, const BmpFile& file)
{
    // The length with padding: rows are filled up to a multiple of 4 bytes, so 3 pixels take 9
    // bytes and occupy 12.
    const std::int64_t rowBytes = bmpRowBytes(file.width);
    const std::int64_t rows = file.rows();
    for (std::int64_t row = 0; row < rows; ++row)
    {
        // A negative height means the file stores its top row first, while the loaded rows start
        // at the bottom. With height -3, loaded row 0 must equal file row 2.
        const std::int64_t fileRow = file.height < 0 ? rows - 1 - row : row;
        for (int column = 0; column < file.width; ++column)
        {
            const Rgb want = file.colour(column, static_cast<int>(fileRow));
            // Steps over whole padded rows, then 3 bytes a pixel: in an image 3 wide, column 2 of
            // row 1 starts at byte 12 + 6 = 18.
            const unsigned char* got = pixels + row * rowBytes + column * 3;
            if (got[0] != want.red || got[1] != want.green || got[2] != want.blue)
            {
                return "row " + std::to_string(row) + " column " + std::to_string(column) +
                       ": got " + std::to_string(got[0]) + " " + std::to_string(got[1]) + " " +
                       std::to_string(got[2]) + ", want " + std::to_string(want.red) + " " +
                       std::to_string(want.green) + " " + std::to_string(want.blue);
            }
        }
    }
    return "";
}

/// A header the loader has not touched still holds these.
BmpInfoHeader sentinelHeader()
{
    BmpInfoHeader info;
    // Values that no test file here uses, so a field the loader wrote cannot pass for an untouched
    // one.
    info.biSize = 99;
    info.biWidth = 777;
    info.biHeight = -555;
    info.biBitCount = 7;
    return info;
}

// Gives each test a folder of its own, a header filled with sentinels and an empty problem, so
// both the success and the failure tests can tell what loadBmp wrote.
class BmpTest : public testing::Test
{
protected:
    // Writes the file into the course folder and loads it by its bare name, so it relies on that
    // folder being the working folder. The header and the reason end up in the members.
    std::unique_ptr<unsigned char[]> load(const BmpFile& file)
    {
        course.write("image.bmp", bytesOf(file));
        return loadBmp("image.bmp", info, &problem);
    }

    TestCourse course;
    BmpInfoHeader info = sentinelHeader();
    std::string problem;
};

// A BMP stores each pixel as blue, green, red. A loader that forgot to swap them would give 255,
// 0, 0 for this pixel.
TEST_F(BmpTest, TurnsTheFirstBluePixelIntoRgb)
{
    BmpFile file;
    file.colour = [](int column, int fileRow) {
        return column == 0 && fileRow == 0 ? Rgb{0, 0, 255} : patternColour(column, fileRow);
    };
    const std::unique_ptr<unsigned char[]> pixels = load(file);
    ASSERT_TRUE(pixels) << problem;
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(info.biWidth, 4);
    EXPECT_EQ(info.biHeight, 2);
    EXPECT_EQ(firstWrongPixel(pixels.get(), file), "");
}

struct GoodCase
{
    const char* name;
    BmpFile file;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GoodCase& c, std::ostream* out)
{
    *out << c.name;
}

// Starts from the default file of 4 by 2 pixels and applies one change, so a row shows only what
// sets it apart. Taking a plain function pointer means the lambdas cannot capture anything.
BmpFile with(void (*change)(BmpFile&))
{
    BmpFile file;
    change(file);
    return file;
}

// Files that must load. The rows with an odd sizeImage show that the pixel size is worked out from
// width and height: for 3 by 2 pixels that is 2 * 12 = 24 bytes, whether the header says 0 or 7.
const GoodCase kGoodFiles[] = {
    {"FourByTwo", BmpFile{}},
    {"InfoHeader108", with([](BmpFile& f) { f.infoSize = 108; })},
    {"InfoHeader124", with([](BmpFile& f) { f.infoSize = 124; })},
    {"PixelsAfterAGap", with([](BmpFile& f) { f.gap = 12; })},
    // Rows of 3, 6, 9 and 15 bytes take 1, 2, 3 and 1 bytes of padding.
    {"OneWide", with([](BmpFile& f) {
         f.width = 1;
         f.height = 3;
     })},
    {"TwoWide", with([](BmpFile& f) {
         f.width = 2;
         f.height = 3;
     })},
    {"ThreeWide", with([](BmpFile& f) {
         f.width = 3;
         f.height = 3;
     })},
    {"FiveWide", with([](BmpFile& f) {
         f.width = 5;
         f.height = 2;
     })},
    {"SizeImageZero", with([](BmpFile& f) {
         f.width = 3;
         f.sizeImage = 0;
     })},
    {"SizeImageTooSmall", with([](BmpFile& f) {
         f.width = 3;
         f.sizeImage = 7;
     })},
    {"SizeImageTooLarge", with([](BmpFile& f) { f.sizeImage = 1000; })},
    {"TopDownOddRows", with([](BmpFile& f) {
         // With an odd number of rows the middle one keeps its place when the order is reversed;
         // with an even number every row moves.
         f.width = 3;
         f.height = -3;
     })},
    {"TopDownEvenRows", with([](BmpFile& f) {
         f.width = 2;
         f.height = -2;
     })},
    {"WidestAllowed", with([](BmpFile& f) {
         // Exactly at the limit, with a single row to keep the file small: 16384 * 3 = 49152
         // bytes, which needs no padding.
         f.width = 16384;
         f.height = 1;
     })},
};

class BmpGoodTest : public BmpTest, public testing::WithParamInterface<GoodCase>
{
};

TEST_P(BmpGoodTest, LoadsEveryPixelBottomRowFirst)
{
    const BmpFile& file = GetParam().file;
    const std::unique_ptr<unsigned char[]> pixels = load(file);
    ASSERT_TRUE(pixels) << problem;
    EXPECT_EQ(firstWrongPixel(pixels.get(), file), "");
    EXPECT_EQ(info.biSize, file.infoSize);
    EXPECT_EQ(info.biWidth, file.width);
    // The height comes back positive even for a top-down file, because the loaded rows are already
    // in bottom-up order.
    EXPECT_EQ(info.biHeight, file.rows());
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Files, BmpGoodTest, testing::ValuesIn(kGoodFiles),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase
{
    const char* name;
    BmpFile file;
    std::string problem;
    /// The caller's header holds the file's values afterwards; otherwise it is untouched.
    bool headerRead;
};

void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

// cutBytes takes bytes off the end. The default file has 14 + 40 + 24 = 78, so cutting 24 + 40 + 4
// leaves 10 bytes of the file header, and cutting 24 + 20 leaves half of the info header. The rows
// run from faults found before the header is complete, which leave the caller's header alone, to
// faults in a header that was read.
const BadCase kBadFiles[] = {
    {"NotBm", with([](BmpFile& f) { f.magic[1] = 'A'; }), "not a BMP file", false},
    {"EmptyFile", with([](BmpFile& f) { f.cutBytes = 1000; }), "not a BMP file", false},
    {"FileHeaderCut", with([](BmpFile& f) { f.cutBytes = 24 + 40 + 4; }), "not a BMP file", false},
    {"InfoHeaderCut", with([](BmpFile& f) { f.cutBytes = 24 + 20; }), "the BMP header ends early",
     false},
    {"EightBit", with([](BmpFile& f) { f.bitCount = 8; }),
     "8-bit image; only 24-bit uncompressed BMPs are read", true},
    {"ThirtyTwoBit", with([](BmpFile& f) { f.bitCount = 32; }),
     "32-bit image; only 24-bit uncompressed BMPs are read", true},
    {"RunLengthCompressed", with([](BmpFile& f) { f.compression = 1; }),
     "compressed image; only 24-bit uncompressed BMPs are read", true},
    {"BitFields", with([](BmpFile& f) { f.compression = 3; }),
     "compressed image; only 24-bit uncompressed BMPs are read", true},
    {"ZeroWidth", with([](BmpFile& f) { f.width = 0; }),
     "the image has no pixels (width 0, height 2)", true},
    {"NegativeWidth", with([](BmpFile& f) { f.width = -4; }),
     "the image has no pixels (width -4, height 2)", true},
    {"ZeroHeight", with([](BmpFile& f) { f.height = 0; }),
     "the image has no pixels (width 4, height 0)", true},
    {"TooWide", with([](BmpFile& f) {
         // One more than the largest side allowed, the counterpart of WidestAllowed among the good
         // files.
         f.width = 16385;
         f.height = 1;
     }),
     "the image is too large (16385 x 1, at most 16384 a side)", true},
    {"TooTallTopDown", with([](BmpFile& f) {
         f.width = 1;
         f.height = -16385;
     }),
     "the image is too large (1 x 16385, at most 16384 a side)", true},
    // Its height cannot be negated in 32 bits.
    {"MostNegativeHeight", with([](BmpFile& f) {
         f.width = 1;
         f.height = std::numeric_limits<std::int32_t>::min();
         // Keeps the test file small: the header claims the rows, but none are written.
         f.rowsWritten = 0;
     }),
     "the image is too large (1 x 2147483648, at most 16384 a side)", true},
    {"PixelDataCut", with([](BmpFile& f) { f.cutBytes = 1; }),
     "the pixel data ends early (23 of 24 bytes)", true},
    // The upload reads whole padded rows, so the last row's padding must be there too.
    {"LastPaddingCut", with([](BmpFile& f) {
         f.width = 3;
         // A row of 3 pixels is 9 bytes and 3 of padding, so this removes just the last row's
         // padding and leaves 21 of 24 bytes.
         f.cutBytes = 3;
     }),
     "the pixel data ends early (21 of 24 bytes)", true},
    {"OffsetPastTheEnd", with([](BmpFile& f) { f.offset = 1000; }),
     "the pixel data ends early (0 of 24 bytes)", true},
};

class BmpBadTest : public BmpTest, public testing::WithParamInterface<BadCase>
{
};

// Checks the exact reason and also the header, since a caller can use its fields only when the
// loader got far enough to fill them.
TEST_P(BmpBadTest, GivesNullAndTheReason)
{
    const BadCase& c = GetParam();
    EXPECT_FALSE(load(c.file));
    EXPECT_EQ(problem, c.problem);
    if (c.headerRead)
    {
        EXPECT_EQ(info.biWidth, c.file.width);
        EXPECT_EQ(info.biBitCount, c.file.bitCount);
        EXPECT_EQ(info.biCompression, c.file.compression);
    }
    else
    {
        const BmpInfoHeader untouched = sentinelHeader();
        EXPECT_EQ(info.biSize, untouched.biSize);
        EXPECT_EQ(info.biWidth, untouched.biWidth);
        EXPECT_EQ(info.biHeight, untouched.biHeight);
        EXPECT_EQ(info.biBitCount, untouched.biBitCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpBadTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BmpTest, RefusesAnOs2BitmapByName)
{
    // The 12-byte header holds 16-bit sizes; read as a Windows one it gave a "38956-bit image".
    std::string bytes = "BM";
    // The file header: total size, a reserved field and the offset of the pixels. The size adds 14
    // bytes of file header, 12 of info header and one padded row of 4.
    put32(bytes, 14 + 12 + 4);
    put32(bytes, 0);
    put32(bytes, 14 + 12);
    // The info header gives its own length, 12, which is how this format is recognised. Width,
    // height, planes and bits per pixel follow in 16 bits each.
    put32(bytes, 12);
    put16(bytes, 1);
    put16(bytes, 1);
    put16(bytes, 1);
    put16(bytes, 24);
    // The length is given because the padding byte is a zero, at which a string built from the
    // bare literal would end.
    bytes += std::string("\x10\x20\x30\x00", 4);
    course.write("image.bmp", bytes);
    EXPECT_FALSE(loadBmp("image.bmp", info, &problem));
    EXPECT_EQ(problem, "an OS/2 bitmap; save it as a Windows BMP with 24 bits per pixel");
    EXPECT_EQ(info.biWidth, sentinelHeader().biWidth);
    EXPECT_EQ(info.biBitCount, sentinelHeader().biBitCount);
}

TEST_F(BmpTest, ReadsAStreamAsItReadsTheFile)
{
    BmpFile file;
    file.width = 5;
    file.height = -3;
    std::istringstream in(bytesOf(file));
    const std::unique_ptr<unsigned char[]> pixels = loadBmp(in, info, &problem);
    ASSERT_TRUE(pixels) << problem;
    EXPECT_EQ(firstWrongPixel(pixels.get(), file), "");
    // Stored as -3 and reported as 3, as when loading by name.
    EXPECT_EQ(info.biHeight, 3);

    // The two headers take 54 bytes, so 6 bytes of pixels remain. The image needs 3 rows of 16,
    // which is 15 bytes and 1 of padding, so 48.
    std::istringstream cut(bytesOf(file).substr(0, 60));
    EXPECT_FALSE(loadBmp(cut, info, &problem));
    EXPECT_EQ(problem, "the pixel data ends early (6 of 48 bytes)");
}

TEST_F(BmpTest, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    // An ordinary open for reading would wait here for a writer, so a loader that did not check
    // first would hang the test rather than fail it.
    ASSERT_EQ(mkfifo("pipe.bmp", 0644), 0);
    EXPECT_FALSE(loadBmp("pipe.bmp", info, &problem));
    EXPECT_EQ(problem, "is not a regular file (a FIFO)");
    // The name is a link, and the reason must describe what it leads to.
    std::filesystem::create_symlink("/dev/zero", "zero.bmp");
    EXPECT_FALSE(loadBmp("zero.bmp", info, &problem));
    EXPECT_EQ(problem, "is not a regular file (a character device)");
    EXPECT_EQ(info.biWidth, sentinelHeader().biWidth);
}

// The reason carries the system's own error text, and the sentinels show that nothing was written
// to the header.
TEST_F(BmpTest, AMissingFileGivesNullAndLeavesTheHeader)
{
    EXPECT_FALSE(loadBmp("absent.bmp", info, &problem));
    EXPECT_EQ(problem, "cannot open: No such file or directory");
    EXPECT_EQ(info.biWidth, sentinelHeader().biWidth);
    EXPECT_EQ(info.biHeight, sentinelHeader().biHeight);
}

} // namespace
