// BackFaceCheck: walls whose back faces ground a ball can reach, which the ball passes through.
#include "toolkit/BackFaceCheck.h"

#include "toolkit/CourseCheck.h"
#include "toolkit/CourseGeometry.h"
#include "toolkit/FlagCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

// A steep triangle's unit normal has less vertical part than this: steeper than 60 degrees.
constexpr double kSteepNormalY = 0.5;
// Ground points tried from each side of a wall, nearest first.
constexpr size_t kPointsPerSide = 12;
// At most this many ground points in all; a larger course is sampled evenly.
constexpr size_t kMostGroundPoints = 16384;
// Lines meet a triangle at a fraction of their length; within this of the wall's own point a
// face meets the line together with the wall, as a back face does.
constexpr double kSameFraction = 1e-6;

struct Point
{
    double x = 0.0, y = 0.0, z = 0.0;
};

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Point operator*(double s, Point a)
{
    return {s * a.x, s * a.y, s * a.z};
}

double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point cross(Point a, Point b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(Point a)
{
    return std::sqrt(dot(a, a));
}

/// A triangle's corners in double, its face's direction (not unit) and its test points: the
/// centre and halfway from there to each corner.
struct Face
{
    Point corner[3];
    Point normal;
    Point samples[4];
};

Face faceOf(const Level& level, const LevelTriangle& triangle)
{
    Face face;
    for (int index = 0; index < 3; ++index)
    {
        const Vector3 v = triangleCorner(level, triangle, index);
        face.corner[index] = {v.x, v.y, v.z};
    }
    face.normal = cross(face.corner[1] - face.corner[0], face.corner[2] - face.corner[0]);
    const Point centre = (1.0 / 3.0) * (face.corner[0] + face.corner[1] + face.corner[2]);
    face.samples[0] = centre;
    for (int index = 0; index < 3; ++index)
    {
        face.samples[index + 1] = 0.5 * (centre + face.corner[index]);
    }
    return face;
}

/// Where the line from `from` to `to` meets the face, as a fraction of its length, or none.
std::optional<double> meets(const Face& face, Point from, Point to)
{
    const Point direction = to - from;
    const Point edge1 = face.corner[1] - face.corner[0];
    const Point edge2 = face.corner[2] - face.corner[0];
    const Point p = cross(direction, edge2);
    const double determinant = dot(edge1, p);
    if (determinant == 0.0)
    {
        return std::nullopt;
    }
    const Point offset = from - face.corner[0];
    const double u = dot(offset, p) / determinant;
    if (u < 0.0 || u > 1.0)
    {
        return std::nullopt;
    }
    const Point q = cross(offset, edge1);
    const double v = dot(direction, q) / determinant;
    if (v < 0.0 || u + v > 1.0)
    {
        return std::nullopt;
    }
    return dot(edge2, q) / determinant;
}

/// The distance from `p` to the segment from `a` to `b`.
double distanceToSegment(Point p, Point a, Point b)
{
    const Point along = b - a;
    const double squared = dot(along, along);
    const double share = squared > 0.0 ? std::clamp(dot(p - a, along) / squared, 0.0, 1.0) : 0.0;
    return length(p - (a + share * along));
}

/// The distance from `p` to the nearest point of the face, its edges included.
double distanceToFace(const Face& face, Point p)
{
    const double size = length(face.normal);
    const Point unit = (1.0 / size) * face.normal;
    const double height = dot(p - face.corner[0], unit);
    const Point foot = p - height * unit;
    bool inside = true;
    for (int edge = 0; edge < 3; ++edge)
    {
        const Point a = face.corner[edge];
        const Point b = face.corner[(edge + 1) % 3];
        inside = inside && dot(cross(b - a, foot - a), face.normal) >= 0.0;
    }
    if (inside)
    {
        return std::fabs(height);
    }
    double nearest = INFINITY;
    for (int edge = 0; edge < 3; ++edge)
    {
        nearest =
            std::min(nearest, distanceToSegment(p, face.corner[edge], face.corner[(edge + 1) % 3]));
    }
    return nearest;
}

/// Every triangle with area, filed by its box seen from above, to find what a line passes.
class FaceGrid
{
public:
    explicit FaceGrid(const std::vector<Face>& faces)
        : faces_(faces)
        , stamps_(faces.size(), 0)
    {
        bool first = true;
        for (const Face& face : faces)
        {
            for (const Point& c : face.corner)
            {
                left_ = first ? c.x : std::min(left_, c.x);
                right_ = first ? c.x : std::max(right_, c.x);
                top_ = first ? c.z : std::min(top_, c.z);
                bottom_ = first ? c.z : std::max(bottom_, c.z);
                first = false;
            }
        }
        const double area = std::max(right_ - left_, 1e-9) * std::max(bottom_ - top_, 1e-9);
        // About one face a cell, at most a million cells.
        const double cells = std::clamp(static_cast<double>(faces.size()), 1.0, 1e6);
        cell_ = std::sqrt(area / cells);
        columns_ = static_cast<size_t>((right_ - left_) / cell_) + 1;
        rows_ = static_cast<size_t>((bottom_ - top_) / cell_) + 1;
        cells_.resize(columns_ * rows_);
        for (size_t number = 0; number < faces.size(); ++number)
        {
            if (length(faces[number].normal) == 0.0)
            {
                continue;
            }
            double low[2] = {INFINITY, INFINITY}, high[2] = {-INFINITY, -INFINITY};
            for (const Point& c : faces[number].corner)
            {
                low[0] = std::min(low[0], c.x), high[0] = std::max(high[0], c.x);
                low[1] = std::min(low[1], c.z), high[1] = std::max(high[1], c.z);
            }
            for (size_t row = rowOf(low[1]); row <= rowOf(high[1]); ++row)
            {
                for (size_t column = columnOf(low[0]); column <= columnOf(high[0]); ++column)
                {
                    cells_[row * columns_ + column].push_back(number);
                }
            }
        }
    }

    /// True when a face `steep` marks comes nearer `at` than `reach`.
    bool steepWithin(Point at, double reach, const std::vector<bool>& steep) const
    {
        for (size_t row = rowOf(at.z - reach); row <= rowOf(at.z + reach); ++row)
        {
            for (size_t column = columnOf(at.x - reach); column <= columnOf(at.x + reach); ++column)
            {
                for (size_t number : cells_[row * columns_ + column])
                {
                    if (steep[number] && distanceToFace(faces_[number], at) < reach)
                    {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    /// True when the line from `from` to `to`, which ends on face `target`, first meets
    /// another face from its front: a ball along it is stopped before the target.
    bool blocked(Point from, Point to, size_t target)
    {
        ++stamp_;
        const Point direction = to - from;
        for (size_t row = rowOf(std::min(from.z, to.z)); row <= rowOf(std::max(from.z, to.z));
             ++row)
        {
            for (size_t column = columnOf(std::min(from.x, to.x));
                 column <= columnOf(std::max(from.x, to.x)); ++column)
            {
                for (size_t number : cells_[row * columns_ + column])
                {
                    if (number == target || stamps_[number] == stamp_)
                    {
                        continue;
                    }
                    stamps_[number] = stamp_;
                    const Face& face = faces_[number];
                    if (dot(direction, face.normal) >= 0.0)
                    {
                        continue;
                    }
                    const std::optional<double> at = meets(face, from, to);
                    if (at && *at > kSameFraction && *at <= 1.0 + kSameFraction)
                    {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    size_t columnOf(double x) const
    {
        return static_cast<size_t>(
            std::clamp(std::floor((x - left_) / cell_), 0.0, static_cast<double>(columns_ - 1)));
    }
    size_t rowOf(double z) const
    {
        return static_cast<size_t>(
            std::clamp(std::floor((z - top_) / cell_), 0.0, static_cast<double>(rows_ - 1)));
    }

    const std::vector<Face>& faces_;
    std::vector<unsigned> stamps_;
    unsigned stamp_ = 0;
    double left_ = 0.0, right_ = 0.0, top_ = 0.0, bottom_ = 0.0, cell_ = 1.0;
    size_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<size_t>> cells_;
};

/// A point a ball's centre passes, a radius above ground it can reach, and that ground.
struct GroundPoint
{
    Point at;
    size_t ground;
};

std::vector<GroundPoint> reachableGroundPoints(const GameFiles& files,
                                               const GroundIndex& groundIndex,
                                               const std::vector<Face>& faces, const FaceGrid& grid,
                                               const std::vector<bool>& steep, size_t start)
{
    const Level& level = files.level;
    const double radius = files.config.ballRadius;
    const std::vector<bool> reachable = groundReachableFrom(level, start, kCourseHeightTolerance);
    std::vector<GroundPoint> points;
    for (size_t number = 0; number < faces.size(); ++number)
    {
        if (!reachable[number])
        {
            continue;
        }
        for (const Point& sample : faces[number].samples)
        {
            const Point centre{sample.x, sample.y + radius, sample.z};
            // Ground overhead: a roof, a box's top, a bridge; a ball rolls there only from a
            // side the cast from elsewhere tries as well.
            const std::vector<size_t>& near = groundIndex.near(centre.x, centre.z);
            const bool roofed = std::any_of(near.begin(), near.end(), [&](size_t other) {
                const std::optional<double> height =
                    heightAbove(level, level.triangles[other], centre.x, centre.z);
                return height && *height > centre.y;
            });
            // Nearer a wall than the ball's radius the ball cannot be: such a point lies
            // in a post or a gap narrower than the ball, where the floor runs on underneath.
            if (!roofed && !grid.steepWithin(centre, radius, steep))
            {
                points.push_back({centre, number});
            }
        }
    }
    if (points.size() > kMostGroundPoints)
    {
        std::vector<GroundPoint> even;
        const double step = static_cast<double>(points.size()) / kMostGroundPoints;
        for (size_t index = 0; index < kMostGroundPoints; ++index)
        {
            even.push_back(points[static_cast<size_t>(static_cast<double>(index) * step)]);
        }
        points.swap(even);
    }
    return points;
}

/// The ground a ball comes from when it meets face `number` from the side `side` (-1 behind,
/// +1 in front) along a line nothing stops; none when every line tried is stopped.
std::optional<size_t> reachedFrom(const std::vector<Face>& faces, FaceGrid& grid,
                                  const std::vector<GroundPoint>& points, size_t number,
                                  double side)
{
    const Face& face = faces[number];
    const Point unit = (1.0 / length(face.normal)) * face.normal;
    std::vector<std::pair<double, size_t>> nearest;
    for (size_t index = 0; index < points.size(); ++index)
    {
        const double height = dot(points[index].at - face.corner[0], unit);
        if (side * height > kCourseHeightTolerance)
        {
            const Point away = points[index].at - face.samples[0];
            nearest.emplace_back(dot(away, away), index);
        }
    }
    const size_t tried = std::min(nearest.size(), kPointsPerSide);
    std::partial_sort(nearest.begin(), nearest.begin() + static_cast<long>(tried), nearest.end());
    for (size_t index = 0; index < tried; ++index)
    {
        const GroundPoint& from = points[nearest[index].second];
        for (const Point& to : face.samples)
        {
            if (!grid.blocked(from.at, to, number))
            {
                return from.ground;
            }
        }
    }
    return std::nullopt;
}

} // namespace

void findWallsReachedFromBehind(const GameFiles& files, const GroundIndex& groundIndex,
                                size_t startGround, CourseFindings& findings)
{
    const Level& level = files.level;
    std::vector<size_t> walls;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const Point normal = faceOf(level, level.triangles[number]).normal;
        const double size = length(normal);
        if (size > 0.0 && std::fabs(normal.y / size) < kSteepNormalY &&
            !isFlagLike(files, level.triangles[number]))
        {
            walls.push_back(number);
        }
    }
    // A height field has none, and then nothing more is built.
    if (walls.empty())
    {
        return;
    }
    std::vector<Face> faces;
    faces.reserve(level.triangles.size());
    for (const LevelTriangle& triangle : level.triangles)
    {
        faces.push_back(faceOf(level, triangle));
    }
    std::vector<bool> steep(faces.size(), false);
    for (size_t number : walls)
    {
        steep[number] = true;
    }
    FaceGrid grid(faces);
    const std::vector<GroundPoint> points =
        reachableGroundPoints(files, groundIndex, faces, grid, steep, startGround);
    std::vector<std::string> lines;
    for (size_t number : walls)
    {
        const std::optional<size_t> behind = reachedFrom(faces, grid, points, number, -1.0);
        if (!behind)
        {
            continue;
        }
        const int* index = level.triangles[number].indices;
        const std::string reversed = std::to_string(index[0]) + " " + std::to_string(index[2]) +
                                     " " + std::to_string(index[1]);
        // Turned round it would face the ball from behind, but then turn its back on the
        // ball in front.
        const bool frontReached = reachedFrom(faces, grid, points, number, 1.0).has_value();
        lines.push_back(trianglePlace(level, number) +
                        " is steep and its back faces ground a ball reaches: a ball from " +
                        triangleName(level, *behind) + " passes through it; " +
                        (frontReached ? "a ball reaches its front too, so give it a back face: "
                                        "add the triangle " +
                                            reversed + " with its colour"
                                      : "list its corners the other way round: " + reversed));
    }
    addListed(findings.problems, findings.unlistedProblems, lines,
              "steep triangles let a ball through from behind");
}
