// Tests of CourseRound: turns, the card, stroke and distance, the stroke limit and restarts.
#include "game/CourseRound.h"

#include "ball/Ball.h"
#include "course/TriangleShape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/BmpFile.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{

constexpr int kTicksLimit = 5000;

/// The texture's pixels, as GL holds them.
std::vector<GLubyte> texels(GLuint texture)
{
    std::vector<GLubyte> pixels(2 * 2 * 3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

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

TEST_F(CourseRoundTest, TheGrassIsReadOncePerHoleFolder)
{
    // Hole "b" has grass of its own; hole "." takes the course folder's, which is its own.
    const std::string grass = bytesOf(oneColourBmp(2, 2, {0x30, 0xa0, 0x20}));
    course.write("grass.bmp", grass);
    std::filesystem::create_directory(course.folder() + "/b");
    for (const char* name : {"config.txt", "level.txt", "par.txt"})
    {
        std::filesystem::copy_file(course.folder() + "/" + name, course.folder() + "/b/" + name);
    }
    course.write("b/grass.bmp", bytesOf(oneColourBmp(2, 2, {0x10, 0x20, 0xf0})));
    course.write("course.txt", "course: Two\nhole .\nhole b\n");
    CourseRound round(readCourse("."), {"Ann", "Bob"}, 1, nullptr);
    round.start();
    const GLuint first = TriangleShape::grassTexture();
    ASSERT_NE(first, 0u);
    const std::vector<GLubyte> firstTexels = texels(first);

    // Gone now, it would fail aloud were Bob's turn on the same hole to read it again.
    course.remove("grass.bmp");
    testing::internal::CaptureStderr();
    play(round, 1.0f);
    round.goOn();
    EXPECT_EQ(TriangleShape::grassTexture(), first);
    EXPECT_TRUE(glIsTexture(first));
    // The next hole reads its own.
    play(round, 1.0f);
    round.goOn();
    // The other images are missing and said so at every turn; the grass never.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("grass"), std::string::npos) << said;
    EXPECT_EQ(round.status().hole, 1);
    ASSERT_NE(TriangleShape::grassTexture(), 0u);
    EXPECT_NE(texels(TriangleShape::grassTexture()), firstTexels);
}

} // namespace
