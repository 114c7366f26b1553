// CourseGeometry: what a course designer asks of a level's triangles seen from above.
#include "toolkit/CourseGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

/// The distance from p to the segment from a to b, in double.
double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const double squared = dx * dx + dy * dy + dz * dz;
    double along = 0.0;
    if (squared > 0.0)
    {
        along = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / squared, 0.0,
                           1.0);
    }
    return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy), p.z - (a.z + along * dz));
}

Point minus(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point crossOf(Point a, Point b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dotOf(Point a, Point b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Whether p, taken into the triangle's plane along `normal`, lies within its outline, edges
/// included.
bool overOutline(const Point (&corners)[3], Point normal, Point p)
{
    for (int edge = 0; edge < 3; ++edge)
    {
        const Point along = minus(corners[(edge + 1) % 3], corners[edge]);
        if (dotOf(crossOf(along, minus(p, corners[edge])), normal) < 0.0)
        {
            return false;
        }
    }
    return true;
}

/// True when a corner of `first` lies within `tolerance` of an edge of `second`.
bool cornerOnOutline(const Level& level, const LevelTriangle& first, const LevelTriangle& second,
                     double tolerance)
{
    for (int index = 0; index < 3; ++index)
    {
        const Point p = corner(level, first, index);
        for (int edge = 0; edge < 3; ++edge)
        {
            if (distanceToSegment(p, corner(level, second, edge),
                                  corner(level, second, (edge + 1) % 3)) <= tolerance)
            {
                return true;
            }
        }
    }
    return false;
}

struct Box
{
    double low[3];
    double high[3];
};

Box boxOf(const Level& level, const LevelTriangle& triangle)
{
    Box box{};
    for (int axis = 0; axis < 3; ++axis)
    {
        box.low[axis] = box.high[axis] = triangleCorner(level, triangle, 0)[axis];
        for (int corner = 1; corner < 3; ++corner)
        {
            const double value = triangleCorner(level, triangle, corner)[axis];
            box.low[axis] = std::min(box.low[axis], value);
            box.high[axis] = std::max(box.high[axis], value);
        }
    }
    return box;
}

bool boxesMeet(const Box& a, const Box& b, double tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (a.low[axis] > b.high[axis] + tolerance || b.low[axis] > a.high[axis] + tolerance)
        {
            return false;
        }
    }
    return true;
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

std::vector<bool> groundReachableFrom(const Level& level, size_t start, double tolerance)
{
    std::vector<size_t> upward;
    std::vector<Box> boxes(level.triangles.size());
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        if (triangleFacing(level, level.triangles[number]) == Facing::Up)
        {
            upward.push_back(number);
            boxes[number] = boxOf(level, level.triangles[number]);
        }
    }
    // Sorted by their least coordinate along one axis, each triangle need only be paired with
    // those that start before its own box ends. The axis is the one with the fewest such
    // pairs: floors stacked one above another overlap in x and z but not in y, and a modeller's
    // long triangles may overlap along two axes but seldom three.
    size_t axis = 0;
    size_t fewestPairs = SIZE_MAX;
    for (size_t along = 0; along < 3; ++along)
    {
        std::vector<double> lows;
        for (size_t number : upward)
        {
            lows.push_back(boxes[number].low[along]);
        }
        std::sort(lows.begin(), lows.end());
        size_t pairs = 0;
        for (size_t number : upward)
        {
            // Counts the triangle itself too, the same for every axis.
            pairs += static_cast<size_t>(
                std::upper_bound(lows.begin(), lows.end(), boxes[number].high[along] + tolerance) -
                std::lower_bound(lows.begin(), lows.end(), boxes[number].low[along]));
        }
        if (pairs < fewestPairs)
        {
            fewestPairs = pairs;
            axis = along;
        }
    }
    std::sort(upward.begin(), upward.end(),
              [&](size_t a, size_t b) { return boxes[a].low[axis] < boxes[b].low[axis]; });

    std::vector<size_t> group(level.triangles.size());
    std::iota(group.begin(), group.end(), size_t{0});
    const auto root = [&](size_t number) {
        while (group[number] != number)
        {
            number = group[number] = group[group[number]];
        }
        return number;
    };
    for (size_t first = 0; first < upward.size(); ++first)
    {
        const size_t a = upward[first];
        for (size_t second = first + 1; second < upward.size(); ++second)
        {
            const size_t b = upward[second];
            if (boxes[b].low[axis] > boxes[a].high[axis] + tolerance)
            {
                break;
            }
            if (root(a) == root(b) || !boxesMeet(boxes[a], boxes[b], tolerance))
            {
                continue;
            }
            const LevelTriangle& one = level.triangles[a];
            const LevelTriangle& other = level.triangles[b];
            if (cornerOnOutline(level, one, other, tolerance) ||
                cornerOnOutline(level, other, one, tolerance))
            {
                group[root(a)] = root(b);
            }
        }
    }
    std::vector<bool> reachable(level.triangles.size(), false);
    for (size_t number : upward)
    {
        reachable[number] = root(number) == root(start);
    }
    reachable[start] = true;
    return reachable;
}

namespace
{

struct Face
{
    Point corners[3];
    Point normal;
};

Face faceOf(const Level& level, const LevelTriangle& triangle)
{
    Face face{{corner(level, triangle, 0), corner(level, triangle, 1), corner(level, triangle, 2)},
              {}};
    face.normal =
        crossOf(minus(face.corners[1], face.corners[0]), minus(face.corners[2], face.corners[0]));
    return face;
}

} // namespace

bool hasArea(const Level& level, const LevelTriangle& triangle)
{
    const Point normal = faceOf(level, triangle).normal;
    return dotOf(normal, normal) > 0.0;
}

double distanceToFace(const Level& level, const LevelTriangle& triangle, Vector3 point)
{
    const Face face = faceOf(level, triangle);
    const Point p{point.x, point.y, point.z};
    if (overOutline(face.corners, face.normal, p))
    {
        return std::fabs(heightOverFace(level, triangle, point));
    }
    double nearest = INFINITY;
    for (int edge = 0; edge < 3; ++edge)
    {
        nearest = std::min(nearest,
                           distanceToSegment(p, face.corners[edge], face.corners[(edge + 1) % 3]));
    }
    return nearest;
}

double heightOverFace(const Level& level, const LevelTriangle& triangle, Vector3 point)
{
    const Face face = faceOf(level, triangle);
    const Point p{point.x, point.y, point.z};
    return dotOf(face.normal, minus(p, face.corners[0])) /
           std::sqrt(dotOf(face.normal, face.normal));
}

std::optional<double> rayMeetsFace(const Level& level, const LevelTriangle& triangle,
                                   Vector3 origin, Vector3 direction)
{
    const Face face = faceOf(level, triangle);
    const Point from{origin.x, origin.y, origin.z};
    const Point towards{direction.x, direction.y, direction.z};
    const double facing = dotOf(face.normal, towards);
    if (facing == 0.0)
    {
        return std::nullopt;
    }
    const double along = dotOf(face.normal, minus(face.corners[0], from)) / facing;
    // Not the face the ray starts on.
    constexpr double kNearest = 1e-9;
    if (!(along > kNearest))
    {
        return std::nullopt;
    }
    const Point at{from.x + towards.x * along, from.y + towards.y * along,
                   from.z + towards.z * along};
    if (!overOutline(face.corners, face.normal, at))
    {
        return std::nullopt;
    }
    return along;
}
