// HoleShape: when the cup catches the ball, how it steers it in, and how it holds it after.
#include "course/HoleShape.h"

#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/ContactQueryBuilder.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MatrixAssertions.h"
#include "tests/support/VectorAssertions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{

constexpr float kFractionTolerance = 1e-5f;
constexpr float kVelocityTolerance = 1e-5f;

// The flat course with a ball of radius 0.05, the radius the queries below give, so that the
// held ball's lowered disk comes out as the cup's test expects.
const char* const kSmallBallConfig = "0.01 9.8 0.3 0.4\n"
                                     "45 1 0.1 1000 8 4\n"
                                     "0 3 23\n"
                                     "0.05\n"
                                     "0 0.05 15\n"
                                     "0.2 0 0 0\n"
                                     "0.05 0.5 30 400\n";

// The cup at the origin with radius 0.2; ball radius 0.05, tolerance 0.01, threshold 0.44.
constexpr float kCupRadius = 0.2f;
constexpr float kBallRadius = 0.05f;
constexpr float kTolerance = 0.01f;
constexpr float kRestThreshold = 0.44f;

struct CaptureCase
{
    const char* name;
    Vector3 start;
    Vector3 end;
    Vector3 sweepCentre;
    float sweepRadius;
    float speed;
    bool holed;
    float expected;
    /// What the cup writes, kNone when it must write nothing; a 0 here is exact (no sideways
    /// offset to steer away, or the ball held).
    Vector3 velocity;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const CaptureCase& c, std::ostream* out)
{
    *out << c.name;
}

const Vector3 kNone = kUntouchedVelocity;

// clang-format off
// Each row: start, end, sweep centre, sweep radius, speed, holed, fraction, velocity.
const CaptureCase kCaptureCases[] = {
    // The ball's bottom reaches the cup half way; it keeps falling at 0.5 and is sent to the
    // centre at 2 × (0.44 + 0.5) = 1.88.
    {"DropsInOffCentre", {0.1f, 0.06f, 0}, {0.1f, 0.04f, 0}, {0.1f, 0.05f, 0}, 0.06f, 0.5f,
     false, 0.5f, {-1.88f, -0.5f, 0}},
    // Once holed the disk lies 0.075 lower, and this sweep ends far above it.
    {"SameDropOnceHoled", {0.1f, 0.06f, 0}, {0.1f, 0.04f, 0}, {0.1f, 0.05f, 0}, 0.06f, 0.5f,
     true, 1.0f, kNone},
    {"DescendsLessThanTheTolerance", {0, 0.055f, 0}, {0, 0.05f, 0}, {0, 0.0525f, 0}, 0.0525f,
     0.125f, false, 1.0f, kNone},
    // 0.03125 and the tolerance are both multiples of 2^-30, so this descent is exactly -tol.
    {"DescendsExactlyTheTolerance", {0.1f, 0.03125f, 0}, {0.1f, 0.03125f - kTolerance, 0},
     {0.1f, 0.02625f, 0}, 0.055f, 0.25f, false, 1.0f, kNone},
    // Ending exactly a radius above the cup touches at the very end: written, yet 1.0.
    {"EndsARadiusAbove", {0.1f, 0.07f, 0}, {0.1f, 0.05f, 0}, {0.1f, 0.06f, 0}, 0.06f, 0.5f,
     false, 1.0f, {-1.88f, -0.5f, 0}},
    // Starting exactly at the cup's height still counts; the contact lies far behind.
    {"StartsAtTheCupHeight", {0.1f, 0, 0}, {0.1f, -0.02f, 0}, {0.1f, -0.01f, 0}, 0.06f, 0.5f,
     false, -2.5f, {-1.88f, -0.5f, 0}},
    {"StartsBelowTheCup", {0.1f, -0.001f, 0}, {0.1f, -0.03f, 0}, {0.1f, -0.0155f, 0}, 0.0645f,
     0.725f, false, 1.0f, kNone},
    {"EndsMoreThanARadiusAbove", {0.1f, 0.1f, 0}, {0.1f, 0.06f, 0}, {0.1f, 0.08f, 0}, 0.07f,
     1.0f, false, 1.0f, kNone},
    {"OnTheRim", {0.2f, 0.06f, 0}, {0.2f, 0.04f, 0}, {0.2f, 0.05f, 0}, 0.06f, 0.5f,
     false, 0.5f, {-1.88f, -0.5f, 0}},
    {"JustBeyondTheRim", {0.2001f, 0.06f, 0}, {0.2001f, 0.04f, 0}, {0.2001f, 0.05f, 0}, 0.06f,
     0.5f, false, 1.0f, kNone},
    // Straight down the middle: nothing to steer towards.
    {"AtTheCentre", {0, 0.06f, 0}, {0, 0.04f, 0}, {0, 0.05f, 0}, 0.06f, 0.5f,
     false, 0.5f, {0, -0.5f, 0}},
    // The steer points from the contact point (0.06, 0.08) to the centre, with length 1.88.
    {"SteersAlongTheDiagonal", {0.06f, 0.06f, 0.08f}, {0.06f, 0.04f, 0.08f},
     {0.06f, 0.05f, 0.08f}, 0.06f, 0.5f, false, 0.5f, {-1.128f, -0.5f, -1.504f}},
    // Starting within a radius above the cup, the contact lies behind the start. Falling at
    // 1, it is steered in at 2 × (0.44 + 1) = 2.88.
    {"StartsWithinARadiusAbove", {0.1f, 0.04f, 0}, {0.1f, 0, 0}, {0.1f, 0.02f, 0}, 0.07f, 1.0f,
     false, -0.25f, {-2.88f, -1.0f, 0}},
    // No speed limit: ten units in one sweep still drop in.
    {"FastOverTheCup", {-4.9f, 0.06f, 0}, {5.1f, 0.04f, 0}, {0.1f, 0.05f, 0}, 5.05f, 250.0f,
     false, 0.5f, {-1.88f, -0.5f, 0}},
    // Held: the lowered disk at -0.075 stops the ball a radius above it.
    {"HoledBallStopsOnTheLoweredDisk", {0.1f, -0.02f, 0}, {0.1f, -0.04f, 0}, {0.1f, -0.03f, 0},
     0.06f, 0.5f, true, 0.25f, {0, 0, 0}},
    {"HoledBallOutsideTheCupFallsOn", {0.25f, -0.02f, 0}, {0.25f, -0.04f, 0},
     {0.25f, -0.03f, 0}, 0.06f, 0.5f, true, 1.0f, kNone},
    // The caller's bounding sphere, 0.05 + 0.2 = 0.25 from the centre, just reaches the cup.
    {"SpheresJustTouching", {0.1f, 0.06f, 0}, {0.1f, 0.04f, 0}, {0.25f, 0, 0}, 0.05f, 0.5f,
     false, 0.5f, {-1.88f, -0.5f, 0}},
    {"SpheresApart", {0.1f, 0.06f, 0}, {0.1f, 0.04f, 0}, {0.2501f, 0, 0}, 0.05f, 0.5f,
     false, 1.0f, kNone},
};
// clang-format on

/// A query of the ball the cup expects, frictionless and fully elastic as the cup's surface is.
ContactQueryBuilder cupQuery(Vector3 start, Vector3 end, Vector3 sweepCentre, float sweepRadius,
                             float speed)
{
    ContactQueryBuilder query(start, end);
    query.speed(speed)
        .ballRadius(kBallRadius)
        .tolerance(kTolerance)
        .restThreshold(kRestThreshold)
        .friction(0.0f)
        .restitution(1.0f)
        .boundingSphere(sweepCentre, sweepRadius);
    return query;
}

/// A game whose state and ball the cup consults; the cup under test is made by each test.
class HoleTest : public GameFixture
{
protected:
    HoleTest()
        : GameFixture(kSmallBallConfig, kFlatLevel)
    {
    }
    void SetUp() override { game_ = &currentGame(); }

    Game* game_ = nullptr;
    const HoleShape cup_{kCupRadius, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)};
};

bool writesNothing(const CaptureCase& c)
{
    return c.velocity.x == kNone.x && c.velocity.y == kNone.y && c.velocity.z == kNone.z;
}

class HoleCapture : public HoleTest, public testing::WithParamInterface<CaptureCase>
{
};

TEST_P(HoleCapture, CatchesOnlyABallDescendingOntoTheDisk)
{
    const CaptureCase& c = GetParam();
    if (c.holed)
    {
        game_->state = GameState::Holed;
    }
    ContactQueryBuilder query = cupQuery(c.start, c.end, c.sweepCentre, c.sweepRadius, c.speed);
    const float fraction = query.collideWith(cup_);
    if (c.expected == 1.0f)
    {
        EXPECT_EQ(fraction, 1.0f);
    }
    else
    {
        EXPECT_NEAR(fraction, c.expected, kFractionTolerance);
    }
    if (writesNothing(c))
    {
        EXPECT_TRUE(query.outputsUntouched());
        return;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        SCOPED_TRACE(axis);
        if (c.velocity[axis] == 0.0f)
        {
            EXPECT_EQ(query.velocity[axis], 0.0f);
        }
        else
        {
            EXPECT_NEAR(query.velocity[axis], c.velocity[axis], kVelocityTolerance);
        }
    }
    EXPECT_TRUE(sameComponents(query.normal, {0.0f, 1.0f, 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(Sweeps, HoleCapture, testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.name); });

using HoleShapeTest = HoleTest;

TEST_F(HoleShapeTest, IgnoresTheSurfaceCoefficients)
{
    const Vector3 start(0.1f, 0.06f, 0.0f);
    const Vector3 end(0.1f, 0.04f, 0.0f);
    const Vector3 centre(0.1f, 0.05f, 0.0f);
    ContactQueryBuilder plain = cupQuery(start, end, centre, 0.06f, 0.5f);
    ContactQueryBuilder damped = cupQuery(start, end, centre, 0.06f, 0.5f);
    damped.friction(0.9f).restitution(0.1f);
    EXPECT_EQ(damped.collideWith(cup_), plain.collideWith(cup_));
    EXPECT_TRUE(sameComponents(damped.velocity, plain.velocity));
    EXPECT_EQ(damped.normal.y, plain.normal.y);
}

TEST_F(HoleShapeTest, CloneIsTheSameCupElsewhereInMemory)
{
    const HoleShape source(0.3f, Vector3(1.0f, 2.0f, 3.0f), Vector3(0.1f, 0.2f, 0.4f));
    const std::unique_ptr<Shape> copy = source.clone();
    const auto* const clone = dynamic_cast<const HoleShape*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &source);
    EXPECT_EQ(clone->radius, 0.3f);
    EXPECT_TRUE(sameComponents(clone->position, {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(sameComponents(clone->colour, {0.1f, 0.2f, 0.4f}));

    // Both catch the same drop 0.25 from their centre.
    const Shape* const cups[] = {&source, copy.get()};
    for (const Shape* cup : cups)
    {
        ContactQueryBuilder query =
            cupQuery({1.25f, 2.06f, 3.0f}, {1.25f, 2.04f, 3.0f}, {1.25f, 2.05f, 3.0f}, 0.06f, 0.5f);
        EXPECT_NEAR(query.collideWith(*cup), 0.5f, kFractionTolerance);
        EXPECT_NEAR(query.velocity.x, -1.88f, kVelocityTolerance);
    }
}

TEST(HoleDraw, LeavesTheModelviewAsItWas)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, -2.0f, 3.0f);
    glRotatef(30.0f, 0.0f, 1.0f, 1.0f);
    const Matrix4 before = readGlMatrix();

    const HoleShape cup(0.5f, Vector3(4.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 0.0f));
    cup.draw();

    EXPECT_TRUE(sameEntries(readGlMatrix(), before));
    glLoadIdentity();
}

} // namespace
