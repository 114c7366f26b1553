// make-terrain: writes a generated height field of about N triangles as level.txt and config.txt.
//
// Usage: make-terrain TRIANGLES [folder]   (default ".")
#include "headless/HeightField.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace
{

bool writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "make-terrain: %s: cannot write\n", path.string().c_str());
        return false;
    }
    return true;
}

/// The whole argument a whole number of at least 2 that fits in an int.
bool parseTriangleCount(const char* text, int& count)
{
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, count);
    return error == std::errc() && stop == end && count >= 2;
}

} // namespace

int main(int argc, char** argv)
{
    int triangles = 0;
    if (argc < 2 || argc > 3 || !parseTriangleCount(argv[1], triangles))
    {
        std::fprintf(stderr, "usage: make-terrain TRIANGLES [folder]   (TRIANGLES at least 2)\n");
        return 2;
    }
    const HeightField field(triangles);
    const std::filesystem::path folder = argc == 3 ? argv[2] : ".";
    // A folder that is not there yet is made, as a designer starting a course expects.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const bool written = writeFile(folder / "level.txt", levelText(field.level)) &&
                         writeFile(folder / "config.txt", field.configText);
    if (written)
    {
        std::printf("make-terrain: %zu triangles, %zu vertices in %s\n",
                    field.level.triangles.size(), field.level.vertices.size(),
                    folder.string().c_str());
    }
    return written ? 0 : 1;
}
