// make-terrain: writes a generated height field of about N triangles as level.txt and config.txt.
//
// Usage: make-terrain [--force] TRIANGLES [folder]   (default ".")
#include "assets/OutputFile.h"
#include "diagnostics/ShownBytes.h"
#include "headless/HeightField.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace
{

/// The most triangles: a level the game reads whole, well inside its 256 MiB.
constexpr int kMostTriangles = 3000000;

/// The whole argument a whole number from 2 to kMostTriangles.
bool parseTriangleCount(const std::string& text, int& count)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return error == std::errc() && stop == end && count >= 2 && count <= kMostTriangles;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto forced = std::find(arguments.begin(), arguments.end(), "--force");
    const bool force = forced != arguments.end();
    if (force)
    {
        arguments.erase(forced);
    }
    int triangles = 0;
    if (arguments.empty() || arguments.size() > 2 || !parseTriangleCount(arguments[0], triangles))
    {
        std::fprintf(stderr,
                     "usage: make-terrain [--force] TRIANGLES [folder]   (TRIANGLES from 2 "
                     "to %d)\n",
                     kMostTriangles);
        return 2;
    }
    const std::filesystem::path folder = arguments.size() == 2 ? arguments[1] : ".";
    // A folder that is not there yet is made, as a designer starting a course expects.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    try
    {
        const HeightField field(triangles);
        std::string problem;
        if (!writeTogether({{(folder / "level.txt").string(), levelText(field.level)},
                            {(folder / "config.txt").string(), field.configText}},
                           force, problem))
        {
            std::fprintf(stderr, "make-terrain: %s\n", problem.c_str());
            return 1;
        }
        std::printf("make-terrain: %zu triangles, %zu vertices in %s\n",
                    field.level.triangles.size(), field.level.vertices.size(),
                    shownBytes(folder.string(), 4096).c_str());
    }
    catch (const std::bad_alloc&)
    {
        std::fprintf(stderr, "make-terrain: out of memory while building %d triangles\n",
                     triangles);
        return 1;
    }
    std::string problem;
    if (!finishStandardOutput(problem))
    {
        std::fprintf(stderr, "make-terrain: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
