// BmpFile: the bytes of a BMP image for a test to write, plain or wrong in one chosen way.
#include "tests/support/BmpFile.h"

#include <algorithm>

// Turns a BmpFile description into the bytes of an image. bytesOf() first settles the sizes and
// the pixel offset, then appends the headers through put16() and put32(), and last asks the colour
// callback for each pixel, row by row. Bytes are cut only at the end, so the header fields still
// describe the uncut file.
void put16(std::string& bytes, std::uint32_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& bytes, std::uint32_t value)
{
    // Low half first: 0x12345678 goes out as 78 56 34 12.
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

Rgb patternColour(int column, int fileRow)
{
    // In the default 4 × 2 image red runs from 200 to 219, green from 100 to 119 and blue from 1
    // to 20, so the channels never overlap.
    return {static_cast<unsigned char>(200 + column + 16 * fileRow),
            static_cast<unsigned char>(100 + column + 16 * fileRow),
            static_cast<unsigned char>(1 + column + 16 * fileRow)};
}

BmpFile oneColourBmp(int width, int height, Rgb colour)
{
    BmpFile file;
    file.width = width;
    file.height = height;
    file.colour = [colour](int, int) { return colour; };
    return file;
}

std::string bytesOf(const BmpFile& file)
{
    // Rounds up to a multiple of four: width 3 gives 9 bytes, stored as 12. The 64-bit arithmetic
    // keeps a huge width from overflowing.
    const std::int64_t rowBytes = (std::int64_t{file.width} * 3 + 3) / 4 * 4;
    const std::int64_t rows = file.rowsWritten >= 0 ? file.rowsWritten : file.rows();
    const std::int64_t pixelBytes = file.width > 0 ? rowBytes * rows : 0;
    // A plain file gives 14 + 40 + 0 = 54.
    const std::uint32_t offset =
        file.offset >= 0 ? static_cast<std::uint32_t>(file.offset) : 14 + file.infoSize + file.gap;

    std::string bytes(file.magic, 2);
    put32(bytes, static_cast<std::uint32_t>(offset + pixelBytes));
    put32(bytes, 0);
    put32(bytes, offset);

    put32(bytes, file.infoSize);
    put32(bytes, static_cast<std::uint32_t>(file.width));
    put32(bytes, static_cast<std::uint32_t>(file.height));
    put16(bytes, 1);
    put16(bytes, file.bitCount);
    put32(bytes, file.compression);
    put32(bytes, static_cast<std::uint32_t>(file.sizeImage >= 0 ? file.sizeImage : pixelBytes));
    put32(bytes, 2835);
    put32(bytes, 2835);
    put32(bytes, 0);
    put32(bytes, 0);
    // The fields later header versions add, and the gap, hold bytes that are no pixel's.
    bytes.append(file.infoSize - 40 + file.gap, '\xAB');

    for (std::int64_t row = 0; row < rows && file.width > 0; ++row)
    {
        std::string rowText;
        for (int column = 0; column < file.width; ++column)
        {
            const Rgb rgb = file.colour(column, static_cast<int>(row));
            rowText += static_cast<char>(rgb.blue);
            rowText += static_cast<char>(rgb.green);
            rowText += static_cast<char>(rgb.red);
        }
        rowText.resize(static_cast<size_t>(rowBytes), '\0');
        bytes += rowText;
    }
    // The minimum keeps the unsigned subtraction from wrapping; a cut longer than the file leaves
    // it empty.
    bytes.resize(bytes.size() - std::min(file.cutBytes, bytes.size()));
    return bytes;
}
