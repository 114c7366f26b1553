// BmpFile: the bytes of a BMP image for a test to write, plain or wrong in one chosen way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// One pixel's colour.
struct Rgb
{
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

/// Distinct channels, so a pixel read from the wrong place or with red and blue left in
/// file order shows.
Rgb patternColour(int column, int fileRow);

/// What the test writes; each field is one way a file can differ from a plain 4 × 2 image.
struct BmpFile
{
    char magic[2] = {'B', 'M'};
    std::uint32_t infoSize = 40;
    std::int32_t width = 4;
    /// Negative: the rows are stored top row first.
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    /// biSizeImage; -1 writes the true size of the pixel data.
    std::int64_t sizeImage = -1;
    /// Filler bytes between the headers and the pixel data.
    std::uint32_t gap = 0;
    /// bfOffBits; -1 points just past the headers and the gap.
    std::int64_t offset = -1;
    /// Rows of pixel data written; -1 writes every row the height announces.
    std::int64_t rowsWritten = -1;
    /// Bytes cut from the end of the file.
    std::size_t cutBytes = 0;
    /// The colour of each pixel, by column and by row in the order the file stores them.
    std::function<Rgb(int column, int fileRow)> colour = patternColour;

    std::int64_t rows() const { return height < 0 ? -std::int64_t{height} : height; }
};

/// Appends `value` as 2 or 4 little-endian bytes, for a header BmpFile cannot describe.
void put16(std::string& bytes, std::uint32_t value);
void put32(std::string& bytes, std::uint32_t value);

/// A plain 24-bit image of `width` × `height` pixels, all of one colour.
BmpFile oneColourBmp(int width, int height, Rgb colour);

/// The file's bytes: both headers, then each row's pixels as blue, green, red, padded to a
/// multiple of four bytes.
std::string bytesOf(const BmpFile& file);
