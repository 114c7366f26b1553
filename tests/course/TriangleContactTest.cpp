// TriangleShape::collide: where along a sweep the ball lands on a triangle and how it leaves.
#include "course/TriangleShape.h"
#include "tests/support/ContactQueryBuilder.h"
#include "tests/support/VectorAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

namespace
{

constexpr float kFractionTolerance = 1e-6f;
constexpr float kVelocityTolerance = 1e-5f;
constexpr float kDirectionTolerance = 1e-5f;
// A half turn overshoots by about 2.6e-6 radians, which tilts a clockwise triangle's frame
// and so moves its contact by a few millionths per unit from V0.
constexpr float kHalfTurnTolerance = 5e-5f;

const Vector3 kColour(0.5f, 0.5f, 0.5f);

struct LandingCase
{
    const char* name;
    float restitution;
    float restThreshold;
    Vector3 velocity;
    /// Components cut by the threshold, which must come out exactly 0.
    bool verticalCut;
    bool allCut;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const LandingCase& c, std::ostream* out)
{
    *out << c.name;
}

const float kLandingVelocityX = static_cast<float>(1.0 - 0.02 / std::sqrt(1.04));

const LandingCase kLandingCases[] = {
    {"ShallowLanding", 0.5f, 0.05f, {kLandingVelocityX, 0.1f, 0.0f}, false, false},
    // The bounce leaves at 0.2 × 0.2 = 0.04 upwards, under the threshold.
    {"LowRestitutionCutsTheBounce", 0.2f, 0.05f, {kLandingVelocityX, 0.0f, 0.0f}, true, false},
    {"HighThresholdStopsTheBall", 0.5f, 2.0f, {0.0f, 0.0f, 0.0f}, true, true},
};

class TriangleLanding : public testing::TestWithParam<LandingCase>
{
};

TEST_P(TriangleLanding, LandsHalfWayAndBouncesForward)
{
    const LandingCase& c = GetParam();
    const TriangleShape triangle(Vector3Triple({-5, 0, -5}, {0, 0, 5}, {5, 0, -4}), kColour);
    // The sweep covers one second, so its speed is its length.
    ContactQueryBuilder query({0.0f, 0.6f, 0.0f}, {1.0f, 0.4f, 0.0f});
    query.speed(static_cast<float>(std::sqrt(1.04)))
        .restThreshold(c.restThreshold)
        .restitution(c.restitution)
        .boundingSphere({0.5f, 0.5f, 0.0f}, static_cast<float>(std::sqrt(0.26)) + 0.5f);
    EXPECT_NEAR(query.collideWith(triangle), 0.5f, kFractionTolerance);
    EXPECT_TRUE(nearComponents(query.velocity, c.velocity, kVelocityTolerance));
    if (c.verticalCut)
    {
        EXPECT_EQ(query.velocity.y, 0.0f);
    }
    if (c.allCut)
    {
        EXPECT_TRUE(sameComponents(query.velocity, {0.0f, 0.0f, 0.0f}));
    }
    EXPECT_TRUE(nearComponents(query.normal, {0.0f, 1.0f, 0.0f}, kDirectionTolerance));
}

INSTANTIATE_TEST_SUITE_P(Bounces, TriangleLanding, testing::ValuesIn(kLandingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A right-angled floor whose local frame is the world's: V0 at the origin, V1 on +z at
// (0, 0, 10) and V2 on +x at (10, 0, 0). Its outline is x >= 0, z >= 0, x + z <= 10, so
// sweeps can be put exactly on and next to the edges.
const Vector3Triple kFloor({0, 0, 0}, {0, 0, 10}, {10, 0, 0});

constexpr float kHair = 1.0f / 1024.0f;
// Tolerances that binary fractions can hit exactly.
constexpr float kFineTolerance = 1.0f / 128.0f;
constexpr float kQuarterTolerance = 0.25f;

struct FloorCase
{
    const char* name;
    Vector3 start;
    Vector3 end;
    float tolerance;
    float expected;
    /// True when the outputs are written: every contact, and one that lands at the very end.
    bool writes;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const FloorCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every sweep is vertical, so a contact leaves straight up at restitution × speed = 5.
// clang-format off
const FloorCase kFloorCases[] = {
    // Face points on the outline count as inside: the contact is at the face, half way.
    {"InsideTheOutline", {2, 1, 3}, {2, 0, 3}, 0.01f, 0.5f, true},
    {"OnTheEdgeFromV0ToV1", {0, 1, 5}, {0, 0, 5}, 0.01f, 0.5f, true},
    {"OnTheLongEdge", {4, 1, 6}, {4, 0, 6}, 0.01f, 0.5f, true},
    {"OnTheEdgeAtZZero", {5, 1, 0}, {5, 0, 0}, 0.01f, 0.5f, true},
    {"AtV1WhereZIsZ1", {0, 1, 10}, {0, 0, 10}, 0.01f, 0.5f, true},
    {"AtV2", {10, 1, 0}, {10, 0, 0}, 0.01f, 0.5f, true},
    // A hair outside, the ball still meets the nearest edge: the fraction is the tolerance.
    {"JustPastTheEdgeFromV0ToV1", {-kHair, 1, 5}, {-kHair, 0, 5}, 0.01f, 0.01f, true},
    {"JustPastTheLongEdge", {4 + kHair, 1, 6}, {4 + kHair, 0, 6}, 0.01f, 0.01f, true},
    {"JustBeforeZZero", {5, 1, -kHair}, {5, 0, -kHair}, 0.01f, 0.01f, true},
    {"JustPastV1", {0, 1, 10 + kHair}, {0, 0, 10 + kHair}, 0.01f, 0.01f, true},
    {"ARadiusFromTheEdge", {-0.5f, 1, 5}, {-0.5f, 0, 5}, 0.01f, 0.01f, true},
    {"OutOfReachOfEveryEdge", {-0.6f, 1, 5}, {-0.6f, 0, 5}, 0.01f, 1.0f, false},
    // Reach is r + tol = 0.75: a distance of exactly 0.75 is not within it.
    {"JustWithinReach", {-0.74f, 1, 5}, {-0.74f, 0, 5}, kQuarterTolerance, kQuarterTolerance,
     true},
    {"ExactlyAtReach", {-0.75f, 1, 5}, {-0.75f, 0, 5}, kQuarterTolerance, 1.0f, false},

    // The approach test, with a tolerance of 1/128 and the contact height at 0.5.
    {"DescendsExactlyTheTolerance", {2, 0.5f + kFineTolerance / 2, 3},
     {2, 0.5f - kFineTolerance / 2, 3}, kFineTolerance, 1.0f, false},
    {"DescendsJustMoreThanTheTolerance", {2, 0.5f + kFineTolerance / 2, 3},
     {2, 0.5f - kFineTolerance / 2 - kHair / 4, 3}, kFineTolerance, 16.0f / 33.0f, true},
    // Starting the tolerance below the contact height still counts, and moves the ball back.
    {"StartsTheToleranceBelow", {2, 0.5f - kFineTolerance, 3}, {2, 0.25f, 3}, kFineTolerance,
     -1.0f / 31.0f, true},
    // Deeper than that, the ball is caught where it is rather than let sink on through the
    // face: over the outline, or sunk into an edge by more than the tolerance.
    {"StartsMoreThanTheToleranceBelow", {2, 0.5f - kFineTolerance - kHair / 4, 3},
     {2, 0.25f, 3}, kFineTolerance, 0.0f, true},
    {"SunkIntoTheEdgeFromV0ToV1", {-0.25f, 0.25f, 5}, {-0.25f, 0.125f, 5}, kFineTolerance, 0.0f,
     true},
    {"SunkBesideTheEdgeWithinTheTolerance", {-0.25f, 0.4375f, 5}, {-0.25f, 0.375f, 5},
     kFineTolerance, 1.0f, false},
    {"BehindTheFace", {2, -kHair, 3}, {2, -0.25f, 3}, kFineTolerance, 1.0f, false},
    {"EndsAtTheContactHeight", {2, 1, 3}, {2, 0.5f, 3}, kFineTolerance, 1.0f, true},
    {"EndsJustAboveTheContactHeight", {2, 1, 3}, {2, 0.5f + kHair / 4, 3}, kFineTolerance, 1.0f,
     false},
    {"Rising", {2, 0.25f, 3}, {2, 1, 3}, kFineTolerance, 1.0f, false},
    {"LevelAtTheContactHeight", {2, 0.5f, 3}, {4, 0.5f, 3}, kFineTolerance, 1.0f, false},
};
// clang-format on

class TriangleFloorContact : public testing::TestWithParam<FloorCase>
{
};

TEST_P(TriangleFloorContact, AnswersAsTheOutlineAndApproachDecide)
{
    const FloorCase& c = GetParam();
    const TriangleShape floor(kFloor, kColour);
    ContactQueryBuilder query(c.start, c.end);
    query.tolerance(c.tolerance);
    // The frame is exactly the world's and every height a binary fraction, so each fraction
    // is one correctly rounded quotient: exact.
    EXPECT_EQ(query.collideWith(floor), c.expected);
    if (c.writes)
    {
        EXPECT_TRUE(sameComponents(query.velocity, {0.0f, 5.0f, 0.0f}));
        EXPECT_TRUE(sameComponents(query.normal, {0.0f, 1.0f, 0.0f}));
    }
    else
    {
        EXPECT_TRUE(query.outputsUntouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, TriangleFloorContact, testing::ValuesIn(kFloorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriangleResponse, ThresholdKeepsAComponentEqualToIt)
{
    const TriangleShape floor(kFloor, kColour);
    // Straight down: the bounce leaves at restitution × speed = 0.5 × 2 = 1 exactly.
    ContactQueryBuilder kept({2, 1, 3}, {2, 0, 3});
    kept.speed(2.0f).restThreshold(1.0f);
    EXPECT_EQ(kept.collideWith(floor), 0.5f);
    EXPECT_TRUE(sameComponents(kept.velocity, {0.0f, 1.0f, 0.0f}));

    ContactQueryBuilder cut({2, 1, 3}, {2, 0, 3});
    cut.speed(2.0f).restThreshold(std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(cut.collideWith(floor), 0.5f);
    EXPECT_TRUE(sameComponents(cut.velocity, {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(sameComponents(cut.normal, {0.0f, 1.0f, 0.0f}));
}

TEST(TriangleResponse, SlopedFaceMirrorsTheFallInItsOwnPlane)
{
    // The plane y + z = 0 with its solid side up and towards +z; normal (0, 1, 1) / √2.
    const TriangleShape ramp(Vector3Triple({0, 0, 0}, {0, -4, 4}, {8, 0, 0}), kColour);
    // The centre is r from the plane at y = r√2 − 0.5 over z = 0.5.
    ContactQueryBuilder query({2, 0.5f, 0.5f}, {2, -0.5f, 0.5f});
    query.speed(5.0f).ballRadius(0.25f);
    EXPECT_NEAR(query.collideWith(ramp), 1.0f - 0.25f * std::sqrt(2.0f), kFractionTolerance);
    // Locally the fall mirrors to (0, √½, √½); friction takes 0.1 × √½ of the part along the
    // slope and restitution halves the bounce. Back in the world: speed × (0, 0.25 − 0.5 ×
    // (1 − 0.1√½), 0.25 + 0.5 × (1 − 0.1√½)).
    const float alongSlope = 0.5f * (1.0f - 0.1f * std::sqrt(0.5f));
    EXPECT_TRUE(nearComponents(query.velocity,
                               {0.0f, 5.0f * (0.25f - alongSlope), 5.0f * (0.25f + alongSlope)},
                               kVelocityTolerance));
    EXPECT_TRUE(nearComponents(query.normal, {0.0f, std::sqrt(0.5f), std::sqrt(0.5f)},
                               kDirectionTolerance));
}

TEST(TriangleSides, ClockwiseTriangleStopsOnlyABallFromBelow)
{
    // Clockwise from above, so the solid side faces down.
    const TriangleShape ceiling(Vector3Triple({0, 0, 0}, {10, 0, 0}, {0, 0, 10}), kColour);
    ContactQueryBuilder fromAbove({2, 1, 2}, {2, 0, 2});
    EXPECT_EQ(fromAbove.collideWith(ceiling), 1.0f);
    EXPECT_TRUE(fromAbove.outputsUntouched());
    ContactQueryBuilder fallingThrough({2, 0.25f, 2}, {2, -1, 2});
    EXPECT_EQ(fallingThrough.collideWith(ceiling), 1.0f);
    EXPECT_TRUE(fallingThrough.outputsUntouched());

    ContactQueryBuilder fromBelow({2, -1, 2}, {2, 0, 2});
    EXPECT_NEAR(fromBelow.collideWith(ceiling), 0.5f, kHalfTurnTolerance);
    EXPECT_TRUE(nearComponents(fromBelow.velocity, {0.0f, -5.0f, 0.0f}, kHalfTurnTolerance));
    EXPECT_TRUE(nearComponents(fromBelow.normal, {0.0f, -1.0f, 0.0f}, kHalfTurnTolerance));
}

// A ball deeper than the tolerance, beside the outline and out of reach of its edges, that
// slides towards the face: caught at once when its centre reaches the face inside the outline
// within this sweep, with the face's bounce; not for where only the sweep's line would take it.
TEST(TriangleSinkingBall, CaughtWhenItsCentreReachesTheFaceInsideTheOutline)
{
    const TriangleShape floor(kFloor, kColour);
    ContactQueryBuilder crossing({-0.5f, 0.0625f, 5}, {1.5f, -0.1875f, 5});
    crossing.tolerance(kFineTolerance);
    EXPECT_EQ(crossing.collideWith(floor), 0.0f);
    EXPECT_TRUE(sameComponents(crossing.normal, {0.0f, 1.0f, 0.0f}));
    EXPECT_GT(crossing.velocity.y, 0.0f);

    ContactQueryBuilder shortOfIt({-0.75f, 0.125f, 5}, {-0.25f, 0.0625f, 5});
    shortOfIt.tolerance(kFineTolerance);
    EXPECT_EQ(shortOfIt.collideWith(floor), 1.0f);
    EXPECT_TRUE(shortOfIt.outputsUntouched());
}

// A ball sunk deeper than the tolerance that slides along the face is left to slide: only a
// sweep that moves towards the face by a ten-thousandth of its length or more is caught. On
// the exact floor, sinking by a hair over 2 units is not, by 3 hairs it is. The wall is a
// course's fence facing -x, whose frame tilts the face by a few millionths: sliding along it,
// the ball seemed to move towards it and was held still for thousands of ticks.
TEST(TriangleSinkingBall, SlidingAlongTheFaceIsNotHeld)
{
    const TriangleShape floor(kFloor, kColour);
    ContactQueryBuilder sliding({2, 0.25f, 3}, {4, 0.25f - kHair / 8, 3});
    sliding.tolerance(kFineTolerance);
    EXPECT_EQ(sliding.collideWith(floor), 1.0f);
    EXPECT_TRUE(sliding.outputsUntouched());

    ContactQueryBuilder sinking({2, 0.25f, 3}, {4, 0.25f - 3 * kHair, 3});
    sinking.tolerance(kFineTolerance);
    EXPECT_EQ(sinking.collideWith(floor), 0.0f);

    const TriangleShape fence(Vector3Triple({7, 2.5f, 10}, {7, 0, -60}, {7, 0, 10}), kColour);
    for (const float along : {-0.05f, 0.05f})
    {
        const Vector3 start(6.81684208f, 0.2f, -26.9974613f);
        ContactQueryBuilder alongTheFence(start, start + Vector3(0, 0, along));
        alongTheFence.ballRadius(0.2f);
        EXPECT_EQ(alongTheFence.collideWith(fence), 1.0f) << "sliding by " << along;
    }
}

// Parallel to the edge in single precision: the sweep sinks by so little that its squared
// length rounds to that of its run along the edge. Such an edge is never tested, so the ball
// slides past it within reach.
TEST(TriangleEdges, EdgeParallelToTheSweepIsSkipped)
{
    const TriangleShape floor(kFloor, kColour);
    const float tolerance = kHair / 4;
    const float sink = kHair / 2;

    ContactQueryBuilder alongTheEdge({2, 0.5f + sink, -0.01f}, {8, 0.5f - sink, -0.01f});
    alongTheEdge.tolerance(tolerance);
    EXPECT_EQ(alongTheEdge.collideWith(floor), 1.0f);
    EXPECT_TRUE(alongTheEdge.outputsUntouched());

    // Turned to close in on the edge, it is tested: the nearest points lie three quarters of
    // the way along, where the ball is within reach.
    ContactQueryBuilder converging({2, 0.5f + sink, -0.03f}, {8, 0.5f - sink, 0.01f});
    converging.tolerance(tolerance);
    EXPECT_EQ(converging.collideWith(floor), tolerance);
}

TEST(TriangleBroadRejection, RejectsOnlyWhenTheSpheresAreApart)
{
    // Centroid at the origin and bounding radius 6, both exact.
    const TriangleShape floor(Vector3Triple({-3, 0, -3}, {0, 0, 6}, {3, 0, -3}), kColour);
    ASSERT_EQ(floor.boundingRadius, 6.0f);
    // The caller's sphere is taken as given: 10 from the centroid, with radius 4 it just
    // touches the triangle's and the sweep straight down onto the face goes on to land.
    for (const auto& [sweepRadius, expected] : {std::pair{4.0f, 0.5f}, std::pair{3.999f, 1.0f}})
    {
        SCOPED_TRACE(sweepRadius);
        ContactQueryBuilder query({0, 1, 0}, {0, 0, 0});
        query.boundingSphere({0.0f, 0.0f, 10.0f}, sweepRadius);
        EXPECT_EQ(query.collideWith(floor), expected);
    }
}

} // namespace
