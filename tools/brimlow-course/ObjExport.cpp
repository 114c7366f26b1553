// ObjExport: a level's triangles as an OBJ file and its materials, for a modeller.
#include "tools/brimlow-course/ObjExport.h"

#include "course/TriangleShape.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

/// Grass shows green in a modeller that ignores its image; the import keeps only red and blue.
constexpr float kGrassShownGreen = 0.6f;

bool sameBits(Vector3 a, Vector3 b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Material
{
    std::string name;
    Vector3 colour;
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

    std::vector<Material> materials;
    int grasses = 0;
    int colours = 0;
    size_t current = SIZE_MAX;
    for (const LevelTriangle& triangle : level.triangles)
    {
        const Vector3 colour = triangle.colour;
        const bool grass = TriangleShape::isGrassColour(colour);
        size_t found = 0;
        while (found < materials.size() && !sameBits(materials[found].colour, colour))
        {
            ++found;
        }
        if (found == materials.size())
        {
            const std::string name =
                grass ? (grasses++ == 0 ? std::string("grass") : "grass-" + std::to_string(grasses))
                      : "colour-" + std::to_string(++colours);
            materials.push_back({name, colour});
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
            std::fprintf(obj, "usemtl %s\n", materials[found].name.c_str());
            current = found;
        }
        std::fprintf(obj, "f %d %d %d\n", triangle.indices[0] + 1, triangle.indices[1] + 1,
                     triangle.indices[2] + 1);
    }
}
