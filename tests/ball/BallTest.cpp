// Ball: its sweep, its move, and the rolling it takes from each contact.
#include "ball/Ball.h"

#include "tests/support/MatrixAssertions.h"
#include "tests/support/TestCourse.h"
#include "tests/support/VectorAssertions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace
{

// Matrices read back from GL after a few float rotations.
constexpr float kMatrixTolerance = 1e-6f;

/// The identity turned by glRotatef(first), then by glRotatef(second) when given.
Matrix4 rotation(float angle, Vector3 axis, float secondAngle = 0.0f, Vector3 secondAxis = {})
{
    glPushMatrix();
    glLoadIdentity();
    glRotatef(angle, axis.x, axis.y, axis.z);
    if (secondAngle != 0.0f)
    {
        glRotatef(secondAngle, secondAxis.x, secondAxis.y, secondAxis.z);
    }
    const Matrix4 matrix = readGlMatrix();
    glPopMatrix();
    return matrix;
}

/// A ball of radius 0.5 at rest, built in an empty folder, so ball.bmp is missing.
class BallTest : public testing::Test
{
protected:
    BallTest()
    {
        testing::internal::CaptureStderr();
        ball = std::make_unique<Ball>(Vector3(1.0f, 0.5f, -2.0f), 0.5f, Vector3(0, 0, 0),
                                      Vector3(1, 1, 1));
        constructionMessages = testing::internal::GetCapturedStderr();
    }

    TestCourse course;
    std::unique_ptr<Ball> ball;
    std::string constructionMessages;
};

TEST_F(BallTest, MissingImageGivesAPlainBallAndOneLine)
{
    EXPECT_EQ(ball->texture, 0u);
    EXPECT_NE(ball->displayList, 0u);
    EXPECT_EQ(constructionMessages, std::string("brimlow-golf: ball.bmp: cannot open: ") +
                                        std::strerror(ENOENT) +
                                        "; the ball is drawn plain white\n");
}

TEST_F(BallTest, SweepOfABallAtRestHasEqualEnds)
{
    const Segment sweep = ball->sweep(0.04f);
    EXPECT_TRUE(sameComponents(sweep.start, Vector3(1.0f, 0.5f, -2.0f)));
    EXPECT_TRUE(sameComponents(sweep.end, sweep.start));
}

TEST_F(BallTest, AdvancePutsTheCentreExactlyAtTheSweepsEnd)
{
    ball->velocity = Vector3(1.3f, -0.7f, 2.1f);
    const float dt = 0.037f;
    const Segment sweep = ball->sweep(dt);
    ball->advance(dt);
    EXPECT_TRUE(sameComponents(ball->position(), sweep.end));
    EXPECT_NE(sweep.end.x, sweep.start.x);
}

TEST_F(BallTest, DoesNotTurnBeforeItsFirstContact)
{
    ball->velocity = Vector3(3.0f, 1.0f, -2.0f);
    ball->advance(0.04f);
    ball->advance(0.5f);
    EXPECT_TRUE(sameEntries(ball->orientation, Matrix4{}));
    EXPECT_TRUE(sameComponents(ball->rollAxis, Vector3(0, 0, 1)));
    EXPECT_EQ(ball->rollRate, 0.0f);
}

struct ContactCase
{
    const char* name;
    Vector3 oldVelocity;
    Vector3 normal;
    Vector3 newVelocity;
    Vector3 axis;
    float rate; // degrees per second, for radius 0.5
};

const ContactCase kContactCases[] = {
    // Along the plane (2, 0, 0): 2 × 90 / 0.5 degrees per second about N × T.
    {"RollsAlongTheFloor", {2, -1, 0}, {0, 1, 0}, {1.5f, 0.3f, 0}, {0, 0, -1}, 360.0f},
    // N first: T × N would turn the other way.
    {"GlancesOffAWall", {-4, 0, 3}, {1, 0, 0}, {1.6f, 0, 3}, {0, -1, 0}, 540.0f},
    {"DropsStraightDown", {0, -3, 0}, {0, 1, 0}, {0, 1.2f, 0}, {0, 1, 0}, 0.0f},
    {"TouchesAtRest", {0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 1, 0}, 0.0f},
    {"TakesAZeroVelocity", {2, -1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, -1}, 360.0f},
};

TEST_F(BallTest, ContactSetsTheRollingFromTheOldVelocityAndTakesTheNewOne)
{
    for (const ContactCase& c : kContactCases)
    {
        SCOPED_TRACE(c.name);
        ball->velocity = c.oldVelocity;
        ball->applyContact(c.newVelocity, c.normal);
        EXPECT_TRUE(sameComponents(ball->rollAxis, c.axis));
        EXPECT_EQ(ball->rollRate, c.rate);
        EXPECT_TRUE(sameComponents(ball->velocity, c.newVelocity));
        EXPECT_EQ(ball->speed(), c.newVelocity.length());
    }
}

TEST_F(BallTest, RollingTurnsTheOrientationAndKeepsTheView)
{
    ball->velocity = Vector3(2.0f, -1.0f, 0.0f);
    ball->applyContact(Vector3(2.0f, 0.0f, 0.0f), Vector3(0, 1, 0));

    // The camera's view is on the stack while the ball rolls; it must come back untouched.
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    const Matrix4 view = readGlMatrix();
    ball->advance(0.04f);
    EXPECT_TRUE(sameEntries(readGlMatrix(), view));
    glLoadIdentity();

    // 360 degrees per second for 0.04 s.
    EXPECT_TRUE(nearEntries(ball->orientation, rotation(14.4f, {0, 0, -1}), kMatrixTolerance));
}

TEST_F(BallTest, EachRollIsMultipliedOnTheRight)
{
    ball->velocity = Vector3(2.0f, -1.0f, 0.0f);
    ball->applyContact(Vector3(-4.0f, 0.0f, 3.0f), Vector3(0, 1, 0));
    ball->advance(0.04f);
    // 540 degrees per second about (0, -1, 0) for 0.02 s.
    ball->applyContact(Vector3(0.0f, 0.0f, 0.0f), Vector3(1, 0, 0));
    ball->advance(0.02f);

    EXPECT_TRUE(nearEntries(ball->orientation, rotation(14.4f, {0, 0, -1}, 10.8f, {0, -1, 0}),
                            kMatrixTolerance));
}

} // namespace
