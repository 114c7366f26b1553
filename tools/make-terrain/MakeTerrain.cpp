// make-terrain: writes a generated height field of about N triangles as level.txt and config.txt.
//
// Usage: make-terrain TRIANGLES [folder]   (default ".")
#include "headless/HeightField.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || std::atoi(argv[1]) < 2)
    {
        std::fprintf(stderr, "usage: make-terrain TRIANGLES [folder]   (TRIANGLES at least 2)\n");
        return 2;
    }
    const HeightField field(std::atoi(argv[1]));
    const std::filesystem::path folder = argc == 3 ? argv[2] : ".";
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
