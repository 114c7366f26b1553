// Surface: copies own their own shape, and a contact query carries the surface's coefficients.
#include "course/Surface.h"

#include "course/TriangleShape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/ContactQueryBuilder.h"
#include "tests/support/ContactQueryValues.h"
#include "tests/support/TestCourse.h"
#include "tests/support/VectorAssertions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

/// A shape that counts how many of its kind are alive, records what reaches it and answers
/// every query with a fixed fraction, writing nothing.
class RecordingShape : public Shape
{
public:
    explicit RecordingShape(float fraction)
        : Shape(Vector3(0.1f, 0.2f, 0.3f))
        , answer(fraction)
    {
        ++live;
    }
    RecordingShape(const RecordingShape& other)
        : Shape(other)
        , answer(other.answer)
    {
        ++live;
    }
    RecordingShape& operator=(const RecordingShape&) = delete;
    ~RecordingShape() override { --live; }

    void draw() const override { lastDrawn = this; }
    float collide(const ContactQuery& query) const override
    {
        lastCollided = this;
        received = ContactQueryValues::of(query);
        return answer;
    }
    std::unique_ptr<Shape> clone() const override
    {
        return std::make_unique<RecordingShape>(*this);
    }

    float answer;

    inline static int live = 0;
    inline static const Shape* lastDrawn = nullptr;
    inline static const Shape* lastCollided = nullptr;
    inline static ContactQueryValues received;
};

Surface recordingSurface(float fraction, float friction, float restitution)
{
    return Surface(std::make_unique<RecordingShape>(fraction), friction, restitution);
}

/// Asks `surface` about a sweep that matters to no RecordingShape.
float askAnything(const Surface& surface, Vector3& outVelocity, Vector3& outNormal)
{
    const Segment sweep{Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)};
    return surface.collide(sweep, 25.0f, 0.5f, 0.01f, 0.05f, Vector3(0.0f, 0.5f, 0.0f), 1.0f,
                           outVelocity, outNormal);
}

class SurfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RecordingShape::live = 0;
        RecordingShape::lastDrawn = nullptr;
        RecordingShape::lastCollided = nullptr;
        RecordingShape::received = {};
    }
    // Every test ends with all its surfaces gone, so any shape still alive was leaked. A game
    // a test built goes first, however the test ended, since its surfaces count too.
    void TearDown() override
    {
        discardGame();
        EXPECT_EQ(RecordingShape::live, 0);
    }
};

using SurfaceCopy = SurfaceTest;
using SurfaceCollide = SurfaceTest;

TEST_F(SurfaceCopy, CopyUsesItsOwnCloneAfterTheSourceIsGone)
{
    std::optional<Surface> source = recordingSurface(0.25f, 0.3f, 0.6f);
    const Surface copy(*source);
    EXPECT_EQ(RecordingShape::live, 2);
    EXPECT_NE(copy.shape.get(), source->shape.get());
    source.reset();
    ASSERT_EQ(RecordingShape::live, 1);

    copy.draw();
    EXPECT_EQ(RecordingShape::lastDrawn, copy.shape.get());
    Vector3 velocity;
    Vector3 normal;
    EXPECT_EQ(askAnything(copy, velocity, normal), 0.25f);
    EXPECT_EQ(RecordingShape::lastCollided, copy.shape.get());
    EXPECT_EQ(copy.friction, 0.3f);
    EXPECT_EQ(copy.restitution, 0.6f);
}

// A copied triangle must stand on its own: the copy must still draw and answer contacts once
// the source is gone.
TEST_F(SurfaceCopy, CopiedTriangleOutlivesItsSource)
{
    const Vector3Triple floor(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f),
                              Vector3(10.0f, 0.0f, 0.0f));
    auto source = std::make_optional<Surface>(
        std::make_unique<TriangleShape>(floor, Vector3(0.5f, 0.5f, 0.5f)), 0.1f, 0.5f);
    const Surface copy(*source);
    EXPECT_NE(copy.shape.get(), source->shape.get());
    source.reset();

    copy.draw();

    // Straight down onto the face: the contact height 0.5 is passed half way.
    const Segment sweep{Vector3(2.0f, 1.0f, 2.0f), Vector3(2.0f, 0.0f, 2.0f)};
    Vector3 velocity(9.0f, 9.0f, 9.0f);
    Vector3 normal(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(copy.collide(sweep, 25.0f, 0.5f, 0.01f, 0.05f, Vector3(2.0f, 0.5f, 2.0f), 1.0f,
                           velocity, normal),
              0.5f);
    EXPECT_EQ(normal.y, 1.0f);
}

TEST_F(SurfaceCopy, AssignmentClonesTheSourceAndFreesTheOldShape)
{
    const Surface source = recordingSurface(0.25f, 0.3f, 0.6f);
    Surface target = recordingSurface(0.75f, 0.8f, 0.9f);
    const Shape* const oldShape = target.shape.get();
    ASSERT_EQ(RecordingShape::live, 2);

    target = source;
    EXPECT_EQ(RecordingShape::live, 2);
    EXPECT_NE(target.shape.get(), source.shape.get());
    EXPECT_NE(target.shape.get(), oldShape);
    EXPECT_EQ(target.friction, 0.3f);
    EXPECT_EQ(target.restitution, 0.6f);
    Vector3 velocity;
    Vector3 normal;
    EXPECT_EQ(askAnything(target, velocity, normal), 0.25f);
    EXPECT_EQ(RecordingShape::lastCollided, target.shape.get());

    // Assigning a surface to itself keeps its one shape.
    const Surface& same = target;
    target = same;
    EXPECT_EQ(RecordingShape::live, 2);
    EXPECT_EQ(askAnything(target, velocity, normal), 0.25f);
}

TEST_F(SurfaceCollide, PassesTheCallerValuesWithItsCoefficientsBetween)
{
    const Surface surface = recordingSurface(0.5f, 0.3f, 0.4f);
    const Segment sweep{Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 5.0f, 6.0f)};
    Vector3 velocity;
    Vector3 normal;
    surface.collide(sweep, 7.0f, 0.25f, 0.01f, 0.44f, Vector3(2.5f, 3.5f, 4.5f), 2.85f, velocity,
                    normal);

    const ContactQueryValues& got = RecordingShape::received;
    EXPECT_TRUE(sameComponents(got.sweep.start, {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(sameComponents(got.sweep.end, {4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(got.speed, 7.0f);
    EXPECT_EQ(got.ballRadius, 0.25f);
    EXPECT_EQ(got.tolerance, 0.01f);
    EXPECT_EQ(got.restThreshold, 0.44f);
    EXPECT_EQ(got.friction, 0.3f);
    EXPECT_EQ(got.restitution, 0.4f);
    EXPECT_TRUE(sameComponents(got.sweepCentre, {2.5f, 3.5f, 4.5f}));
    EXPECT_EQ(got.sweepRadius, 2.85f);
    // The shape writes straight into the caller's vectors, not into copies.
    EXPECT_EQ(got.outVelocity, &velocity);
    EXPECT_EQ(got.outNormal, &normal);
}

TEST_F(SurfaceCollide, ReturnsTheShapeFractionUnchangedAndWritesNothing)
{
    // 1.0 is no contact; the others are contacts, before, at and after the start.
    for (const float fraction : {1.0f, 0.0f, 0.375f, -0.25f})
    {
        SCOPED_TRACE(fraction);
        const Surface surface = recordingSurface(fraction, 0.3f, 0.4f);
        Vector3 velocity = kUntouchedVelocity;
        Vector3 normal = kUntouchedNormal;
        EXPECT_EQ(askAnything(surface, velocity, normal), fraction);
        EXPECT_TRUE(sameComponents(velocity, kUntouchedVelocity));
        EXPECT_TRUE(sameComponents(normal, kUntouchedNormal));
    }
}

TEST_F(SurfaceCollide, GameSurfacesPassTheirConfiguredCoefficients)
{
    TestCourse course;
    Game& game = currentGame();
    ASSERT_TRUE(game.cup.has_value());
    ASSERT_FALSE(game.courseSurfaces.empty());
    // Keep each surface's coefficients and look at what reaches the shape behind it.
    game.cup->shape = std::make_unique<RecordingShape>(0.5f);
    game.courseSurfaces.front().shape = std::make_unique<RecordingShape>(0.5f);
    Vector3 velocity;
    Vector3 normal;

    askAnything(*game.cup, velocity, normal);
    EXPECT_EQ(RecordingShape::received.friction, 0.0f);
    EXPECT_EQ(RecordingShape::received.restitution, 1.0f);

    // The flat course's config gives friction 0.3 and restitution 0.4.
    askAnything(game.courseSurfaces.front(), velocity, normal);
    EXPECT_EQ(RecordingShape::received.friction, 0.3f);
    EXPECT_EQ(RecordingShape::received.restitution, 0.4f);
}

} // namespace
