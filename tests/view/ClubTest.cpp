// The club: aim and backswing arithmetic, the aim taken from the camera, the swing's ticks and
// launch, and where draw puts the head.
#include "view/Club.h"

#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/Extent.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MatrixAssertions.h"
#include "tests/support/VectorAssertions.h"
#include "view/Camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// A ball of radius 1 resting at (0, 1, 0) on the flat square, a club of scale 0.1 and power
// 0.5, launches at 30 degrees, the eye behind the ball along +z.
const char* const kClubConfig = "0.01 9.8 0.3 0.4\n"
                                "45 1 0.1 1000 8 4\n"
                                "0 3 10\n"
                                "1\n"
                                "0 1 0\n"
                                "0.5 0 0 -10\n"
                                "0.1 0.5 30 400\n";
constexpr float kPower = 0.5f;
constexpr float kDegreeTolerance = 1e-3f;
constexpr float kAngleTolerance = 1e-5f;
constexpr float kSpeedTolerance = 1e-4f;
constexpr float kPositionTolerance = 1e-4f;

} // namespace

/// A game built from kClubConfig, with a host that keeps the armed swing tick for the test.
class ClubGame : public GameFixture
{
protected:
    ClubGame()
        : GameFixture(kClubConfig, kFlatLevel)
        , game(currentGame())
        , club(currentClub())
    {
    }

    /// Heading of the ball's horizontal velocity, radians from +x towards +z.
    static float launchHeading()
    {
        const Vector3 v = currentBall().velocity;
        return static_cast<float>(std::atan2(v.z, v.x));
    }

    Game& game;
    Club& club;
};

struct TurnCase
{
    float start, delta, expected;
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.start << " + " << c.delta;
}

const TurnCase kTurnCases[] = {
    {350.0f, 30.0f, 20.0f},
    {10.0f, -30.0f, 340.0f},
    {0.0f, 360.0f, 0.0f},
    // -360 is below 0 and 360 is added once.
    {0.0f, -360.0f, 0.0f},
    {359.0f, 1.0f, 0.0f},
};

class TurnTest : public ClubGame, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(TurnTest, WrapsTheAimOnceIntoAFullTurn)
{
    const TurnCase& c = GetParam();
    club.aim = c.start;
    club.turn(c.delta);
    EXPECT_EQ(club.aim, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnTest, testing::ValuesIn(kTurnCases));

struct PullBackCase
{
    float start, delta, expected;
    bool pulled;
};

void PrintTo(const PullBackCase& c, std::ostream* out)
{
    *out << c.start << " + " << c.delta;
}

const PullBackCase kPullBackCases[] = {
    {0.0f, 50.0f, 45.0f, true},
    {2.5f, -2.5f, 0.0f, false},
    {5.0f, -10.0f, 0.0f, false},
    {45.0f, -2.5f, 42.5f, true},
};

class PullBackTest : public ClubGame, public testing::WithParamInterface<PullBackCase>
{
};

TEST_P(PullBackTest, ClampsToFortyFiveAndTellsWhetherStillPulled)
{
    const PullBackCase& c = GetParam();
    club.backswing = c.start;
    EXPECT_EQ(club.pullBack(c.delta), c.pulled);
    EXPECT_EQ(club.backswing, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PullBackTest, testing::ValuesIn(kPullBackCases));

struct ResetCase
{
    float yaw, aim;
};

void PrintTo(const ResetCase& c, std::ostream* out)
{
    *out << "yaw " << c.yaw;
}

const ResetCase kResetCases[] = {
    {0.0f, 90.0f},
    {1.5707963f, 0.0f},
    {-3.14159f, 270.0f},
    {2.0f, 90.0f - 2.0f * 57.29578f},
};

class ResetTest : public ClubGame, public testing::WithParamInterface<ResetCase>
{
};

TEST_P(ResetTest, AimsAwayFromTheCameraWithNoBackswing)
{
    const ResetCase& c = GetParam();
    currentCamera().yawAngle = c.yaw;
    club.backswing = 20.0f;
    club.reset();
    EXPECT_EQ(club.backswing, 0.0f);
    EXPECT_NEAR(club.aim, c.aim, kDegreeTolerance);

    // The shot then leaves straight away from the eye, along minus the heading's direction.
    club.pullBack(2.5f);
    club.release();
    ASSERT_TRUE(game.isMoving());
    const Vector3 v = currentBall().velocity;
    const float horizontal = std::hypot(v.x, v.z);
    EXPECT_NEAR(v.x / horizontal, -std::cos(c.yaw), kAngleTolerance);
    EXPECT_NEAR(v.z / horizontal, -std::sin(c.yaw), kAngleTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetTest, testing::ValuesIn(kResetCases));

TEST_F(ClubGame, AimAndHeadingDivideAndMultiplyByPiInDouble)
{
    // yaw × 180 is a float product; the division by 3.1415926 and the subtraction from 90
    // are in double, then one rounding. All-float arithmetic misses each by a float step.
    const struct
    {
        float yaw, aim;
    } resets[] = {{0x1.921fb6p+1f, -0x1.680002p+6f}, {-0x1.35951ep+1f, 0x1.c92714p+7f}};
    for (const auto& c : resets)
    {
        currentCamera().yawAngle = c.yaw;
        club.reset();
        EXPECT_EQ(club.aim, c.aim) << "yaw " << c.yaw;
    }

    // (−90 − aim) is a float difference; × 3.1415926 ÷ 180 in double, stored as a float.
    const float heading = -0x1.b3a25ap+2f;
    const float allFloatHeading = (-90.0f - 300.0f) * 3.1415926f / 180.0f;
    const float speed = 2.5f * kPower;
    const auto launchOf = [&](float h) {
        const double elevation = game.launchElevation;
        const float c = static_cast<float>(std::cos(elevation));
        return Vector3(static_cast<float>(std::cos(static_cast<double>(h)) * speed * c),
                       static_cast<float>(std::sin(elevation) * speed),
                       static_cast<float>(std::sin(static_cast<double>(h)) * speed * c));
    };
    ASSERT_NE(launchOf(heading).x, launchOf(allFloatHeading).x);
    club.aim = 300.0f;
    club.pullBack(2.5f);
    club.release();
    ASSERT_TRUE(game.isMoving());
    EXPECT_TRUE(sameComponents(currentBall().velocity, launchOf(heading)));
}

TEST_F(ClubGame, NewClubStandsAtRestAimedAwayFromTheEye)
{
    // The eye lies along +z from the ball: heading a quarter turn, so aim about 0.
    EXPECT_EQ(club.backswing, 0.0f);
    EXPECT_NEAR(club.aim, 0.0f, kDegreeTolerance);
    EXPECT_FALSE(club.isSwinging());
}

TEST_F(ClubGame, AimNinetyLaunchesAlongMinusX)
{
    club.aim = 90.0f;
    club.pullBack(2.5f);
    club.release();
    ASSERT_TRUE(game.isMoving());
    EXPECT_NEAR(launchHeading(), -3.1415926f, kAngleTolerance);
    EXPECT_LT(currentBall().velocity.x, 0.0f);
}

TEST_F(ClubGame, ShortBackswingLaunchesInsideRelease)
{
    club.pullBack(2.5f);
    club.release();
    EXPECT_EQ(host.redisplays, 1);
    EXPECT_EQ(host.scheduledTicks, 0);
    EXPECT_EQ(club.launchSpeed, 2.5f * kPower);
    EXPECT_EQ(club.backswing, 0.0f);
    EXPECT_FALSE(club.isSwinging());
    EXPECT_TRUE(game.isMoving());
    EXPECT_NEAR(currentBall().speed(), 2.5f * kPower, kSpeedTolerance);
    // 30 degrees above the horizontal.
    EXPECT_NEAR(currentBall().velocity.y, 0.5f * 2.5f * kPower, kSpeedTolerance);
}

TEST_F(ClubGame, FullBackswingLaunchesOnTheEighteenthTick)
{
    club.pullBack(50.0f);
    club.release();
    std::vector<float> seen{club.backswing};
    while (host.pendingInterval != 0)
    {
        EXPECT_TRUE(game.isAiming()) << "launched early, after tick " << seen.size();
        EXPECT_EQ(host.pendingInterval, kSwingTickInterval);
        EXPECT_EQ(host.pendingTick, &swingTick);
        const int interval = host.pendingInterval;
        host.pendingInterval = 0;
        swingTick(interval);
        seen.push_back(club.backswing);
    }

    std::vector<float> expected;
    for (float backswing = 42.5f; backswing >= 0.0f; backswing -= 2.5f)
    {
        expected.push_back(backswing);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(host.redisplays, 18);
    EXPECT_EQ(host.scheduledTicks, 17);
    EXPECT_TRUE(game.isMoving());
    EXPECT_EQ(club.launchSpeed, 45.0f * kPower);
    EXPECT_NEAR(currentBall().speed(), 45.0f * kPower, kSpeedTolerance);
}

TEST_F(ClubGame, DragsDuringTheSwingChangeAimAndTicksButNotSpeed)
{
    club.pullBack(10.0f);
    club.release();
    ASSERT_EQ(club.backswing, 7.5f);
    // The game is still aiming, so the drags reach the club.
    game.turnClub(90.0f);
    game.pullBackClub(10.0f);
    const int ticks = host.runSwing();
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(club.launchSpeed, 10.0f * kPower);
    EXPECT_NEAR(currentBall().speed(), 10.0f * kPower, kSpeedTolerance);
    // The launch took the aim of its last tick: about 90, so along -x.
    const Vector3 v = currentBall().velocity;
    const float horizontal = std::hypot(v.x, v.z);
    EXPECT_NEAR(v.x / horizontal, -1.0f, kAngleTolerance);
    EXPECT_NEAR(v.z / horizontal, 0.0f, kAngleTolerance);
}

TEST_F(ClubGame, ReleaseDuringTheSwingIsIgnored)
{
    club.pullBack(10.0f);
    club.release();
    ASSERT_EQ(club.backswing, 7.5f);
    ASSERT_EQ(host.scheduledTicks, 1);
    club.pullBack(20.0f);
    club.release();
    EXPECT_EQ(club.backswing, 27.5f);
    EXPECT_EQ(club.launchSpeed, 10.0f * kPower);
    EXPECT_EQ(host.redisplays, 1);
    EXPECT_EQ(host.scheduledTicks, 1);

    EXPECT_EQ(host.runSwing(), 11);
    EXPECT_TRUE(game.isMoving());
    EXPECT_NEAR(currentBall().speed(), 10.0f * kPower, kSpeedTolerance);

    // Once it has launched, the club swings again after the next reset.
    currentBall().velocity = Vector3(0, 0, 0);
    game.startAiming();
    club.pullBack(2.5f);
    club.release();
    EXPECT_TRUE(game.isMoving());
    EXPECT_NEAR(currentBall().speed(), 2.5f * kPower, kSpeedTolerance);
}

TEST_F(ClubGame, ReleaseWithoutBackswingDoesNothing)
{
    club.release();
    EXPECT_EQ(host.redisplays, 0);
    EXPECT_EQ(host.scheduledTicks, 0);
    EXPECT_FALSE(club.isSwinging());
    EXPECT_TRUE(game.isAiming());
}

// GLUT cannot cancel a timer: a club replaced in mid-swing must hand its tick back to the host,
// or that tick would drive the next club's swing too.
TEST_F(ClubGame, ARestartInMidSwingAbandonsItsPendingTick)
{
    club.pullBack(10.0f);
    club.release();
    ASSERT_EQ(host.pendingInterval, kSwingTickInterval);
    restartGame();
    EXPECT_EQ(host.abandonedTicks, 1);
    EXPECT_EQ(host.pendingInterval, 0);

    Club& newClub = currentClub();
    newClub.pullBack(10.0f);
    newClub.release();
    EXPECT_EQ(host.runSwing(), 3); // 7.5 after the release's own tick, then 5, 2.5 and 0
    EXPECT_TRUE(currentGame().isMoving());
    EXPECT_EQ(host.abandonedTicks, 1);
}

struct StaleTickCase
{
    const char* name;
    bool restart;       ///< restartGame(); otherwise discardGame() and a fresh currentGame()
    float newBackswing; ///< how far the new game's club is pulled back when the tick comes
};

void PrintTo(const StaleTickCase& c, std::ostream* out)
{
    *out << c.name;
}

const StaleTickCase kStaleTickCases[] = {
    {"RestartNewClubAtRest", true, 0.0f},
    {"RestartNewClubPulledBack", true, 10.0f},
    {"DiscardNewClubAtRest", false, 0.0f},
    {"DiscardNewClubPulledBack", false, 10.0f},
};

class StaleTickTest : public ClubGame, public testing::WithParamInterface<StaleTickCase>
{
};

TEST_P(StaleTickTest, TickOfAReplacedGameDoesNothing)
{
    const StaleTickCase& c = GetParam();
    club.pullBack(10.0f);
    club.release();
    ASSERT_EQ(host.pendingInterval, kSwingTickInterval);
    const int staleInterval = host.pendingInterval;
    host.pendingInterval = 0;

    if (c.restart)
    {
        restartGame();
    }
    else
    {
        discardGame();
        // With no game at all the tick must not build or reach one either.
        swingTick(staleInterval);
        EXPECT_FALSE(hasCurrentGame());
        currentGame();
    }
    Club& newClub = currentClub();
    newClub.pullBack(c.newBackswing);
    const int redisplays = host.redisplays;
    const int scheduled = host.scheduledTicks;

    swingTick(staleInterval);
    EXPECT_EQ(newClub.backswing, c.newBackswing);
    EXPECT_EQ(newClub.launchSpeed, 0.0f);
    EXPECT_TRUE(currentGame().isAiming());
    EXPECT_EQ(currentBall().speed(), 0.0f);
    EXPECT_EQ(host.redisplays, redisplays);
    EXPECT_EQ(host.scheduledTicks, scheduled);
    EXPECT_EQ(host.pendingInterval, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleTickTest, testing::ValuesIn(kStaleTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{

// Wide enough to hold the whole club without clipping.
constexpr float kBox = 10.0f;
constexpr float kPixelsPerUnit = 100.0f;

/// Every vertex the club draws, in world coordinates with its colour, caught with GL's
/// feedback mode through an identity view and an orthographic box. The modelview must be the
/// same after draw.
std::vector<FeedbackVertex> drawnVertices(const Club& club)
{
    return captureVertices(kBox, kPixelsPerUnit, GL_3D_COLOR, 1 << 18, [&club]() {
        club.draw();
        EXPECT_TRUE(sameEntries(readGlMatrix(), Matrix4{})) << "draw left the modelview changed";
    });
}

/// The shaft is drawn white, the head in greys.
bool isHead(const FeedbackVertex& vertex)
{
    return vertex.colour.x < 0.95f;
}

} // namespace

struct HeadCase
{
    const char* name;
    float aim;
    float xLow, xHigh, zLow, zHigh;
};

void PrintTo(const HeadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Scale 0.1 and radius 1: the head spans -6 to +4 scaled units along the club's x and has its
// faces 2 radii ± one scale unit out along its z, so the ball lies between head and shot.
const HeadCase kHeadCases[] = {
    {"AimZero", 0.0f, -0.6f, 0.4f, 1.9f, 2.1f},
    {"AimNinety", 90.0f, 1.9f, 2.1f, -0.4f, 0.6f},
};

class ClubDrawTest : public ClubGame, public testing::WithParamInterface<HeadCase>
{
};

TEST_P(ClubDrawTest, HeadStandsBesideTheBallWithItsSoleBelowTheCentre)
{
    const HeadCase& c = GetParam();
    club.aim = c.aim;
    const std::vector<FeedbackVertex> vertices = drawnVertices(club);
    ASSERT_FALSE(vertices.empty());

    constexpr float kSole = 1.0f - 0.9f;
    Extent x, y, z;
    float top = -1e9f;
    for (const FeedbackVertex& vertex : vertices)
    {
        top = std::max(top, vertex.position.y);
        if (isHead(vertex))
        {
            x.take(vertex.position.x);
            y.take(vertex.position.y);
            z.take(vertex.position.z);
        }
    }
    EXPECT_NEAR(y.low, kSole, kPositionTolerance);
    EXPECT_NEAR(y.high, kSole + 5.0f * 0.1f, kPositionTolerance);
    EXPECT_NEAR(x.low, c.xLow, kPositionTolerance);
    EXPECT_NEAR(x.high, c.xHigh, kPositionTolerance);
    EXPECT_NEAR(z.low, c.zLow, kPositionTolerance);
    EXPECT_NEAR(z.high, c.zHigh, kPositionTolerance);
    // The rim of the shaft's thick end, radius 2 at 50 units up the 10-degree lean from (1, 4).
    const double lean = 10.0 * 3.14159265358979 / 180.0;
    EXPECT_NEAR(top, kSole + 0.1 * (4.0 + 50.0 * std::cos(lean) + 2.0 * std::sin(lean)),
                kPositionTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClubDrawTest, testing::ValuesIn(kHeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClubGame, FullBackswingLiftsTheHeadAndMovesItOut)
{
    // Turned 45 degrees about the pivot 55 model units above the sole: the sole's middle rises
    // by 55 (1 - cos 45°) and moves out by 55 sin 45°.
    club.backswing = 45.0f;
    const std::vector<FeedbackVertex> vertices = drawnVertices(club);
    ASSERT_FALSE(vertices.empty());
    float lowest = 1e9f;
    float lowestZ = 0.0f;
    for (const FeedbackVertex& vertex : vertices)
    {
        if (vertex.position.y < lowest)
        {
            lowest = vertex.position.y;
            lowestZ = vertex.position.z;
        }
    }
    const float half = static_cast<float>(std::sqrt(0.5));
    // The lowest corner is the sole's inner edge (model z -0.9), which swings up a little less.
    EXPECT_NEAR(lowest, 0.1f + 0.1f * (55.0f * (1.0f - half) - 0.9f * half), kPositionTolerance);
    EXPECT_NEAR(lowestZ, 2.0f + 0.1f * (55.0f * half - 0.9f * half), kPositionTolerance);
}
