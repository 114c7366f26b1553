// FaceSplit: a modeller's face of any number of corners as triangles, covering what is drawn.
#include "geometry/FaceSplit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{

/// The sine of the turn at a corner below which it counts as a straight line: a modeller's
/// corners in a line, rounded to float, turn by about 1e-7.
constexpr double kStraightSine = 1e-6;
/// How near a corner may come to an edge it does not end before the two count as meeting: this
/// share of the face's size, or four times the float spacing at its farthest coordinate,
/// whichever is larger.
constexpr double kTouchShare = 1e-6;
constexpr double kTouchFloats = 4.0 * std::numeric_limits<float>::epsilon();

struct Point3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

Point3 operator-(Point3 a, Point3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3 cross(Point3 a, Point3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Point3 a, Point3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double length(Point3 a)
{
    return std::sqrt(dot(a, a));
}

struct Point2
{
    double x = 0.0, y = 0.0;
};

/// Twice the signed area of (a, b, c): above 0 when they turn counter-clockwise.
double turn(Point2 a, Point2 b, Point2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
double distance(Point2 a, Point2 b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

/// The sine of the turn from edge (a, b) to edge (b, c); 0 for an edge of no length.
double turnSine(Point2 a, Point2 b, Point2 c)
{
    const double lengths = distance(a, b) * distance(b, c);
    return lengths == 0.0 ? 0.0 : turn(a, b, c) / lengths;
}

/// The distance from `p` to the segment (a, b).
double segmentDistance(Point2 p, Point2 a, Point2 b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared == 0.0
                         ? 0.0
                         : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/// True when the segments (a, b) and (c, d) cross or come within `near` of each other.
bool meet(Point2 a, Point2 b, Point2 c, Point2 d, double near)
{
    const double ab = distance(a, b);
    const double cd = distance(c, d);
    if (ab > 0.0 && cd > 0.0)
    {
        // Signed distances of each segment's ends from the other's line.
        const double c1 = turn(a, b, c) / ab;
        const double d1 = turn(a, b, d) / ab;
        const double a1 = turn(c, d, a) / cd;
        const double b1 = turn(c, d, b) / cd;
        if (((c1 > near && d1 < -near) || (c1 < -near && d1 > near)) &&
            ((a1 > near && b1 < -near) || (a1 < -near && b1 > near)))
        {
            return true;
        }
    }
    return segmentDistance(a, c, d) <= near || segmentDistance(b, c, d) <= near ||
           segmentDistance(c, a, b) <= near || segmentDistance(d, a, b) <= near;
}

/// True when `p` lies inside the counter-clockwise triangle (a, b, c) or within `near` of it.
bool insideOrOn(Point2 p, Point2 a, Point2 b, Point2 c, double near)
{
    const auto side = [&](Point2 from, Point2 to) {
        const double edge = distance(from, to);
        return edge == 0.0 || turn(from, to, p) / edge >= -near;
    };
    return side(a, b) && side(b, c) && side(c, a);
}

double area(const std::vector<Point2>& points, const std::vector<int>& left)
{
    double twice = 0.0;
    for (size_t k = 0; k < left.size(); ++k)
    {
        const Point2 a = points[static_cast<size_t>(left[k])];
        const Point2 b = points[static_cast<size_t>(left[(k + 1) % left.size()])];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2.0;
}

} // namespace

FaceSplit FaceSplit::of(const std::vector<Vector3>& corners)
{
    const int count = static_cast<int>(corners.size());
    FaceSplit split;
    const auto fan = [&split, count] {
        split.shape = Shape::Convex;
        for (int corner = 1; corner + 1 < count; ++corner)
        {
            split.triangles.push_back({0, corner, corner + 1});
        }
        return split;
    };
    if (count <= 3)
    {
        return fan();
    }

    std::vector<Point3> points;
    Point3 low{corners[0].x, corners[0].y, corners[0].z};
    Point3 high = low;
    Point3 centre;
    double reach = 0.0;
    for (const Vector3& corner : corners)
    {
        const Point3 p{corner.x, corner.y, corner.z};
        reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        points.push_back(p);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        centre = {centre.x + p.x / count, centre.y + p.y / count, centre.z + p.z / count};
    }
    const double size = length(high - low);
    const double near = std::max(kTouchShare * size, kTouchFloats * reach);
    // Newell's normal: its length is twice the area the face's outline encloses, and it
    // points to the side from which the corners run counter-clockwise.
    Point3 normal;
    for (int k = 0; k < count; ++k)
    {
        const Point3 a = points[static_cast<size_t>(k)];
        const Point3 b = points[static_cast<size_t>((k + 1) % count)];
        normal = {normal.x + (a.y - b.y) * (a.z + b.z), normal.y + (a.z - b.z) * (a.x + b.x),
                  normal.z + (a.x - b.x) * (a.y + b.y)};
    }
    if (length(normal) <= near * size)
    {
        // No area enclosed: corners in a line, or a figure eight whose halves cancel. The
        // widest corner seen from the first gives the plane, if there is one.
        normal = {};
        for (int k = 1; k + 1 < count; ++k)
        {
            const Point3 candidate = cross(points[static_cast<size_t>(k)] - points[0],
                                           points[static_cast<size_t>(k + 1)] - points[0]);
            if (length(candidate) > length(normal))
            {
                normal = candidate;
            }
        }
        if (length(normal) <= near * size)
        {
            return fan();
        }
    }
    const double normalLength = length(normal);
    normal = {normal.x / normalLength, normal.y / normalLength, normal.z / normalLength};

    for (int k = 0; k < count; ++k)
    {
        const double off = std::abs(dot(points[static_cast<size_t>(k)] - centre, normal));
        if (off > split.distance)
        {
            split.distance = off;
            split.corner = k;
        }
    }
    if (split.distance > kFlatShare * size)
    {
        split.shape = Shape::Bent;
        return split;
    }
    split.distance = 0.0;
    split.corner = 0;

    // The face in its own plane, seen from its front, so that it runs counter-clockwise.
    const Point3 axis =
        std::abs(normal.x) <= std::abs(normal.y) && std::abs(normal.x) <= std::abs(normal.z)
            ? Point3{1.0, 0.0, 0.0}
            : (std::abs(normal.y) <= std::abs(normal.z) ? Point3{0.0, 1.0, 0.0}
                                                        : Point3{0.0, 0.0, 1.0});
    Point3 u = cross(normal, axis);
    const double uLength = length(u);
    u = {u.x / uLength, u.y / uLength, u.z / uLength};
    const Point3 v = cross(normal, u);
    std::vector<Point2> flat;
    for (const Point3& p : points)
    {
        flat.push_back({dot(p - centre, u), dot(p - centre, v)});
    }
    const auto at = [&flat, count](int k) {
        return flat[static_cast<size_t>((k + count) % count)];
    };

    bool convex = true;
    for (int k = 0; k < count; ++k)
    {
        const double sine = turnSine(at(k - 1), at(k), at(k + 1));
        const bool backwards = (at(k).x - at(k - 1).x) * (at(k + 1).x - at(k).x) +
                                   (at(k).y - at(k - 1).y) * (at(k + 1).y - at(k).y) <
                               0.0;
        if (std::abs(sine) <= kStraightSine && backwards)
        {
            split.shape = Shape::Crossing;
            split.corner = (k + count - 1) % count;
            split.otherCorner = k;
            return split;
        }
        convex = convex && sine >= -kStraightSine;
        // Every later edge that is not this one's neighbour.
        for (int other = k + 2; other < count; ++other)
        {
            if ((other + 1) % count != k && meet(at(k), at(k + 1), at(other), at(other + 1), near))
            {
                split.shape = Shape::Crossing;
                split.corner = k;
                split.otherCorner = other;
                return split;
            }
        }
    }
    if (convex)
    {
        return fan();
    }

    // Ear clipping: cut off a corner that turns left and whose triangle holds no other
    // corner, until three are left. Each ear keeps the corners' order, and so the front.
    split.shape = Shape::Concave;
    std::vector<int> left(static_cast<size_t>(count));
    std::iota(left.begin(), left.end(), 0);
    while (left.size() > 3)
    {
        const size_t remaining = left.size();
        bool cut = false;
        for (size_t k = 0; k < remaining && !cut; ++k)
        {
            const int previous = left[(k + remaining - 1) % remaining];
            const int corner = left[k];
            const int next = left[(k + 1) % remaining];
            const Point2 a = flat[static_cast<size_t>(previous)];
            const Point2 b = flat[static_cast<size_t>(corner)];
            const Point2 c = flat[static_cast<size_t>(next)];
            if (turnSine(a, b, c) <= kStraightSine)
            {
                continue;
            }
            const bool holdsAnother = std::any_of(left.begin(), left.end(), [&](int other) {
                return other != previous && other != corner && other != next &&
                       insideOrOn(flat[static_cast<size_t>(other)], a, b, c, near);
            });
            if (!holdsAnother)
            {
                split.triangles.push_back({previous, corner, next});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                cut = true;
            }
        }
        if (!cut)
        {
            // What is left is corners in a line, with nothing to cover; anything else is an
            // outline too tangled to cut, met only at the tolerances' edge.
            if (std::abs(area(flat, left)) > near * size)
            {
                split.triangles.clear();
                split.shape = Shape::Crossing;
                split.corner = left[0];
                split.otherCorner = left[1];
                return split;
            }
            return split;
        }
    }
    if (turnSine(flat[static_cast<size_t>(left[0])], flat[static_cast<size_t>(left[1])],
                 flat[static_cast<size_t>(left[2])]) > kStraightSine)
    {
        split.triangles.push_back({left[0], left[1], left[2]});
    }
    return split;
}
