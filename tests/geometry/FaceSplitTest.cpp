// FaceSplitTest: flat faces become triangles that cover exactly the drawn outline, front kept;
// convex faces stay fans from their first corner; bent and crossing faces are not split.
#include "geometry/FaceSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct Flat
{
    double s, t;
};

/// Twice the signed area of (a, b, c), counter-clockwise above 0.
double turn(Flat a, Flat b, Flat c)
{
    return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s);
}

double outlineArea(const std::vector<Flat>& outline)
{
    double twice = 0.0;
    for (size_t k = 0; k < outline.size(); ++k)
    {
        const Flat a = outline[k];
        const Flat b = outline[(k + 1) % outline.size()];
        twice += a.s * b.t - a.t * b.s;
    }
    return twice / 2.0;
}

bool insideOutline(Flat p, const std::vector<Flat>& outline)
{
    bool inside = false;
    for (size_t k = 0, j = outline.size() - 1; k < outline.size(); j = k++)
    {
        const Flat a = outline[k];
        const Flat b = outline[j];
        if ((a.t > p.t) != (b.t > p.t) && p.s < (b.s - a.s) * (p.t - a.t) / (b.t - a.t) + a.s)
        {
            inside = !inside;
        }
    }
    return inside;
}

/// True when the open segments (a, b) and (c, d) cross at a point inside both.
bool crossProperly(Flat a, Flat b, Flat c, Flat d)
{
    const double eps = 1e-12;
    const double c1 = turn(a, b, c);
    const double d1 = turn(a, b, d);
    const double a1 = turn(c, d, a);
    const double b1 = turn(c, d, b);
    return ((c1 > eps && d1 < -eps) || (c1 < -eps && d1 > eps)) &&
           ((a1 > eps && b1 < -eps) || (a1 < -eps && b1 > eps));
}

/// True when some edge of one triangle has the whole other triangle on its outer side.
bool apart(const Flat (&p)[3], const Flat (&q)[3])
{
    const auto separates = [](const Flat(&a)[3], const Flat(&b)[3]) {
        for (int edge = 0; edge < 3; ++edge)
        {
            bool allOutside = true;
            for (const Flat& corner : b)
            {
                allOutside = allOutside && turn(a[edge], a[(edge + 1) % 3], corner) <= 1e-9;
            }
            if (allOutside)
            {
                return true;
            }
        }
        return false;
    };
    return separates(p, q) || separates(q, p);
}

/// The outline laid in a tilted plane away from the origin, so the split has to find the plane:
/// its front is the side of u × v.
std::vector<Vector3> tilted(const std::vector<Flat>& outline)
{
    const double u[3] = {0.8, 0.6, 0.0};
    const double v[3] = {-0.36, 0.48, -0.8};
    std::vector<Vector3> corners;
    for (const Flat& p : outline)
    {
        corners.emplace_back(static_cast<float>(3.0 + p.s * u[0] + p.t * v[0]),
                             static_cast<float>(-2.0 + p.s * u[1] + p.t * v[1]),
                             static_cast<float>(5.0 + p.s * u[2] + p.t * v[2]));
    }
    return corners;
}

/// A spiral strip of `turns` turns: out along one arm and back along the other.
std::vector<Flat> spiral(double turns)
{
    std::vector<Flat> outer;
    std::vector<Flat> inner;
    const int steps = static_cast<int>(turns * 16);
    for (int step = 0; step <= steps; ++step)
    {
        const double angle = step * 2.0 * 3.14159265358979323846 / 16.0;
        const double radius = 1.0 + angle / 2.0;
        outer.push_back({(radius + 0.5) * std::cos(angle), (radius + 0.5) * std::sin(angle)});
        inner.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    std::vector<Flat> outline(outer.begin(), outer.end());
    outline.insert(outline.end(), inner.rbegin(), inner.rend());
    return outline;
}

std::vector<Flat> comb(int teeth)
{
    std::vector<Flat> outline{{0, 0}, {2.0 * teeth - 1, 0}};
    for (int tooth = teeth - 1; tooth >= 0; --tooth)
    {
        outline.push_back({2.0 * tooth + 1, 3});
        outline.push_back({2.0 * tooth, 3});
        if (tooth > 0)
        {
            outline.push_back({2.0 * tooth, 1});
            outline.push_back({2.0 * tooth - 1, 1});
        }
    }
    return outline;
}

struct SplitCase
{
    std::string name;
    std::vector<Flat> outline;
    FaceSplit::Shape shape;
    /// Triangles expected: the corners less two, unless corners in a line make fewer.
    size_t triangles;
};

TEST(FaceSplit, FlatFacesAreCoveredExactlyWithTheirFrontKept)
{
    const std::vector<Flat> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<SplitCase> cases{
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, FaceSplit::Shape::Convex, 2},
        {"hexagon",
         {{2, 0}, {1, 1.7}, {-1, 1.7}, {-2, 0}, {-1, -1.7}, {1, -1.7}},
         FaceSplit::Shape::Convex,
         4},
        {"L", ell, FaceSplit::Shape::Concave, 4},
        // As a modeller's Boolean cut lists it, from the inner corner: a fan would cover
        // the square the L leaves out.
        {"L from its inner corner",
         {ell[3], ell[4], ell[5], ell[0], ell[1], ell[2]},
         FaceSplit::Shape::Concave,
         4},
        {"U",
         {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         FaceSplit::Shape::Concave,
         6},
        {"comb of five teeth", comb(5), FaceSplit::Shape::Concave, comb(5).size() - 2},
        {"L with corners in a line",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}},
         FaceSplit::Shape::Concave,
         6},
        {"spiral of two turns", spiral(2.0), FaceSplit::Shape::Concave, spiral(2.0).size() - 2},
        {"arrow head", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, FaceSplit::Shape::Concave, 2},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Vector3> corners = tilted(c.outline);
        const FaceSplit split = FaceSplit::of(corners);
        ASSERT_EQ(split.shape, c.shape);
        ASSERT_EQ(split.triangles.size(), c.triangles);
        if (c.shape == FaceSplit::Shape::Convex)
        {
            for (size_t k = 0; k < split.triangles.size(); ++k)
            {
                const std::array<int, 3> fan{0, static_cast<int>(k) + 1, static_cast<int>(k) + 2};
                EXPECT_EQ(split.triangles[k], fan);
            }
        }
        double covered = 0.0;
        std::vector<std::array<Flat, 3>> flats;
        for (const std::array<int, 3>& triangle : split.triangles)
        {
            const Flat a = c.outline[static_cast<size_t>(triangle[0])];
            const Flat b = c.outline[static_cast<size_t>(triangle[1])];
            const Flat d = c.outline[static_cast<size_t>(triangle[2])];
            // Counter-clockwise in the outline's own frame: the face's front is kept.
            EXPECT_GT(turn(a, b, d), 0.0);
            covered += turn(a, b, d) / 2.0;
            EXPECT_TRUE(
                insideOutline({(a.s + b.s + d.s) / 3.0, (a.t + b.t + d.t) / 3.0}, c.outline));
            for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, d}, std::pair{d, a}})
            {
                for (size_t k = 0; k < c.outline.size(); ++k)
                {
                    EXPECT_FALSE(crossProperly(from, to, c.outline[k],
                                               c.outline[(k + 1) % c.outline.size()]));
                }
            }
            flats.push_back({a, b, d});
        }
        EXPECT_NEAR(covered, outlineArea(c.outline), 1e-9 * outlineArea(c.outline));
        for (size_t p = 0; p < flats.size(); ++p)
        {
            for (size_t q = p + 1; q < flats.size(); ++q)
            {
                const Flat first[3] = {flats[p][0], flats[p][1], flats[p][2]};
                const Flat second[3] = {flats[q][0], flats[q][1], flats[q][2]};
                EXPECT_TRUE(apart(first, second))
                    << "triangles " << p << " and " << q << " overlap";
            }
        }
    }
}

TEST(FaceSplit, BentAndCrossingFacesAreNotSplit)
{
    struct Refusal
    {
        std::string name;
        std::vector<Vector3> corners;
        FaceSplit::Shape shape;
        int corner;
        int otherCorner;
    };
    const std::vector<Refusal> cases{
        {"a square with a corner raised a tenth",
         {{0, 0, 0}, {1, 0, 0}, {1, 0.1f, -1}, {0, 0, -1}},
         FaceSplit::Shape::Bent,
         0,
         0},
        {"a bow tie", tilted({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), FaceSplit::Shape::Crossing, 0, 2},
        {"a lopsided bow tie", tilted({{0, 0}, {2, 2}, {2, 0}, {0, 3}}), FaceSplit::Shape::Crossing,
         0, 2},
        {"a five-pointed star drawn in one line",
         tilted({{0, 1}, {0.59, -0.81}, {-0.95, 0.31}, {0.95, 0.31}, {-0.59, -0.81}}),
         FaceSplit::Shape::Crossing, 0, 2},
        {"an edge folded back on the one before", tilted({{0, 0}, {2, 0}, {1, 0}, {1, 1}}),
         FaceSplit::Shape::Crossing, 0, 2},
        {"two squares touching at a corner",
         tilted({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}),
         FaceSplit::Shape::Crossing, 1, 5},
    };
    for (const Refusal& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FaceSplit split = FaceSplit::of(c.corners);
        EXPECT_EQ(split.shape, c.shape);
        EXPECT_TRUE(split.triangles.empty());
        if (c.shape == FaceSplit::Shape::Bent)
        {
            // Every corner lies about a quarter of the rise off the face's mean plane.
            EXPECT_NEAR(split.distance, 0.1 / 4.0, 1e-3);
        }
        else
        {
            EXPECT_EQ(split.corner, c.corner);
            EXPECT_EQ(split.otherCorner, c.otherCorner);
        }
    }
    // Far from the origin, where floats lie 0.0625 apart, a unit square is still a square.
    EXPECT_EQ(
        FaceSplit::of({{999999, 0, 0}, {1000000, 0, 0}, {1000000, 0, -1}, {999999, 0, -1}}).shape,
        FaceSplit::Shape::Convex);
    // Just inside the tolerance a face is flat, and as convex as it looks.
    const float rise = static_cast<float>(FaceSplit::kFlatShare * 0.9 * std::sqrt(2.0));
    EXPECT_EQ(FaceSplit::of({{0, 0, 0}, {1, 0, 0}, {1, rise, -1}, {0, 0, -1}}).shape,
              FaceSplit::Shape::Convex);
}

TEST(FaceSplit, FacesWithNoAreaAreFansForTheImportToWeigh)
{
    for (const std::vector<Vector3>& corners :
         {std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
          std::vector<Vector3>{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
          std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}})
    {
        const FaceSplit split = FaceSplit::of(corners);
        EXPECT_EQ(split.shape, FaceSplit::Shape::Convex);
        EXPECT_EQ(split.triangles.size(), corners.size() - 2);
    }
}

} // namespace
