// The round's log: every stroke in brimlow-shot's notation, played again from a fresh game as
// brimlow-shot plays it, rests where it rested to the last bit; holes, restarts, the score.
#include "game/Round.h"

#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"
#include "view/Club.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

constexpr float kDt = 0.04f;
constexpr int kMaxSteps = 3000;

/// "stroke N: TURN:BACKSWING[@AIM] OUTCOME", taken apart.
struct LoggedStroke
{
    float turn = 0.0f;
    float backswing = 0.0f;
    std::optional<float> aim;
    std::string outcome;
};

bool readFloat(const std::string& text, float& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end;
}

bool parseLoggedStroke(const std::string& line, int number, LoggedStroke& stroke)
{
    const std::string prefix = "stroke " + std::to_string(number) + ": ";
    if (line.rfind(prefix, 0) != 0)
    {
        return false;
    }
    const size_t space = line.find(' ', prefix.size());
    const std::string notation = line.substr(prefix.size(), space - prefix.size());
    stroke.outcome = space == std::string::npos ? "" : line.substr(space + 1);
    const size_t colon = notation.find(':');
    const size_t at = notation.find('@');
    if (colon == std::string::npos || !readFloat(notation.substr(0, colon), stroke.turn) ||
        !readFloat(notation.substr(colon + 1, at - colon - 1), stroke.backswing))
    {
        return false;
    }
    if (at != std::string::npos)
    {
        float aim = 0.0f;
        if (!readFloat(notation.substr(at + 1), aim))
        {
            return false;
        }
        stroke.aim = aim;
    }
    return true;
}

/// Steps until the ball rests or lies still in the cup; returns the steps taken.
int playOut(Game& game)
{
    int steps = 0;
    while (!game.isAiming() && !(game.isHoled() && currentBall().speed() == 0.0f) &&
           steps < kMaxSteps)
    {
        game.step(kDt);
        ++steps;
    }
    return steps;
}

/// What the player does before and during one swing.
struct Action
{
    enum Kind
    {
        Turn,      ///< a left drag of `amount` degrees
        Orbit,     ///< the camera's heading by `amount` radians
        PullBack,  ///< a right drag of `amount` degrees
        Release,   ///< the right button
        SwingTick, ///< one tick of the swing under way
    } kind;
    float amount = 0.0f;
};

struct StrokePlay
{
    std::vector<Action> actions;
};

struct ReplayCase
{
    const char* name;
    std::vector<StrokePlay> strokes;
};

void PrintTo(const ReplayCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<Action> straightSwing(float backswing)
{
    return {{Action::PullBack, backswing}, {Action::Release}};
}

const ReplayCase kReplayCases[] = {
    {"OneTurn", {{{{Action::Turn, -12.0f}, {Action::PullBack, 12.0f}, {Action::Release}}}}},
    // 300 steps of a quarter degree need not round as one turn of 75 degrees does.
    {"ManySmallTurns", {{[] {
         std::vector<Action> actions(300, Action{Action::Turn, -0.25f});
         actions.push_back({Action::PullBack, 8.0f});
         actions.push_back({Action::Release});
         return actions;
     }()}}},
    {"TurnedThereAndBack",
     {{{{Action::Turn, 10.0f},
        {Action::Turn, -10.0f},
        {Action::PullBack, 10.0f},
        {Action::Release}}}}},
    {"NoTurnAtAll", {{straightSwing(10.0f)}}},
    // A turn in mid-swing moves the launch, which the aim at the last tick decides.
    {"TurnDuringTheSwing",
     {{{{Action::Turn, 5.0f},
        {Action::PullBack, 15.0f},
        {Action::Release},
        {Action::SwingTick},
        {Action::Turn, 7.5f}}}}},
    // A pull in mid-swing only lengthens it; the speed is the one fixed at the release.
    {"PullDuringTheSwing",
     {{{{Action::PullBack, 10.0f},
        {Action::Release},
        {Action::SwingTick},
        {Action::PullBack, 5.0f}}}}},
    // The orbit changes where the camera trails the first ball to, so the second stroke's
    // reset aims from a camera brimlow-shot never had.
    {"OrbitBetweenStrokes",
     {{straightSwing(10.0f)},
      {{{Action::Orbit, 0.4f},
        {Action::Turn, -6.0f},
        {Action::PullBack, 8.0f},
        {Action::Release}}}}},
};

class RoundReplay : public GameFixture, public testing::WithParamInterface<ReplayCase>
{
protected:
    RoundReplay() { host.keepRoundLog = true; }
};

TEST_P(RoundReplay, TheLoggedStrokesRestWhereThePlayedOnesDid)
{
    // Elevation 10: the strokes stay on the square and roll a while.
    course.write("config.txt", configWith({{24, 10.0f}}));
    std::vector<Vector3> rests;
    std::vector<int> ticks;
    Game& game = currentGame();
    for (const StrokePlay& stroke : GetParam().strokes)
    {
        const float resetAim = currentClub().aim;
        bool orbited = false;
        for (const Action& action : stroke.actions)
        {
            switch (action.kind)
            {
            case Action::Turn:
                game.turnClub(action.amount);
                break;
            case Action::Orbit:
                game.orbitCamera(action.amount, 0.0f);
                orbited = true;
                break;
            case Action::PullBack:
                game.pullBackClub(action.amount);
                break;
            case Action::Release:
                game.releaseClub();
                break;
            case Action::SwingTick: {
                const int interval = host.pendingInterval;
                host.pendingInterval = 0;
                swingTick(interval);
                break;
            }
            }
        }
        host.runSwing();
        ASSERT_TRUE(game.isMoving());
        const float launchAim = currentClub().aim;
        const int steps = playOut(game);
        ASSERT_TRUE(game.isAiming()) << "the stroke did not rest on the course";
        rests.push_back(currentBall().position());
        ticks.push_back(steps);

        ASSERT_EQ(host.roundLog.size(), rests.size());
        const std::string& line = host.roundLog.back();
        LoggedStroke logged;
        ASSERT_TRUE(parseLoggedStroke(line, static_cast<int>(rests.size()), logged)) << line;
        // Without the aim, brimlow-shot turns its reset club once by TURN.
        if (!logged.aim)
        {
            EXPECT_FALSE(orbited) << line;
            EXPECT_TRUE(sameBits(Club::turnedAim(resetAim, logged.turn), launchAim)) << line;
        }
        else
        {
            EXPECT_TRUE(sameBits(*logged.aim, launchAim)) << line;
        }
    }

    // Played again as brimlow-shot plays a stroke, from a game whose camera was never moved.
    const std::vector<std::string> lines = host.roundLog;
    discardGame();
    Game& replay = currentGame();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        SCOPED_TRACE(lines[index]);
        LoggedStroke logged;
        ASSERT_TRUE(parseLoggedStroke(lines[index], static_cast<int>(index) + 1, logged));
        if (logged.aim)
        {
            currentClub().aim = *logged.aim;
        }
        else
        {
            replay.turnClub(logged.turn);
        }
        replay.pullBackClub(logged.backswing);
        replay.releaseClub();
        host.runSwing();
        EXPECT_EQ(playOut(replay), ticks[index]);
        const Vector3 rest = currentBall().position();
        EXPECT_TRUE(sameBits(rest, rests[index]))
            << "replayed to (" << rest.x << ", " << rest.y << ", " << rest.z << ")";
        char outcome[160];
        std::snprintf(outcome, sizeof outcome, "rest at (%.6g, %.6g, %.6g) after %d ticks",
                      static_cast<double>(rest.x), static_cast<double>(rest.y),
                      static_cast<double>(rest.z), ticks[index]);
        EXPECT_EQ(logged.outcome, outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundReplay, testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RoundLog : public GameFixture
{
protected:
    RoundLog() { host.keepRoundLog = true; }
};

TEST_F(RoundLog, NotationGivesTheTurnFoldedAndTheReleaseBackswing)
{
    course.write("config.txt", configWith({{24, 10.0f}}));
    Game& game = currentGame();
    // Round and round: 400 degrees to the left is 40, and a release with no backswing is no
    // stroke.
    game.turnClub(200.0f);
    game.turnClub(200.0f);
    game.releaseClub();
    game.pullBackClub(22.25f);
    game.releaseClub();
    host.runSwing();
    playOut(game);
    ASSERT_EQ(host.roundLog.size(), 1u);
    EXPECT_EQ(host.roundLog[0].rfind("stroke 1: 40:22.25", 0), 0u) << host.roundLog[0];
    EXPECT_EQ(game.round().strokes(), 1);
}

TEST_F(RoundLog, AHoledStrokeIsFollowedByTheHoleAndTheScoreSaysHoled)
{
    // The cup 3 units ahead of the ball and a launch along the grass: a short putt drops.
    course.write("config.txt", configWith({{24, 0.0f}, {21, 12.0f}}));
    Game& game = currentGame();
    game.turnClub(0.0f);
    game.pullBackClub(8.0f);
    game.releaseClub();
    host.runSwing();
    const int steps = playOut(game);
    ASSERT_TRUE(game.isHoled());
    ASSERT_EQ(host.roundLog.size(), 2u);
    EXPECT_EQ(host.roundLog[0], "stroke 1: 0:8 holed after " + std::to_string(steps) + " ticks");
    EXPECT_EQ(host.roundLog[1], "hole: holed in 1 stroke");
    const PlayStatus status = game.playStatus();
    EXPECT_EQ(status.state, GameState::Holed);
    EXPECT_EQ(status.strokes, 1);
    EXPECT_FALSE(status.outOfBounds);
    // Lying still in the cup, the ball logs nothing more.
    for (int step = 0; step < 20; ++step)
    {
        game.step(kDt);
    }
    EXPECT_EQ(host.roundLog.size(), 2u);
}

TEST_F(RoundLog, ARestartLogsTheStrokeStillMovingAndStartsTheCountAgain)
{
    Game& game = currentGame();
    swing(30.0f);
    for (int step = 0; step < 3; ++step)
    {
        game.step(kDt);
    }
    restartGame();
    ASSERT_EQ(host.roundLog.size(), 2u);
    const std::string& stroke = host.roundLog[0];
    EXPECT_EQ(stroke.rfind("stroke 1: 0:30", 0), 0u) << stroke;
    EXPECT_NE(stroke.find(" still moving after 3 ticks"), std::string::npos) << stroke;
    EXPECT_EQ(host.roundLog[1], "hole: started again");
    EXPECT_EQ(currentGame().round().strokes(), 0);
    // A restart with nothing under way logs only itself.
    restartGame();
    ASSERT_EQ(host.roundLog.size(), 3u);
    EXPECT_EQ(host.roundLog[2], "hole: started again");
}

/// What the assist overlay is told, beside the score.
class GamePlayStatus : public GameFixture
{
};

TEST_F(GamePlayStatus, OutOfBoundsOnceTheBallCanNoLongerLand)
{
    // Elevation 45 at full power carries the ball past the square's edge at z = -20.
    course.write("config.txt", configWith({{24, 45.0f}}));
    Game& game = currentGame();
    EXPECT_FALSE(game.playStatus().outOfBounds);
    swing(45.0f);
    int steps = 0;
    bool wasOut = false;
    while (steps < kMaxSteps && game.isMoving())
    {
        game.step(kDt);
        ++steps;
        const PlayStatus status = game.playStatus();
        const Vector3 at = status.ball;
        const float r = status.ballRadius;
        // The square spans -20 to 20 in x and z at height 0.
        const bool beyond =
            at.x < -20.0f - r || at.x > 20.0f + r || at.z < -20.0f - r || at.z > 20.0f + r;
        const bool below = at.y < -3.0f * r;
        EXPECT_EQ(status.outOfBounds, beyond || below) << "step " << steps;
        // Once out, it stays out.
        EXPECT_TRUE(status.outOfBounds || !wasOut) << "step " << steps;
        wasOut = status.outOfBounds;
        if (at.y < -100.0f)
        {
            break;
        }
    }
    EXPECT_TRUE(wasOut) << "the ball never left the square in " << steps << " steps";
}

} // namespace
