// ImportedFaces: a model's faces added to a level as the triangles that draw them.
#include "toolkit/ImportedFaces.h"

#include "geometry/FaceSplit.h"

#include <cmath>
#include <cstdio>

namespace
{

/// What to do with a face no set of triangles can show as drawn.
constexpr const char* kTriangulate =
    "triangulate it in the modeller (in Blender: Edit Mode, select it, Face > Triangulate "
    "Faces, or a Triangulate modifier on the object) and export again";

// Turns positions counted from 0 into the corner numbers a modeller counts from 1: 0, 2 and 3
// become "1, 3 and 4".
std::string cornerList(int first, int second, int third)
{
    return std::to_string(first + 1) + ", " + std::to_string(second + 1) + " and " +
           std::to_string(third + 1);
}

// Compares the upward part of the cross product with a share of its length, which avoids dividing
// by the length. A normal of (0, 1, 1) is ground, since 1 exceeds 0.5 times 1.41; an underside has
// a negative upward part and never is.
bool isGround(Vector3 a, Vector3 b, Vector3 c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    return ny > kGroundUpShare * std::sqrt(nx * nx + ny * ny + nz * nz);
}

} // namespace

ImportedFaces::ImportedFaces(Level& level, TriangleOrigins& origins, bool doubleSided,
                             std::vector<std::string>& messages)
    : level_(level)
    , origins_(origins)
    , doubleSided_(doubleSided)
    , messages_(messages)
{
}

// The indices go into the level's vertices unchecked, so the caller must drop a face with an index
// out of range first, as importObjText does. The split sees only positions, and its results count
// corners within this face.
void ImportedFaces::add(const std::vector<int>& corners, Vector3 colour, const std::string& place)
{
    std::vector<Vector3> positions;
    for (const int index : corners)
    {
        positions.push_back(level_.vertices[static_cast<size_t>(index)]);
    }
    const FaceSplit split = FaceSplit::of(positions);
    if (split.shape == FaceSplit::Shape::Bent)
    {
        char off[32];
        std::snprintf(off, sizeof off, "%.3g", split.distance);
        messages_.push_back(
            place + ": the face of " + std::to_string(corners.size()) +
            " corners is not flat (corner " + std::to_string(split.corner + 1) + " lies " + off +
            " off its plane) and could be split more than one way; " + kTriangulate);
        // Returning here leaves no part of the face in the level. Later faces can still be added,
        // so one run reports every refused face before importObjText looks at the count and gives
        // up the level.
        ++refused_;
        return;
    }
    if (split.shape == FaceSplit::Shape::Crossing)
    {
        messages_.push_back(place + ": the face crosses itself (its edges from corner " +
                            std::to_string(split.corner + 1) + " and from corner " +
                            std::to_string(split.otherCorner + 1) + " meet); " + kTriangulate);
        ++refused_;
        return;
    }
    for (const std::array<int, 3>& triangle : split.triangles)
    {
        // Maps the split's positions back to level vertices: for corners 7, 9, 12, 4 the triangle
        // 0, 2, 3 becomes 7, 12, 4.
        const int first = corners[static_cast<size_t>(triangle[0])];
        const int second = corners[static_cast<size_t>(triangle[1])];
        const int third = corners[static_cast<size_t>(triangle[2])];
        // The level reader's own test: a triangle the ball would pass through.
        if (hasNoArea(level_.vertices[static_cast<size_t>(first)],
                      level_.vertices[static_cast<size_t>(second)],
                      level_.vertices[static_cast<size_t>(third)]))
        {
            messages_.push_back(place + ": " +
                                (corners.size() == 3
                                     ? std::string("the face has no area")
                                     : "corners " +
                                           cornerList(triangle[0], triangle[1], triangle[2]) +
                                           " of the face have no area") +
                                "; left out");
            // Only this triangle is skipped: the face's others still go in, and the face does not
            // count as refused.
            continue;
        }
        addTriangle(first, second, third, colour, place);
        if (doubleSided_ && !isGround(level_.vertices[static_cast<size_t>(first)],
                                      level_.vertices[static_cast<size_t>(second)],
                                      level_.vertices[static_cast<size_t>(third)]))
        {
            // Swapping the last two corners reverses the winding, and so the normal, while using
            // the same vertices.
            addTriangle(first, third, second, colour, place);
        }
    }
}

// The one spot where triangles are appended: each push is paired with one place, reversed copies
// included, so origins are recorded in the same order as the triangles.
void ImportedFaces::addTriangle(int first, int second, int third, Vector3 colour,
                                const std::string& place)
{
    LevelTriangle triangle;
    triangle.indices[0] = first;
    triangle.indices[1] = second;
    triangle.indices[2] = third;
    triangle.colour = colour;
    level_.triangles.push_back(triangle);
    origins_.add(place);
}
