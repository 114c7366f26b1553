// UpAxisHint: whether a model was most likely imported with the wrong up axis.
#include "tools/brimlow-course/UpAxisHint.h"

#include "toolkit/ImportedFaces.h"

#include <cmath>
#include <cstdio>

std::string upAxisHint(const Level& level, bool zUp)
{
    double total = 0.0;
    double upAsImported = 0.0;
    double upTheOtherWay = 0.0;
    for (const LevelTriangle& triangle : level.triangles)
    {
        const Vector3 a = level.vertices[static_cast<size_t>(triangle.indices[0])];
        const Vector3 b = level.vertices[static_cast<size_t>(triangle.indices[1])];
        const Vector3 c = level.vertices[static_cast<size_t>(triangle.indices[2])];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy;
        const double ny = uz * vx - ux * vz;
        const double nz = ux * vy - uy * vx;
        const double twiceArea = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (twiceArea == 0.0)
        {
            continue;
        }
        total += twiceArea;
        // Imported y up, the course's (x, y, z) is the model's; imported z up, it is the
        // model's (x, z, -y). Either way the other axis's up is the course's +z or -z.
        upAsImported += ny > kGroundUpShare * twiceArea ? twiceArea : 0.0;
        const double otherUp = zUp ? -nz : nz;
        upTheOtherWay += otherUp > kGroundUpShare * twiceArea ? twiceArea : 0.0;
    }
    if (total == 0.0 || upAsImported * 2.0 >= total || upTheOtherWay * 2.0 <= total)
    {
        return "";
    }
    char shares[96];
    std::snprintf(shares, sizeof shares, "%.0f%% of the model's area faces up with %s up, %.0f%%",
                  100.0 * upAsImported / total, zUp ? "z" : "y", 100.0 * upTheOtherWay / total);
    return std::string(shares) + " with " + (zUp ? "y" : "z") +
           " up: the model was most likely made " + (zUp ? "y" : "z") +
           " up; import it with --up " + (zUp ? "y" : "z");
}
