// ObjExport: a level's triangles as an OBJ file and its materials, for a modeller.
#include "tools/brimlow-course/ObjExport.h"

#include "course/TriangleShape.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace
{

/// Grass shows green in a modeller that ignores its image; the import keeps only red and blue.
constexpr float kGrassShownGreen = 0.6f;

/// A colour's bits: colours that differ in any bit are materials of their own.
using ColourBits = std::array<std::uint32_t, 3>;

ColourBits bitsOf(Vector3 colour)
{
    ColourBits bits;
    std::memcpy(bits.data(), &colour, sizeof bits);
    return bits;
}

struct ColourHash
{
    size_t operator()(const ColourBits& bits) const
    {
        std::uint64_t hash = 1469598103934665603u;
        for (const std::uint32_t word : bits)
        {
            hash = (hash ^ word) * 1099511628211u;
        }
        return static_cast<size_t>(hash);
    }
};

} // namespace

void writeObj(const Level& level, const std::string& mtlName, bool zUp, std::FILE* obj,
              std::FILE* mtl)
{
    std::fprintf(obj, "# A Brimlow Golf course: one face per triangle of level.txt, in order.\n");
    std::fprintf(obj, "mtllib %s\n", mtlName.c_str());
    for (const Vector3& v : level.vertices)
    {
        const Vector3 out = zUp ? Vector3(v.x, -v.z, v.y) : v;
        std::fprintf(obj, "v %.9g %.9g %.9g\n", static_cast<double>(out.x),
                     static_cast<double>(out.y), static_cast<double>(out.z));
    }

    // Each colour's material by the colour's bits, so that a course of many colours costs
    // one look-up a triangle.
    std::unordered_map<ColourBits, size_t, ColourHash> byColour;
    std::vector<std::string> materials;
    int grasses = 0;
    int colours = 0;
    size_t current = SIZE_MAX;
    for (const LevelTriangle& triangle : level.triangles)
    {
        const Vector3 colour = triangle.colour;
        const bool grass = TriangleShape::isGrassColour(colour);
        const auto [entry, added] = byColour.try_emplace(bitsOf(colour), materials.size());
        const size_t found = entry->second;
        if (added)
        {
            const std::string name =
                grass ? (grasses++ == 0 ? std::string("grass") : "grass-" + std::to_string(grasses))
                      : "colour-" + std::to_string(++colours);
            materials.push_back(name);
            std::fprintf(mtl, "newmtl %s\n", name.c_str());
            std::fprintf(mtl, "Kd %.9g %.9g %.9g\n", static_cast<double>(colour.x),
                         static_cast<double>(grass ? kGrassShownGreen : colour.y),
                         static_cast<double>(colour.z));
            if (grass)
            {
                std::fprintf(mtl, "map_Kd grass.bmp\n");
            }
            std::fprintf(mtl, "\n");
        }
        if (found != current)
        {
            std::fprintf(obj, "usemtl %s\n", materials[found].c_str());
            current = found;
        }
        std::fprintf(obj, "f %d %d %d\n", triangle.indices[0] + 1, triangle.indices[1] + 1,
                     triangle.indices[2] + 1);
    }
}
