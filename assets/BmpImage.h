// BmpImage: reads an uncompressed 24-bit BMP file into RGB bytes ready for a texture upload.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

/// The 40-byte info header of a BMP file, as the file stores it.
struct BmpInfoHeader
{
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

/// Bytes per row of a 24-bit image `width` pixels wide, padded to a multiple of 4.
std::int64_t bmpRowBytes(std::int64_t width);

/// Reads `fileName`: rows bottom-up, each padded to 4 bytes, every pixel red-green-blue.
/// `info` is filled once its 40 bytes are read; a top-down file comes back bottom-up with a
/// positive height. Returns null, with the reason in `problem` when given, for a file that
/// cannot be opened or is not a regular file, is not a BMP, is an OS/2 bitmap, is not 24-bit
/// uncompressed, has no pixels, is too large, or whose pixel data ends early.
std::unique_ptr<unsigned char[]> loadBmp(const char* fileName, BmpInfoHeader& info,
                                         std::string* problem = nullptr);

/// The same from a seekable binary stream positioned at the file's first byte.
std::unique_ptr<unsigned char[]> loadBmp(std::istream& in, BmpInfoHeader& info,
                                         std::string* problem = nullptr);
