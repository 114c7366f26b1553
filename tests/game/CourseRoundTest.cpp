// Tests of CourseRound: turns, the card, stroke and distance, the stroke limit and restarts.
#include "game/CourseRound.h"

#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"

#include <GL/gl.h>

#include <algorithm>

namespace
{

constexpr int kTicksLimit = 5000;

/// The flat course as a one-hole round (par 3) in the test's folder.
class CourseRoundTest : public GameFixture
{
protected:
    explicit CourseRoundTest(const std::string& config = kFlatConfig)
        : GameFixture(config)
    {
        course.write("par.txt", "3\n");
        course.write("course.txt", "course: Flat\nhole . The flat one\n");
        host.keepRoundLog = true;
        glViewport(0, 0, 400, 400);
    }

    CourseRound makeRound(std::vector<std::string> players, std::optional<int> limit = {})
    {
        return CourseRound(readCourse("."), std::move(players), limit, nullptr);
    }

    /// One straight stroke, ticked with the round's rules until the ball is still again.
    void play(CourseRound& round, float backswing)
    {
        swing(backswing);
        for (int tick = 0; tick < kTicksLimit && !currentGame().isAiming(); ++tick)
        {
            currentGame().step(0.04f);
            round.afterTick();
            if (currentGame().isHoled() && !currentGame().round().underWay())
            {
                break;
            }
        }
        round.afterTick();
    }

    bool logged(const std::string& line) const
    {
        return std::find(host.roundLog.begin(), host.roundLog.end(), line) != host.roundLog.end();
    }

    std::string log() const
    {
        std::string all;
        for (const std::string& line : host.roundLog)
        {
            all += line + "\n";
        }
        return all;
    }
};

TEST_F(CourseRoundTest, OutOfBoundsIsPlayedAgainFromWhereTheStrokeBeganWithAPenalty)
{
    CourseRound round = makeRound({"Ann"});
    round.start();
    // A full swing lands far beyond the square's far edge.
    play(round, 45.0f);
    EXPECT_TRUE(currentGame().isAiming());
    EXPECT_TRUE(sameComponents(currentBall().position(), Vector3(0.0f, 0.25f, 15.0f)));
    EXPECT_TRUE(sameComponents(currentBall().velocity, Vector3()));
    const RoundStatus status = round.status();
    EXPECT_EQ(status.strokes, 2);
    EXPECT_TRUE(status.penalised);
    EXPECT_TRUE(round.takesStrokes());
    EXPECT_TRUE(logged("hole 1 Ann penalty: 1 stroke for out of bounds; played again from "
                       "(0, 0.25, 15)"))
        << log();
    // The next stroke is the third on the card, and the warning goes with it.
    play(round, 2.0f);
    EXPECT_FALSE(round.status().penalised);
    EXPECT_EQ(host.roundLog.back().rfind("hole 1 Ann stroke 3: ", 0), 0u) << log();
}

class SlowBallRoundTest : public CourseRoundTest
{
protected:
    // Next to no gravity: a stroke climbs away slowly and never comes down inside a minute.
    SlowBallRoundTest()
        : CourseRoundTest(configWith({{2, 0.001f}}))
    {
    }
};

TEST_F(SlowBallRoundTest, ABallStillMovingAfterAMinuteIsOutOfBounds)
{
    CourseRound round = makeRound({"Ann"});
    round.start();
    play(round, 1.0f);
    EXPECT_TRUE(currentGame().isAiming());
    ASSERT_GE(host.roundLog.size(), 3u);
    EXPECT_NE(host.roundLog[1].find(" out of bounds after 1500 ticks"), std::string::npos) << log();
    EXPECT_EQ(host.roundLog[2].rfind("hole 1 Ann penalty: ", 0), 0u) << log();
}

TEST_F(CourseRoundTest, TheStrokeLimitEndsTheHoleWithTheLimitAsItsScore)
{
    CourseRound round = makeRound({"Ann"}, 2);
    round.start();
    play(round, 1.0f);
    EXPECT_TRUE(round.takesStrokes());
    play(round, 1.0f);
    EXPECT_FALSE(round.takesStrokes());
    EXPECT_EQ(round.card().strokes(0, 0), 2);
    EXPECT_TRUE(logged("hole 1 Ann: picked up at the limit of 2 strokes, par 3, -1")) << log();
    EXPECT_TRUE(logged("round Ann: 2 strokes, par 3, -1")) << log();
}

TEST_F(CourseRoundTest, APenaltyPastTheLimitScoresTheLimit)
{
    CourseRound round = makeRound({"Ann"}, 1);
    round.start();
    play(round, 45.0f);
    EXPECT_EQ(round.card().strokes(0, 0), 1);
    EXPECT_TRUE(logged("hole 1 Ann: picked up at the limit of 1 stroke, par 3, -2")) << log();
}

TEST_F(CourseRoundTest, ARestartStartsFromTheTeeWithTheStrokesKept)
{
    CourseRound round = makeRound({"Ann"});
    round.start();
    play(round, 2.0f);
    round.restartHole();
    EXPECT_TRUE(sameComponents(currentBall().position(), Vector3(0.0f, 0.25f, 15.0f)));
    EXPECT_EQ(round.status().strokes, 1);
    EXPECT_EQ(host.roundLog.back(), "hole 1 Ann: started again from the tee");
    play(round, 2.0f);
    EXPECT_EQ(host.roundLog.back().rfind("hole 1 Ann stroke 2: ", 0), 0u) << log();
}

TEST_F(CourseRoundTest, PlayersTakeTurnsAndEnterGoesOnThenStartsANewRound)
{
    CourseRound round = makeRound({"Ann", "Bob"}, 1);
    round.start();
    EXPECT_FALSE(round.goOn());
    play(round, 1.0f);
    ASSERT_TRUE(round.status().cardShown);
    EXPECT_FALSE(round.status().roundOver);
    // The card is up: the club takes no stroke and the space bar does nothing.
    round.restartHole();
    EXPECT_EQ(host.roundLog.back(), "hole 1 Ann: picked up at the limit of 1 stroke, par 3, -2");
    ASSERT_TRUE(round.goOn());
    EXPECT_EQ(round.status().player, 1);
    EXPECT_EQ(round.status().strokes, 0);
    play(round, 2.0f);
    EXPECT_TRUE(round.status().roundOver);
    EXPECT_TRUE(logged("round Ann: 1 stroke, par 3, -2")) << log();
    EXPECT_TRUE(logged("round Bob: 1 stroke, par 3, -2")) << log();
    ASSERT_TRUE(round.goOn());
    EXPECT_EQ(host.roundLog.back(),
              "round: Flat (1 hole, par 3); players Ann, Bob; stroke limit 1");
    EXPECT_EQ(round.status().player, 0);
    EXPECT_FALSE(round.card().strokes(0, 0));
}

} // namespace
