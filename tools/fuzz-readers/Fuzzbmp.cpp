// Fuzz target: loadBmp must give pixels of the size its header promises, or null, for any file.
#include "assets/BmpImage.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    // In TMPDIR when it is set.
    const std::string name =
        (std::filesystem::temp_directory_path() / ("fuzz-bmp-" + std::to_string(getpid()) + ".bmp"))
            .string();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
    {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    BmpInfoHeader info;
    const auto pixels = loadBmp(name.c_str(), info);
    if (pixels)
    {
        // Touch the last byte the upload would read.
        volatile unsigned char last = pixels[bmpRowBytes(info.biWidth) * info.biHeight - 1];
        (void)last;
    }
    return 0;
}
