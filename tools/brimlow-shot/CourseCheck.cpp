// CourseCheck: the facts about a course a designer wants before playing it, one per line.
#include "tools/brimlow-shot/CourseCheck.h"

#include "assets/BmpImage.h"
#include "tools/brimlow-shot/CourseGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

const char* const kGameImages[4] = {"ball.bmp", "club.bmp", "grass.bmp", "sky.bmp"};

namespace
{

// Points tried, evenly spaced, on the circle of the cup's radius.
constexpr int kCupRimPoints = 16;

/// One upward-facing triangle over a point of the course, and its height there.
struct Ground
{
    size_t number;
    double height;
};

std::vector<Ground> groundUnder(const Level& level, double x, double z)
{
    std::vector<Ground> found;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const LevelTriangle& triangle = level.triangles[number];
        if (triangleFacing(level, triangle) != Facing::Up)
        {
            continue;
        }
        if (const std::optional<double> height = heightAbove(level, triangle, x, z))
        {
            found.push_back({number, *height});
        }
    }
    return found;
}

std::string name(const Level& level, size_t number)
{
    return "triangle " + std::to_string(number) +
           " (level.txt:" + std::to_string(level.triangles[number].line) + ")";
}

void writeBox(const Level& level, std::FILE* out)
{
    if (level.triangles.empty())
    {
        std::fprintf(out, "bounding box: none, the course has no triangles\n");
        return;
    }
    Vector3 low = triangleCorner(level, level.triangles[0], 0);
    Vector3 high = low;
    for (const LevelTriangle& triangle : level.triangles)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            const Vector3 v = triangleCorner(level, triangle, corner);
            for (int axis = 0; axis < 3; ++axis)
            {
                low[axis] = std::min(low[axis], v[axis]);
                high[axis] = std::max(high[axis], v[axis]);
            }
        }
    }
    std::fprintf(out, "bounding box: x %.6g to %.6g, y %.6g to %.6g, z %.6g to %.6g\n",
                 static_cast<double>(low.x), static_cast<double>(high.x),
                 static_cast<double>(low.y), static_cast<double>(high.y),
                 static_cast<double>(low.z), static_cast<double>(high.z));
}

void writeCup(const GameFiles& files, std::FILE* out)
{
    const Vector3 cup = files.config.cupCentre;
    std::fprintf(out, "cup: (%.6g, %.6g, %.6g), radius %.6g\n", static_cast<double>(cup.x),
                 static_cast<double>(cup.y), static_cast<double>(cup.z),
                 static_cast<double>(files.config.cupRadius));
    const std::vector<Ground> ground = groundUnder(files.level, cup.x, cup.z);
    if (ground.empty())
    {
        std::fprintf(out,
                     "cup on the course: no, no upward-facing triangle lies under (%.6g, %.6g)\n",
                     static_cast<double>(cup.x), static_cast<double>(cup.z));
        return;
    }
    // The first in file order among the nearest, as the step keeps the first of a tie.
    const Ground nearest =
        *std::min_element(ground.begin(), ground.end(), [&](const Ground& a, const Ground& b) {
            return std::fabs(a.height - cup.y) < std::fabs(b.height - cup.y);
        });
    const bool atCupHeight = std::fabs(nearest.height - cup.y) <= kCourseHeightTolerance;
    std::fprintf(out, "cup on the course: %s, %s at height %.6g%s\n", atCupHeight ? "yes" : "no",
                 name(files.level, nearest.number).c_str(), nearest.height,
                 atCupHeight ? ", the cup's height" : ", not the cup's height");
}

void writeCupRim(const GameFiles& files, std::FILE* out)
{
    // A cup may sit in a hole cut out of the course; then the ground round its edge decides
    // whether a rolling ball reaches it.
    const Vector3 cup = files.config.cupCentre;
    const double radius = std::fabs(files.config.cupRadius);
    int missing = 0;
    for (int index = 0; index < kCupRimPoints; ++index)
    {
        const double angle = 2.0 * std::numbers::pi * index / kCupRimPoints;
        const std::vector<Ground> ground = groundUnder(
            files.level, cup.x + radius * std::cos(angle), cup.z + radius * std::sin(angle));
        if (std::none_of(ground.begin(), ground.end(), [&](const Ground& candidate) {
                return std::fabs(candidate.height - cup.y) <= kCourseHeightTolerance;
            }))
        {
            ++missing;
        }
    }
    if (missing == 0)
    {
        std::fprintf(out, "cup rim: at the cup's height all round\n");
        return;
    }
    std::fprintf(out,
                 "cup rim: %d of %d points on the rim have no upward-facing triangle at the cup's "
                 "height\n",
                 missing, kCupRimPoints);
}

void writeBallStart(const GameFiles& files, std::FILE* out)
{
    const Vector3 start = files.config.ballStart;
    const double radius = files.config.ballRadius;
    std::fprintf(out, "ball start: (%.6g, %.6g, %.6g), radius %.6g\n", static_cast<double>(start.x),
                 static_cast<double>(start.y), static_cast<double>(start.z), radius);
    const std::vector<Ground> ground = groundUnder(files.level, start.x, start.z);
    if (ground.empty())
    {
        std::fprintf(out,
                     "ball start on the course: no, no upward-facing triangle lies under "
                     "(%.6g, %.6g)\n",
                     static_cast<double>(start.x), static_cast<double>(start.z));
        return;
    }
    // The ball rests on the highest ground below its centre.
    const Ground* below = nullptr;
    for (const Ground& candidate : ground)
    {
        if (candidate.height <= start.y + kCourseHeightTolerance &&
            (!below || candidate.height > below->height))
        {
            below = &candidate;
        }
    }
    if (!below)
    {
        const Ground lowest =
            *std::min_element(ground.begin(), ground.end(),
                              [](const Ground& a, const Ground& b) { return a.height < b.height; });
        std::fprintf(out, "ball start on the course: no, %s at height %.6g is above its centre\n",
                     name(files.level, lowest.number).c_str(), lowest.height);
        return;
    }
    const double clearance = start.y - below->height;
    const bool clear = clearance >= radius - kCourseHeightTolerance;
    std::fprintf(out, "ball start on the course: %s, %s at height %.6g, %.6g below the centre%s\n",
                 clear ? "yes" : "no", name(files.level, below->number).c_str(), below->height,
                 clearance, clear ? "" : ", less than one ball radius");
}

} // namespace

void writeCourseCheck(const GameFiles& files, std::FILE* out)
{
    const Level& level = files.level;
    std::fprintf(out, "vertices: %zu\n", level.vertices.size());
    std::fprintf(out, "triangles: %zu\n", level.triangles.size());
    writeBox(level, out);

    std::vector<size_t> down;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        if (triangleFacing(level, level.triangles[number]) == Facing::Down)
        {
            down.push_back(number);
        }
    }
    std::fprintf(out, "facing down: %zu\n", down.size());
    for (size_t number : down)
    {
        std::fprintf(out, "down-facing: %s\n", name(level, number).c_str());
    }

    writeCup(files, out);
    writeCupRim(files, out);
    writeBallStart(files, out);

    std::vector<std::string> problems = level.warnings;
    for (const char* image : kGameImages)
    {
        BmpInfoHeader info;
        std::string why;
        if (!loadBmp(image, info, &why))
        {
            problems.push_back(std::string(image) + ": " + why);
        }
    }
    std::fprintf(out, "problems: %zu\n", problems.size());
    for (const std::string& problem : problems)
    {
        std::fprintf(out, "problem: %s\n", problem.c_str());
    }
}
