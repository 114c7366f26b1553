// StarterHole: a small playable hole for a designer to start from, as `brimlow-course new`
// writes it.
#include "tools/brimlow-course/StarterHole.h"

#include "course/TriangleShape.h"
#include "game/ConfigWriter.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <tuple>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The play area between the walls' inner faces, in course units; the floor is at height 0.
constexpr double kHalfWidth = 6.0;
constexpr double kTeeEnd = 6.0;
constexpr double kGreenEnd = -30.0;
constexpr double kWallHeight = 0.6;
constexpr double kWallThickness = 0.3;
// Beyond the walls, far enough that the horizon is ground and not the sky's lower half.
constexpr double kOuterGround = 240.0;

constexpr double kBallRadius = 0.2;
// On the tee box, with the eye behind it and above.
constexpr double kBallStartZ = 2.0;
constexpr double kEyeHeight = 2.5;
constexpr double kEyeZ = 10.0;
constexpr double kCupRadius = 0.5;
constexpr double kCupX = 0.0;
constexpr double kCupZ = -24.0;
// The opening cut for the cup: as many sides as the game draws its disc with, and a little
// smaller, so that no crack shows between the disc and the floor.
constexpr int kCupSides = 15;
constexpr double kOpeningShare = 0.97;
constexpr double kPoleRadius = 0.05;
constexpr double kPoleHeight = 2.5;

// Floor grid lines: every area's sides are among them, so each cell is one colour.
constexpr std::array<double, 6> kXLines{-6.0, -4.0, -1.5, 1.5, 4.0, 6.0};
constexpr std::array<double, 8> kZLines{6.0, 3.5, 0.5, -20.0, -22.5, -25.5, -28.0, -30.0};

struct Area
{
    double minX, maxX, minZ, maxZ;
    bool holds(double x, double z) const { return minX < x && x < maxX && minZ < z && z < maxZ; }
};
constexpr Area kTeeBox{-1.5, 1.5, 0.5, 3.5};
constexpr Area kGreen{-4.0, 4.0, -28.0, -20.0};
// The square of green round the cup, a ring whose inside is the opening.
constexpr Area kCupPatch{-1.5, 1.5, -25.5, -22.5};

const Vector3 kGrass{0.0f, TriangleShape::kGrassGreen, 0.0f};
const Vector3 kTeeColour{0.54f, 0.38f, 0.26f};
const Vector3 kGreenColour{0.3f, 0.72f, 0.3f};
// Three shades of one wood, so the walls' faces stay apart without lighting.
const Vector3 kWoodInside{0.52f, 0.34f, 0.18f};
const Vector3 kWoodTop{0.68f, 0.5f, 0.3f};
const Vector3 kWoodOutside{0.4f, 0.26f, 0.14f};
const Vector3 kOuterColour{0.17f, 0.33f, 0.12f};
const Vector3 kPoleColour{0.95f, 0.95f, 0.92f};
const Vector3 kFlagColour{0.9f, 0.12f, 0.1f};

struct Point
{
    double x, y, z;
};

/// Builds the level: shared corners, each triangle turned to face the side it is given.
class Builder
{
public:
    explicit Builder(Level& level)
        : level_(level)
    {
    }

    void triangle(Point a, Point b, Point c, Vector3 colour, Point facing)
    {
        const Point u{b.x - a.x, b.y - a.y, b.z - a.z};
        const Point v{c.x - a.x, c.y - a.y, c.z - a.z};
        const Point normal{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const bool turned = normal.x * facing.x + normal.y * facing.y + normal.z * facing.z < 0.0;
        LevelTriangle made;
        made.indices[0] = vertex(a);
        made.indices[1] = vertex(turned ? c : b);
        made.indices[2] = vertex(turned ? b : c);
        made.colour = colour;
        level_.triangles.push_back(made);
    }

    void quad(Point a, Point b, Point c, Point d, Vector3 colour, Point facing)
    {
        triangle(a, b, c, colour, facing);
        triangle(a, c, d, colour, facing);
    }

private:
    int vertex(Point p)
    {
        const Vector3 rounded(static_cast<float>(p.x), static_cast<float>(p.y),
                              static_cast<float>(p.z));
        const auto key = std::make_tuple(rounded.x, rounded.y, rounded.z);
        const auto [found, added] =
            indices_.try_emplace(key, static_cast<int>(level_.vertices.size()));
        if (added)
        {
            level_.vertices.push_back(rounded);
        }
        return found->second;
    }

    Level& level_;
    std::map<std::tuple<float, float, float>, int> indices_;
};

constexpr Point kUp{0.0, 1.0, 0.0};

void addFloor(Builder& builder)
{
    for (size_t column = 0; column + 1 < kXLines.size(); ++column)
    {
        for (size_t row = 0; row + 1 < kZLines.size(); ++row)
        {
            const double x0 = kXLines[column], x1 = kXLines[column + 1];
            const double z0 = kZLines[row], z1 = kZLines[row + 1];
            const double x = (x0 + x1) / 2.0, z = (z0 + z1) / 2.0;
            if (kCupPatch.holds(x, z))
            {
                continue;
            }
            const Vector3 colour = kTeeBox.holds(x, z)  ? kTeeColour
                                   : kGreen.holds(x, z) ? kGreenColour
                                                        : kGrass;
            builder.quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, colour, kUp);
        }
    }
}

/// The patch round the cup: from each side of the opening, out to where the rays from the
/// cup's centre through its corners meet the patch's sides, taking in the patch's corners.
void addCupRing(Builder& builder)
{
    const double half = (kCupPatch.maxX - kCupPatch.minX) / 2.0;
    const auto at = [](double angle, double distance) {
        return Point{kCupX + std::sin(angle) * distance, 0.0, kCupZ + std::cos(angle) * distance};
    };
    const auto onPatch = [&](double angle) {
        return at(angle, half / std::max(std::abs(std::sin(angle)), std::abs(std::cos(angle))));
    };
    for (int side = 0; side < kCupSides; ++side)
    {
        const double from = 2.0 * kPi * side / kCupSides;
        const double to = 2.0 * kPi * (side + 1) / kCupSides;
        const Point inner = at(from, kCupRadius * kOpeningShare);
        Point previous = onPatch(from);
        for (const double corner : {0.25 * kPi, 0.75 * kPi, 1.25 * kPi, 1.75 * kPi})
        {
            if (from < corner && corner < to)
            {
                const Point point = at(corner, half * std::sqrt(2.0));
                builder.triangle(inner, previous, point, kGreenColour, kUp);
                previous = point;
            }
        }
        builder.triangle(inner, previous, onPatch(to), kGreenColour, kUp);
        builder.triangle(inner, onPatch(to), at(to, kCupRadius * kOpeningShare), kGreenColour, kUp);
    }
}

/// Low walls round the play area: inner faces towards it, tops, outer faces away from it.
void addWalls(Builder& builder)
{
    const double outerX = kHalfWidth + kWallThickness;
    const double back = kGreenEnd - kWallThickness;
    const double front = kTeeEnd + kWallThickness;
    const double top = kWallHeight;
    for (const double side : {-1.0, 1.0})
    {
        const double inner = side * kHalfWidth;
        const double outer = side * outerX;
        builder.quad({inner, 0, kTeeEnd}, {inner, top, kTeeEnd}, {inner, top, kGreenEnd},
                     {inner, 0, kGreenEnd}, kWoodInside, {-side, 0, 0});
        builder.quad({inner, top, front}, {outer, top, front}, {outer, top, back},
                     {inner, top, back}, kWoodTop, kUp);
        builder.quad({outer, 0, front}, {outer, top, front}, {outer, top, back}, {outer, 0, back},
                     kWoodOutside, {side, 0, 0});
    }
    for (const auto& [inner, outer, facing] :
         {std::tuple{kTeeEnd, front, -1.0}, std::tuple{kGreenEnd, back, 1.0}})
    {
        builder.quad({-kHalfWidth, 0, inner}, {kHalfWidth, 0, inner}, {kHalfWidth, top, inner},
                     {-kHalfWidth, top, inner}, kWoodInside, {0, 0, facing});
        builder.quad({-kHalfWidth, top, inner}, {kHalfWidth, top, inner}, {kHalfWidth, top, outer},
                     {-kHalfWidth, top, outer}, kWoodTop, kUp);
        builder.quad({-outerX, 0, outer}, {outerX, 0, outer}, {outerX, top, outer},
                     {-outerX, top, outer}, kWoodOutside, {0, 0, -facing});
    }
}

void addOuterGround(Builder& builder)
{
    const double x = kHalfWidth + kWallThickness;
    const double front = kTeeEnd + kWallThickness;
    const double back = kGreenEnd - kWallThickness;
    const double far = kOuterGround;
    builder.quad({-far, 0, far}, {-x, 0, far}, {-x, 0, -far}, {-far, 0, -far}, kOuterColour, kUp);
    builder.quad({x, 0, far}, {far, 0, far}, {far, 0, -far}, {x, 0, -far}, kOuterColour, kUp);
    builder.quad({-x, 0, far}, {x, 0, far}, {x, 0, front}, {-x, 0, front}, kOuterColour, kUp);
    builder.quad({-x, 0, back}, {x, 0, back}, {x, 0, -far}, {-x, 0, -far}, kOuterColour, kUp);
}

/// A three-sided pole standing in the cup and a red flag on it, seen from both sides.
void addFlag(Builder& builder)
{
    for (int side = 0; side < 3; ++side)
    {
        const double from = 2.0 * kPi * side / 3.0;
        const double to = 2.0 * kPi * (side + 1) / 3.0;
        const Point a{kCupX + kPoleRadius * std::sin(from), 0,
                      kCupZ + kPoleRadius * std::cos(from)};
        const Point b{kCupX + kPoleRadius * std::sin(to), 0, kCupZ + kPoleRadius * std::cos(to)};
        const Point outward{(a.x + b.x) / 2.0 - kCupX, 0, (a.z + b.z) / 2.0 - kCupZ};
        builder.quad(a, b, {b.x, kPoleHeight, b.z}, {a.x, kPoleHeight, a.z}, kPoleColour, outward);
    }
    const Point top{kCupX, kPoleHeight, kCupZ};
    const Point low{kCupX, kPoleHeight - 0.6, kCupZ};
    const Point tip{kCupX + 1.0, kPoleHeight - 0.3, kCupZ};
    builder.triangle(top, low, tip, kFlagColour, {0, 0, 1});
    builder.triangle(top, low, tip, kFlagColour, {0, 0, -1});
}

} // namespace

StarterHole StarterHole::make()
{
    StarterHole hole;
    Builder builder(hole.level);
    addFloor(builder);
    addCupRing(builder);
    addWalls(builder);
    addFlag(builder);
    addOuterGround(builder);
    // The bundled hole's physics, view and club, with this hole's ball, eye and cup.
    GameConfig config = GameConfig::bundled();
    config.eye = Vector3(kCupX, kEyeHeight, kEyeZ);
    config.ballRadius = kBallRadius;
    config.ballStart = Vector3(kCupX, kBallRadius, kBallStartZ);
    config.cupRadius = kCupRadius;
    config.cupCentre = Vector3(kCupX, 0.0f, kCupZ);
    hole.config = ConfigWriter::text(config);
    // A full drive and a putt.
    hole.par = 2;
    return hole;
}
