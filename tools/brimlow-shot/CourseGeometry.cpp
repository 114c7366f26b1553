// CourseGeometry: what a course designer asks of a level's triangles seen from above.
#include "tools/brimlow-shot/CourseGeometry.h"

namespace
{

struct Point
{
    double x, y, z;
};

Point corner(const Level& level, const LevelTriangle& triangle, int index)
{
    const Vector3 v = triangleCorner(level, triangle, index);
    return {v.x, v.y, v.z};
}

/// The vertical part of (b − a) × (c − a), in double so that a float course gives it exactly.
double normalY(Point a, Point b, Point c)
{
    return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

/// Which side of the edge from a to b the point (x, z) lies on, seen from above.
double side(Point a, Point b, double x, double z)
{
    return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
}

} // namespace

Vector3 triangleCorner(const Level& level, const LevelTriangle& triangle, int corner)
{
    return level.vertices[static_cast<size_t>(triangle.indices[corner])];
}

Facing triangleFacing(const Level& level, const LevelTriangle& triangle)
{
    const double up =
        normalY(corner(level, triangle, 0), corner(level, triangle, 1), corner(level, triangle, 2));
    if (up > 0.0)
    {
        return Facing::Up;
    }
    return up < 0.0 ? Facing::Down : Facing::Sideways;
}

std::optional<double> heightAbove(const Level& level, const LevelTriangle& triangle, double x,
                                  double z)
{
    const Point a = corner(level, triangle, 0);
    const Point b = corner(level, triangle, 1);
    const Point c = corner(level, triangle, 2);
    const double up = normalY(a, b, c);
    if (up == 0.0)
    {
        return std::nullopt;
    }
    const double s0 = side(a, b, x, z);
    const double s1 = side(b, c, x, z);
    const double s2 = side(c, a, x, z);
    const bool inside =
        (s0 >= 0.0 && s1 >= 0.0 && s2 >= 0.0) || (s0 <= 0.0 && s1 <= 0.0 && s2 <= 0.0);
    if (!inside)
    {
        return std::nullopt;
    }
    // The plane through a with normal n: n.x (x − a.x) + n.y (y − a.y) + n.z (z − a.z) = 0.
    const double normalX = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
    const double normalZ = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return a.y - (normalX * (x - a.x) + normalZ * (z - a.z)) / up;
}
