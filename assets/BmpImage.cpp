// BmpImage: reads an uncompressed 24-bit BMP file into RGB bytes ready for a texture upload.
#include "assets/BmpImage.h"

#include "assets/DataFile.h"

#include <algorithm>
#include <istream>

namespace
{

// Turns an uncompressed 24-bit BMP into bottom-up RGB rows padded to 4 bytes. The loadBmp that
// takes a name opens a DataFile and hands its stream to the overload that does the work. That one
// reads both headers, rejects what it cannot handle, and checks that the pixel data is all there
// before allocating; only then does it read, swap the colour order and turn over a top-down image.
// Rejections go through fail, which pairs the null result with a reason.
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr std::uint32_t kOs2HeaderBytes = 12;
// Larger than any texture this game would upload; guards the size arithmetic too.
constexpr std::int64_t kMaxSide = 16384;

// BMP numbers are little-endian; building them from single bytes gives the same result on any
// machine, whatever the alignment. Bytes 24 and 0 give 24.
std::uint16_t read16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t read32(const unsigned char* bytes)
{
    // Each byte is widened to unsigned before its shift, since a top byte of 128 or more would not
    // fit a signed int when shifted by 24.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool readBytes(std::istream& in, unsigned char* bytes, std::streamsize count)
{
    in.read(reinterpret_cast<char*>(bytes), count);
    return in.gcount() == count;
}

// Returns null so that a caller can report and leave in one statement. Without a problem string
// the reason is dropped.
std::unique_ptr<unsigned char[]> fail(std::string* problem, const std::string& why)
{
    if (problem)
    {
        *problem = why;
    }
    return nullptr;
}

} // namespace

std::int64_t bmpRowBytes(std::int64_t width)
{
    // Rounds up to a multiple of 4: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4 = 16, while 4
    // pixels stay at 12.
    return (width * 3 + 3) / 4 * 4;
}

std::unique_ptr<unsigned char[]> loadBmp(const char* fileName, BmpInfoHeader& info,
                                         std::string* problem)
{
    DataFile file(fileName);
    if (!file.isOpen())
    {
        return fail(problem, file.problem());
    }
    // The stream reads through the descriptor that file owns, so file has to live until this call
    // returns.
    return loadBmp(file.stream(), info, problem);
}

std::unique_ptr<unsigned char[]> loadBmp(std::istream& in, BmpInfoHeader& info,
                                         std::string* problem)
{
    unsigned char fileHeader[kFileHeaderBytes];
    if (!readBytes(in, fileHeader, kFileHeaderBytes) || fileHeader[0] != 'B' ||
        fileHeader[1] != 'M')
    {
        return fail(problem, "not a BMP file");
    }
    const std::uint32_t pixelOffset = read32(fileHeader + 10);

    // The header's size comes first and tells the old OS/2 layout, whose 12 bytes hold 16-bit
    // sizes, from the Windows one every later version extends.
    unsigned char infoBytes[kInfoHeaderBytes];
    // Only the size field is read at first, so a tiny OS/2 file gets its own message instead of
    // failing for want of 40 bytes.
    if (!readBytes(in, infoBytes, 4))
    {
        return fail(problem, "the BMP header ends early");
    }
    if (read32(infoBytes) == kOs2HeaderBytes)
    {
        return fail(problem, "an OS/2 bitmap; save it as a Windows BMP with 24 bits per pixel");
    }
    if (!readBytes(in, infoBytes + 4, kInfoHeaderBytes - 4))
    {
        return fail(problem, "the BMP header ends early");
    }
    info.biSize = read32(infoBytes);
    info.biWidth = static_cast<std::int32_t>(read32(infoBytes + 4));
    // The height is signed: a negative one marks rows stored top-down.
    info.biHeight = static_cast<std::int32_t>(read32(infoBytes + 8));
    info.biPlanes = read16(infoBytes + 12);
    info.biBitCount = read16(infoBytes + 14);
    info.biCompression = read32(infoBytes + 16);
    info.biSizeImage = read32(infoBytes + 20);
    info.biXPelsPerMeter = static_cast<std::int32_t>(read32(infoBytes + 24));
    info.biYPelsPerMeter = static_cast<std::int32_t>(read32(infoBytes + 28));
    info.biClrUsed = read32(infoBytes + 32);
    info.biClrImportant = read32(infoBytes + 36);

    if (info.biBitCount != 24)
    {
        return fail(problem, std::to_string(info.biBitCount) +
                                 "-bit image; only 24-bit uncompressed BMPs are read");
    }
    if (info.biCompression != 0)
    {
        return fail(problem, "compressed image; only 24-bit uncompressed BMPs are read");
    }
    const std::int64_t width = info.biWidth;
    // Widened before the sign changes, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const std::int64_t height = info.biHeight < 0 ? -static_cast<std::int64_t>(info.biHeight)
                                                  : static_cast<std::int64_t>(info.biHeight);
    if (width <= 0 || height == 0)
    {
        return fail(problem, "the image has no pixels (width " + std::to_string(width) +
                                 ", height " + std::to_string(info.biHeight) + ")");
    }
    if (width > kMaxSide || height > kMaxSide)
    {
        return fail(problem, "the image is too large (" + std::to_string(width) + " x " +
                                 std::to_string(height) + ", at most " + std::to_string(kMaxSide) +
                                 " a side)");
    }

    // Sized from the dimensions: biSizeImage may be 0 or wrong, and the upload reads
    // height padded rows whatever it says.
    const std::int64_t rowBytes = bmpRowBytes(width);
    // The side limit bounds this product: 16384 x 16384 pixels need 49152 * 16384 = 805306368
    // bytes.
    const std::int64_t size = rowBytes * height;
    // The pixels can start at byte 54 at the earliest; a larger offset is accepted, as longer
    // headers need one.
    if (pixelOffset < kFileHeaderBytes + kInfoHeaderBytes)
    {
        return fail(problem, "the pixel data offset " + std::to_string(pixelOffset) +
                                 " points into the headers");
    }
    // Measured before allocating, so a header that promises a huge image costs nothing.
    in.clear();
    // The end position serves as the file's length, which holds because the BMP starts at position
    // 0 of the stream.
    const std::streampos end = in.seekg(0, std::ios_base::end).tellg();
    if (!in || end == std::streampos(-1))
    {
        return fail(problem, "cannot read the file");
    }
    // An offset past the end would make this negative; 0 keeps the message sensible.
    const std::int64_t available =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(end) - pixelOffset);
    if (available < size)
    {
        return fail(problem, "the pixel data ends early (" + std::to_string(available) + " of " +
                                 std::to_string(size) + " bytes)");
    }
    // The nothrow form turns a failed allocation into a reported problem instead of an exception.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size]);
    if (!pixels)
    {
        return fail(problem, "not enough memory for the image");
    }
    if (!in.seekg(static_cast<std::streamoff>(pixelOffset), std::ios_base::beg))
    {
        return fail(problem, "the pixel data ends early");
    }
    in.read(reinterpret_cast<char*>(pixels.get()), static_cast<std::streamsize>(size));
    // Counted again because the file may have shrunk since it was measured.
    const std::int64_t got = in.gcount();
    if (got != size)
    {
        return fail(problem, "the pixel data ends early (" + std::to_string(got) + " of " +
                                 std::to_string(size) + " bytes)");
    }

    // Blue-green-red to red-green-blue, pixel by pixel within each row so that the row
    // padding never shifts the groups.
    for (std::int64_t row = 0; row < height; ++row)
    {
        unsigned char* pixel = pixels.get() + row * rowBytes;
        for (std::int64_t column = 0; column < width; ++column, pixel += 3)
        {
            std::swap(pixel[0], pixel[2]);
        }
    }
    // OpenGL takes the first row as the bottom one, so a top-down file is turned over.
    if (info.biHeight < 0)
    {
        // Whole padded rows trade places from the outside in; with 5 rows, 0 and 4 then 1 and 3
        // swap, and row 2 stays.
        for (std::int64_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        {
            std::swap_ranges(pixels.get() + top * rowBytes, pixels.get() + (top + 1) * rowBytes,
                             pixels.get() + bottom * rowBytes);
        }
        // The sign must go with the flip, or a caller would take the rows for top-down still.
        info.biHeight = static_cast<std::int32_t>(height);
    }
    return pixels;
}
