// Whole strokes through the real game, club, cup and course: a putt, a holed ball, a wall.
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"
#include "view/Camera.h"
#include "view/Club.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr float kDt = 0.04f;
// More steps than any of these strokes needs to finish; a stroke that runs out has gone wrong.
constexpr int kMaxSteps = 1000;
// Positions built from a handful of float sweeps.
constexpr float kTolerance = 1e-5f;
constexpr float kBallRadius = 0.25f;
// How far a putt along -x may drift in z: the club's aim is a float, off -x by a hair.
constexpr float kLineTolerance = 0.01f;
// Degrees per radian as the club converts the camera's heading.
constexpr float kDegreesPerRadian = 180.0f / 3.1415926f;

float horizontalSpeed(Vector3 velocity)
{
    return std::hypot(velocity.x, velocity.z);
}

/// Strokes on the course the test writes before it builds the game.
class GameStroke : public GameFixture
{
protected:
    /// Turns the club from its first aim (straight down the course, towards -z) to aim along
    /// -x, pulls it back by `backswing` degrees and swings it through.
    void swingTowardsMinusX(float backswing)
    {
        currentGame().turnClub(90.0f);
        swing(backswing);
    }
};

TEST_F(GameStroke, APuttRollsSlowsAndComesToRestReadyForTheNextStroke)
{
    // Elevation 0: the ball leaves along the grass.
    course.write("config.txt", configWith({{24, 0.0f}}));
    Game& game = currentGame();

    swingTowardsMinusX(10.0f);
    ASSERT_TRUE(game.isMoving());
    EXPECT_NEAR(currentBall().velocity.x, -5.0f, kTolerance);

    float lastSpeed = horizontalSpeed(currentBall().velocity);
    int steps = 0;
    while (game.isMoving() && steps < kMaxSteps)
    {
        game.step(kDt);
        ++steps;
        SCOPED_TRACE(steps);
        EXPECT_NEAR(currentBall().position().y, kBallRadius, 0.01f) << "left the grass";
        const float speed = horizontalSpeed(currentBall().velocity);
        EXPECT_LE(speed, lastSpeed);
        lastSpeed = speed;
    }

    ASSERT_TRUE(game.isAiming()) << "still rolling after " << steps << " steps";
    EXPECT_GT(steps, 10);
    EXPECT_EQ(currentBall().speed(), 0.0f);
    EXPECT_LT(currentBall().position().x, -1.0f);
    EXPECT_NEAR(currentBall().position().z, 15.0f, kLineTolerance);
    // The club stands again, aimed straight away from the camera that trailed the ball.
    EXPECT_EQ(currentClub().backswing, 0.0f);
    EXPECT_NEAR(currentClub().aim, 90.0f - currentCamera().yaw() * kDegreesPerRadian, 1e-4f);
    EXPECT_GT(std::fabs(currentClub().aim - 90.0f), 1.0f) << "the camera never turned";

    swing(5.0f);
    EXPECT_TRUE(game.isMoving());
}

struct HoledCase
{
    const char* name;
    float tolerance;
};

const HoledCase kHoledCases[] = {
    {"NormalTolerance", 0.01f},
    // Larger than the 9.8 × 0.04² a resting ball would fall in one step: gravity on it would
    // drop it out of the cup for good.
    {"ToleranceAboveOneStepsFall", 0.05f},
};

void PrintTo(const HoledCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameStrokeHoled : public GameStroke, public testing::WithParamInterface<HoledCase>
{
};

TEST_P(GameStrokeHoled, ABallDroppedOverTheCupSinksAndStaysForGood)
{
    course.write("config.txt", configWith({{1, GetParam().tolerance}}));
    Game& game = currentGame();
    // Over the cup's centre at (0, 0, -10).
    currentBall().body.setPosition(Vector3(0.0f, 1.0f, -10.0f));
    currentBall().velocity = Vector3(0.0f, -1.0f, 0.0f);
    game.state = GameState::Moving;

    int steps = 0;
    while (!game.isHoled() && steps < kMaxSteps)
    {
        game.step(kDt);
        ++steps;
    }
    ASSERT_TRUE(game.isHoled());
    const Vector3 target = currentCamera().target;

    while (currentBall().speed() != 0.0f && steps < kMaxSteps)
    {
        game.step(kDt);
        ++steps;
    }
    ASSERT_EQ(currentBall().speed(), 0.0f) << "never stopped; y = " << currentBall().position().y;
    // Through the grass at y = 0 to half a radius below the cup's height.
    const Vector3 rest = currentBall().position();
    EXPECT_NEAR(rest.y, -0.5f * kBallRadius, kTolerance);
    EXPECT_EQ(rest.x, 0.0f);
    EXPECT_EQ(rest.z, -10.0f);

    for (int call = 0; call < 50; ++call)
    {
        game.step(kDt);
        EXPECT_EQ(currentBall().speed(), 0.0f);
    }
    EXPECT_TRUE(game.isHoled());
    EXPECT_EQ(currentBall().position().y, rest.y);
    // The camera stopped following when the cup caught the ball.
    EXPECT_TRUE(sameComponents(currentCamera().target, target));
}

INSTANTIATE_TEST_SUITE_P(Tolerances, GameStrokeHoled, testing::ValuesIn(kHoledCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flat square with a wall across it at x = -5, its face towards +x.
const char* const kWallLevel = "8\n"
                               "-20 0 -20\n"
                               "20 0 -20\n"
                               "20 0 20\n"
                               "-20 0 20\n"
                               "-5 0 -20\n"
                               "-5 0 20\n"
                               "-5 10 20\n"
                               "-5 10 -20\n"
                               "4\n"
                               "0 3 2 0 -1 0\n"
                               "0 2 1 0 -1 0\n"
                               "4 6 5 1 1 1\n"
                               "4 7 6 1 1 1\n";

TEST_F(GameStroke, ABallDrivenAtAWallBouncesBack)
{
    course.write("config.txt", configWith({{24, 0.0f}}));
    course.write("level.txt", kWallLevel);
    Game& game = currentGame();
    ASSERT_EQ(game.courseSurfaces.size(), 4u);

    swingTowardsMinusX(20.0f);
    ASSERT_TRUE(game.isMoving());

    float leftmost = currentBall().position().x;
    bool bounced = false;
    int steps = 0;
    while (game.isMoving() && steps < kMaxSteps)
    {
        const float before = currentBall().velocity.x;
        game.step(kDt);
        ++steps;
        leftmost = std::min(leftmost, currentBall().position().x);
        if (before < 0.0f && currentBall().velocity.x > 0.0f)
        {
            bounced = true;
        }
    }

    EXPECT_TRUE(bounced);
    // The ball's surface reaches the wall, its centre stays a radius (less the slack) off it.
    EXPECT_GE(leftmost, -5.0f + kBallRadius - 0.011f);
    EXPECT_LT(leftmost, -5.0f + kBallRadius + 0.1f);
    EXPECT_GT(currentBall().position().x, leftmost + 0.5f);
    EXPECT_TRUE(game.isAiming());
}

} // namespace
