// Tests of BestScores: records kept, better ones only, a damaged file left alone, two writers.
#include "game/BestScores.h"

#include "game/Course.h"
#include "game/Scorecard.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

Course course(const std::string& name)
{
    Course made;
    made.name = name;
    made.holes.resize(2);
    made.hash = 0x0123456789abcdefull;
    return made;
}

Scorecard card(const std::string& player, int first, int second)
{
    Scorecard made({3, 4}, {player});
    made.record(0, 0, first);
    made.record(1, 0, second);
    return made;
}

/// A round of the two-hole course: each hole, then the round, as a game writes them.
void playRound(BestScores& scores, const Course& played, const Scorecard& round)
{
    scores.startRound();
    for (int hole = 0; hole < 2; ++hole)
    {
        scores.recordHole(played, hole, round.player(0), *round.strokes(hole, 0));
    }
    scores.recordRound(played, round);
}

class BestScoresTest : public testing::Test
{
protected:
    TestCourse folder;
    const std::string path = folder.folder() + "/share/brimlow-golf/scores.txt";
};

TEST_F(BestScoresTest, ARoundWritesItsRecordsAndAWorseOneKeepsThem)
{
    const Course greens = course("Greens");
    {
        BestScores scores(path);
        playRound(scores, greens, card("Ann", 3, 5));
    }
    EXPECT_EQ(fileBytes(path), "brimlow-golf scores 1\n"
                               "course 0123456789abcdef Greens\n"
                               "round 8 Ann\n"
                               "hole 1 3 Ann\n"
                               "hole 2 5 Ann\n");
    BestScores again(path);
    EXPECT_EQ(again.bestRound(greens, "Ann"), 8);
    playRound(again, greens, card("Ann", 4, 4));
    EXPECT_EQ(fileBytes(path), "brimlow-golf scores 1\n"
                               "course 0123456789abcdef Greens\n"
                               "round 8 Ann\n"
                               "hole 1 3 Ann\n"
                               "hole 2 4 Ann\n");
    // The card shows the records as the round began until the next one starts.
    EXPECT_EQ(again.bestHole(greens, 1, "Ann"), 5);
    again.startRound();
    EXPECT_EQ(again.bestHole(greens, 1, "Ann"), 4);
    EXPECT_FALSE(again.bestRound(course("Other"), "Ann"));
}

TEST_F(BestScoresTest, ADamagedFileIsReportedOnceAndLeftAsItIs)
{
    const char* const kDamaged[] = {
        "",
        "not scores\n",
        "brimlow-golf scores 1\nhole 1 3 Ann\n",
        "brimlow-golf scores 1\ncourse 0123456789abcdef Greens\nhole 0 3 Ann\n",
        "brimlow-golf scores 1\ncourse 0123456789abcdef Greens\nround x Ann\n",
        "brimlow-golf scores 1\ncourse 0123456789abcdef Greens\nround 3 A\x1b[1m\n",
    };
    for (const char* damaged : kDamaged)
    {
        SCOPED_TRACE(damaged);
        folder.write("scores.txt", damaged);
        const std::string file = folder.folder() + "/scores.txt";
        testing::internal::CaptureStderr();
        BestScores scores(file);
        playRound(scores, course("Greens"), card("Ann", 3, 5));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(scores.usable());
        EXPECT_EQ(fileBytes(file), damaged);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("scores.txt"), std::string::npos) << said;
        EXPECT_NE(said.find("the round plays on without records"), std::string::npos) << said;
    }
}

TEST_F(BestScoresTest, GamesFinishingAtOnceKeepEveryRecord)
{
    // Many games finish a round at the same moment, each for a player of its own; without the
    // lock and the merge under it, a write that read the file before another's rename would
    // drop that game's records.
    constexpr int kGames = 12;
    const Course greens = course("Greens");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < kGames; ++child)
    {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            char go = 0;
            close(ready[1]);
            // All start together once the parent closes the pipe.
            [[maybe_unused]] const ssize_t got = read(ready[0], &go, 1);
            BestScores scores(path);
            playRound(scores, greens, card("Player " + std::to_string(child), 3, 4));
            _exit(scores.usable() ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(ready[0]);
    close(ready[1]);
    for (const pid_t child : children)
    {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    BestScores scores(path);
    for (int child = 0; child < kGames; ++child)
    {
        const std::string name = "Player " + std::to_string(child);
        EXPECT_EQ(scores.bestRound(greens, name), 7) << name;
        EXPECT_EQ(scores.bestHole(greens, 1, name), 4) << name;
    }
}

} // namespace
