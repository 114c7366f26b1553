// Game::step: sub-steps against the cup and the course, the winning contact, rest and gravity.
#include "ball/Ball.h"
#include "course/Shape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/ContactQueryValues.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"
#include "view/Camera.h"
#include "view/Club.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Positions and velocities after a few float products and sums.
constexpr float kTolerance = 1e-5f;
constexpr float kDt = 0.04f;
// Gravity of every fixture game, and what one step of it adds.
constexpr float kGravity = 10.0f;
constexpr float kGravityStep = 0.4f;
// No vertices, no triangles: the course is whatever a test adds.
const char* const kEmptyLevel = "0\n0\n";

/// One answer of a scripted shape: a fraction and the outputs it writes with it.
struct Answer
{
    float fraction;
    Vector3 velocity;
    Vector3 normal;
};

/// What a scripted shape answers call by call, and every query it was asked.
struct Script
{
    std::vector<Answer> answers;
    /// Keep giving the last answer once the list is used up, instead of no contact.
    bool repeatLast = false;
    std::vector<ContactQueryValues> seen;
};

/// A shape that answers from a script and records its queries; its clones share the script.
class ScriptedShape : public Shape
{
public:
    explicit ScriptedShape(std::shared_ptr<Script> script)
        : Shape(Vector3(1, 1, 1))
        , script_(std::move(script))
    {
    }

    void draw() const override {}

    float collide(const ContactQuery& query) const override
    {
        Script& script = *script_;
        script.seen.push_back(ContactQueryValues::of(query));
        const size_t call = script.seen.size() - 1;
        if (script.answers.empty() || (call >= script.answers.size() && !script.repeatLast))
        {
            return kNoContact;
        }
        // Written even with a fraction of 1.0, which the step must still take for no contact.
        const Answer& answer = script.answers[std::min(call, script.answers.size() - 1)];
        query.outVelocity = answer.velocity;
        query.outNormal = answer.normal;
        return answer.fraction;
    }

    std::unique_ptr<Shape> clone() const override
    {
        return std::make_unique<ScriptedShape>(script_);
    }

private:
    std::shared_ptr<Script> script_;
};

/// A game with gravity 10, tolerance 0.01, the real cup far off at (0, 0, -10) and no course.
class GameStep : public GameFixture
{
protected:
    GameStep()
        : GameFixture(configWith({{1, 0.01f}, {2, kGravity}}), kEmptyLevel)
        , game(currentGame())
    {
    }

    std::shared_ptr<Script> addSurface(std::vector<Answer> answers, bool repeatLast = false,
                                       float friction = 0.3f, float restitution = 0.4f)
    {
        auto script = std::make_shared<Script>(Script{std::move(answers), repeatLast, {}});
        game.courseSurfaces.emplace_back(std::make_unique<ScriptedShape>(script), friction,
                                         restitution);
        return script;
    }

    std::shared_ptr<Script> replaceCup(std::vector<Answer> answers)
    {
        auto script = std::make_shared<Script>(Script{std::move(answers), false, {}});
        game.cup.emplace(std::make_unique<ScriptedShape>(script), 0.0f, 1.0f);
        return script;
    }

    /// Puts the ball in flight at `position` with `velocity`, well away from the real cup.
    void fly(Vector3 position, Vector3 velocity)
    {
        currentBall().body.setPosition(position);
        currentBall().velocity = velocity;
        game.state = GameState::Moving;
    }

    Game& game;
};

TEST_F(GameStep, FreeFlightIsOneSubStepWithGravityAfterIt)
{
    const auto script = addSurface({});
    fly({0, 5, 15}, {1, 2, 0});

    game.step(kDt);

    EXPECT_TRUE(nearComponents(currentBall().position(), {0.04f, 5.08f, 15}, kTolerance));
    EXPECT_EQ(currentBall().velocity.x, 1.0f);
    EXPECT_NEAR(currentBall().velocity.y, 1.6f, kTolerance);
    EXPECT_EQ(currentBall().velocity.z, 0.0f);
    EXPECT_EQ(script->seen.size(), 1u);
    EXPECT_TRUE(game.isMoving());
    EXPECT_TRUE(sameComponents(currentCamera().target, currentBall().position()));
}

TEST_F(GameStep, QueriesCarryTheSweepAndOneRestThresholdForTheWholeCall)
{
    const auto cup = replaceCup({});
    const auto surface = addSurface({{0.5f, {1, 0, 0}, {0, 1, 0}}}, false, 0.3f, 0.6f);
    fly({0, 5, 15}, {3, -4, 0});

    game.step(kDt);

    ASSERT_EQ(surface->seen.size(), 2u);
    const ContactQueryValues& first = surface->seen[0];
    EXPECT_TRUE(sameComponents(first.sweep.start, {0, 5, 15}));
    EXPECT_TRUE(nearComponents(first.sweep.end, {0.12f, 4.84f, 15}, kTolerance));
    EXPECT_FLOAT_EQ(first.speed, 5.0f);
    EXPECT_EQ(first.ballRadius, 0.25f);
    EXPECT_EQ(first.tolerance, 0.01f);
    // dt × 1.13 × gravity.
    EXPECT_NEAR(first.restThreshold, 0.452f, 1e-6f);
    EXPECT_EQ(first.friction, 0.3f);
    EXPECT_EQ(first.restitution, 0.6f);
    EXPECT_TRUE(nearComponents(first.sweepCentre, {0.06f, 4.92f, 15}, kTolerance));
    // Half the sweep's length (0.2 / 2) plus the ball's radius.
    EXPECT_NEAR(first.sweepRadius, 0.35f, kTolerance);

    // The second sub-step has only half the time left, but the threshold stays the whole step's.
    EXPECT_EQ(surface->seen[1].restThreshold, first.restThreshold);

    // The cup is asked first with the same sweep and its own coefficients.
    ASSERT_EQ(cup->seen.size(), 2u);
    EXPECT_TRUE(sameComponents(cup->seen[0].sweep.end, first.sweep.end));
    EXPECT_EQ(cup->seen[0].restThreshold, first.restThreshold);
    EXPECT_EQ(cup->seen[0].friction, 0.0f);
    EXPECT_EQ(cup->seen[0].restitution, 1.0f);
}

struct RemainingCase
{
    const char* name;
    float fraction;
};

const RemainingCase kRemainingCases[] = {
    // Nothing of the time is used: the next sweep starts from the same point.
    {"ContactAtTheStart", 0.0f},
    {"ContactAQuarterAlong", 0.25f},
    // The ball goes back along its sweep, and the time left grows to 1.5 dt.
    {"ContactBehindTheStart", -0.5f},
};

TEST_F(GameStep, TheNextSubStepSweepsTheTimeLeftWithTheNewVelocity)
{
    const Vector3 start(0, 5, 15);
    const Vector3 before(2, -1, 0);
    const Vector3 after(-1, 0.5f, 1);
    for (const RemainingCase& c : kRemainingCases)
    {
        SCOPED_TRACE(c.name);
        game.courseSurfaces.clear();
        const auto surface = addSurface({{c.fraction, after, {0, 1, 0}}});
        fly(start, before);

        game.step(kDt);

        ASSERT_EQ(surface->seen.size(), 2u);
        const Segment second = surface->seen[1].sweep;
        const Vector3 contact = start + (c.fraction * kDt) * before;
        EXPECT_TRUE(nearComponents(second.start, contact, kTolerance));
        EXPECT_TRUE(
            nearComponents(second.end, contact + ((1.0f - c.fraction) * kDt) * after, kTolerance));
        EXPECT_TRUE(nearComponents(currentBall().position(), second.end, kTolerance));
    }
}

TEST_F(GameStep, TheTimeLeftAfterAContactIsRoundedOnceFromADoubleProduct)
{
    // remaining × (1 − best) in double, one rounding to float: rounding 1 − best first
    // gives a value one float step higher in each of these cases.
    struct Pinned
    {
        float best;
        float remaining;
    };
    const Pinned cases[] = {
        {0x1.09d0fap-2f, 0x1.e53cdp-6f},
        {0x1.673e2ap-2f, 0x1.a971dp-6f},
        // A negative fraction makes the time grow; the same single rounding applies.
        {-0x1.948a66p-7f, 0x1.4bb9b4p-5f},
    };
    ASSERT_EQ(kDt, 0x1.47ae14p-5f);
    for (const Pinned& c : cases)
    {
        SCOPED_TRACE(c.best);
        game.courseSurfaces.clear();
        // Along z first and x after, so the second sweep's x extent is the time left.
        const auto surface = addSurface({{c.best, {1, 0, 0}, {0, 1, 0}}});
        fly({0, 5, 15}, {0, 0, -1});

        game.step(kDt);

        ASSERT_EQ(surface->seen.size(), 2u);
        const Segment second = surface->seen[1].sweep;
        EXPECT_EQ(second.start.x, 0.0f);
        EXPECT_EQ(second.end.x, c.remaining);
    }
}

TEST_F(GameStep, TheCupDecidesEvenWhenATriangleLiesEarlier)
{
    const Vector3 cupVelocity(0.5f, -1, 0);
    const auto cup = replaceCup({{0.8f, cupVelocity, {0, 1, 0}}});
    const auto triangle = addSurface({{0.3f, {2, 2, 2}, {0, 0, 1}}}, true);
    const Vector3 cameraTarget = currentCamera().target;
    fly({0, 5, 15}, {1, -2, 0});

    game.step(kDt);

    EXPECT_TRUE(game.isHoled());
    EXPECT_TRUE(triangle->seen.empty());
    // 0.8 of the step at the old velocity, the rest at the cup's, then gravity.
    EXPECT_TRUE(nearComponents(
        currentBall().position(),
        Vector3(0, 5, 15) + 0.032f * Vector3(1, -2, 0) + 0.008f * cupVelocity, kTolerance));
    EXPECT_TRUE(nearComponents(currentBall().velocity, cupVelocity + Vector3(0, -kGravityStep, 0),
                               kTolerance));
    // A holed ball is no longer followed.
    EXPECT_TRUE(sameComponents(currentCamera().target, cameraTarget));
}

struct WinnerCase
{
    const char* name;
    float firstFraction;
    float secondFraction;
    /// 0: no contact, 1: the first surface, 2: the second.
    int winner;
};

const WinnerCase kWinnerCases[] = {
    {"TieGoesToTheFirstListed", 0.5f, 0.5f, 1},
    {"LaterSurfaceThatIsEarlierWins", 0.5f, 0.25f, 2},
    {"LaterSurfaceThatIsLaterLoses", 0.25f, 0.5f, 1},
    // A fraction of exactly 1.0 is no contact, whatever the shape wrote.
    {"ContactAtTheEndCountsForNothing", 1.0f, 0.5f, 2},
    {"NeitherCounts", 1.0f, 1.0f, 0},
};

TEST_F(GameStep, TheEarliestContactSuppliesVelocityAndNormal)
{
    const Vector3 start(0, 5, 15);
    const Vector3 before(1, -2, 0);
    const Answer first{0, {1.5f, 0, 0}, {0, 1, 0}};
    const Answer second{0, {0, 0, -1.5f}, {0, 0, 1}};
    for (const WinnerCase& c : kWinnerCases)
    {
        SCOPED_TRACE(c.name);
        game.courseSurfaces.clear();
        addSurface({{c.firstFraction, first.velocity, first.normal}});
        addSurface({{c.secondFraction, second.velocity, second.normal}});
        currentBall().rollAxis = Vector3(0, 0, 1);
        fly(start, before);

        game.step(kDt);

        Vector3 velocity = before;
        float fraction = 1.0f;
        Vector3 axis(0, 0, 1);
        if (c.winner == 1)
        {
            velocity = first.velocity;
            fraction = c.firstFraction;
            axis = Vector3(0, 0, -1); // (0, 1, 0) × (1, 0, 0)
        }
        else if (c.winner == 2)
        {
            velocity = second.velocity;
            fraction = c.secondFraction;
            axis = Vector3(2, 1, 0) / Vector3(2, 1, 0).length(); // (0, 0, 1) × (1, -2, 0)
        }
        EXPECT_TRUE(nearComponents(currentBall().rollAxis, axis, kTolerance));
        EXPECT_TRUE(nearComponents(currentBall().velocity, velocity + Vector3(0, -kGravityStep, 0),
                                   kTolerance));
        EXPECT_TRUE(nearComponents(
            currentBall().position(),
            start + (fraction * kDt) * before + ((1.0f - fraction) * kDt) * velocity, kTolerance));
    }
}

TEST_F(GameStep, AZeroResponseEndsTheStrokeWithoutGravityOrCameraMove)
{
    const auto surface = addSurface({{0.5f, {0, 0, 0}, {0, 1, 0}}}, true);
    // Turn the camera off its starting heading and disturb the club, so the reset shows.
    game.orbitCamera(0.5f, 0.0f);
    currentClub().aim = 12.0f;
    currentClub().backswing = 20.0f;
    const Vector3 target = currentCamera().target;
    const Vector3 eye = currentCamera().eye;
    const float yaw = currentCamera().yaw();
    fly({0, 1, 15}, {2, -1, 0});

    game.step(kDt);

    EXPECT_TRUE(game.isAiming());
    EXPECT_TRUE(sameComponents(currentBall().velocity, {0, 0, 0}));
    EXPECT_TRUE(nearComponents(currentBall().position(), {0.04f, 0.98f, 15}, kTolerance));
    // Once the ball rests, the rest of the call no longer asks the course.
    EXPECT_EQ(surface->seen.size(), 1u);
    EXPECT_EQ(currentClub().backswing, 0.0f);
    EXPECT_NEAR(currentClub().aim, 90.0f - yaw * 180.0f / 3.1415926f, 1e-4f);
    EXPECT_TRUE(sameComponents(currentCamera().target, target));
    EXPECT_TRUE(sameComponents(currentCamera().eye, eye));
}

TEST_F(GameStep, AContactWithOnlyHorizontalSpeedSlidesOn)
{
    addSurface({{0.5f, {1.5f, 0, 0}, {0, 1, 0}}});
    fly({0, 0.3f, 15}, {1, -1, 0});

    game.step(kDt);

    EXPECT_TRUE(game.isMoving());
    EXPECT_TRUE(nearComponents(currentBall().velocity, {1.5f, -kGravityStep, 0}, kTolerance));
    EXPECT_TRUE(sameComponents(currentCamera().target, currentBall().position()));
}

TEST_F(GameStep, ABallTheCupStopsGetsNoGravity)
{
    const auto cup = replaceCup({{0.5f, {0, 0, 0}, {0, 1, 0}}});
    const auto triangle = addSurface({});
    const Vector3 target = currentCamera().target;
    fly({0, 5, 15}, {0, -1, 0});
    game.state = GameState::Holed;

    game.step(kDt);
    game.step(kDt);

    EXPECT_TRUE(game.isHoled());
    EXPECT_TRUE(sameComponents(currentBall().velocity, {0, 0, 0}));
    EXPECT_TRUE(nearComponents(currentBall().position(), {0, 4.98f, 15}, kTolerance));
    // The second call found the ball at rest and asked nothing.
    EXPECT_EQ(cup->seen.size(), 2u);
    EXPECT_TRUE(triangle->seen.empty());
    EXPECT_TRUE(sameComponents(currentCamera().target, target));
}

TEST_F(GameStep, AtTheSubStepCapTheRestOfTheTimeIsDropped)
{
    // Contacts at fraction 0 never use up any time.
    const auto surface = addSurface({{0.0f, {1, 0, 0}, {0, 1, 0}}}, true);
    fly({0, 5, 15}, {1, 0, 0});

    game.step(kDt);

    EXPECT_EQ(surface->seen.size(), 100u);
    EXPECT_TRUE(sameComponents(currentBall().position(), {0, 5, 15}));
    EXPECT_EQ(currentBall().velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(currentBall().velocity.y, -kGravityStep);
    EXPECT_TRUE(game.isMoving());
    EXPECT_TRUE(sameComponents(currentCamera().target, currentBall().position()));
}

TEST_F(GameStep, AStillBallInTheAirGetsGravityButNoSubStep)
{
    // The top of a hop: a moving ball whose speed gravity has brought to exactly zero.
    const auto script = addSurface({});
    fly({0, 5, 15}, {0, 0, 0});

    game.step(kDt);

    EXPECT_TRUE(script->seen.empty());
    EXPECT_TRUE(game.isMoving());
    EXPECT_TRUE(sameComponents(currentBall().position(), {0, 5, 15}));
    EXPECT_TRUE(sameComponents(currentBall().velocity, {0, -kGravity * kDt, 0}));
    EXPECT_TRUE(sameComponents(currentCamera().target, currentBall().position()));
}

/// Steps a moving ball until the stroke ends; the number of calls it took, or -1.
int stepsUntilAiming(Game& game, int limit)
{
    for (int call = 1; call <= limit; ++call)
    {
        game.step(kDt);
        if (game.isAiming())
        {
            return call;
        }
    }
    return -1;
}

/// A ball at rest in a moving game, on the flat course with the config each test writes.
using GameStepAtZeroSpeed = GameFixture;

TEST_F(GameStepAtZeroSpeed, AStillBallAboveTheFloorFallsAndEndsTheStroke)
{
    // Ball radius 0.25 over the flat grass at y = 0, held still a little above it.
    course.write("config.txt", configWith({{1, 0.01f}, {2, kGravity}}));
    Game& game = currentGame();
    currentBall().body.setPosition({0, 0.28f, 15});
    game.state = GameState::Moving;

    EXPECT_GT(stepsUntilAiming(game, 50), 0);
    EXPECT_NEAR(currentBall().position().y, 0.25f, 0.02f);
    EXPECT_EQ(currentBall().speed(), 0.0f);
    EXPECT_EQ(currentClub().backswing, 0.0f);
}

TEST_F(GameStepAtZeroSpeed, ALaunchWithNoPowerDropsBackOntoTheFloorAndEndsTheStroke)
{
    course.write("config.txt", configWith({{23, 0.0f}}));
    Game& game = currentGame();
    swing(20.0f);
    ASSERT_TRUE(game.isMoving());
    ASSERT_EQ(currentBall().speed(), 0.0f);

    EXPECT_GT(stepsUntilAiming(game, 50), 0);
    EXPECT_NEAR(currentBall().position().y, 0.25f, 0.02f);
}

} // namespace
