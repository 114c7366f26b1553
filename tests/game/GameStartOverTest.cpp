// The tools' sequences on one built game: started over, or put back to a snapshot, a game plays
// every later stroke to the bit as one built afresh does.
#include "game/Current.h"
#include "game/Game.h"
#include "game/GameFiles.h"
#include "game/GameSnapshot.h"
#include "headless/HeightField.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestCourse.h"
#include "toolkit/ShotRunner.h"
#include "view/Club.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Checks by exact comparison that reusing a game leaves nothing behind from earlier play. Each
// test writes a course to a folder, builds a game from its files and plays the strokes through a
// runner that writes its trace into memory. It then disturbs the same game, starts it over or
// restores a snapshot, and replays the strokes. The second trace and the host's round log must
// equal the first, so the log is cleared before each replay.
Stroke stroke(float turn, float backswing)
{
    Stroke played;
    played.turn = turn;
    played.backswing = backswing;
    return played;
}

/// Plays `strokes` on the current game, numbered from `first`, and returns their trace.
std::string traceOf(RecordingHost& host, const std::vector<Stroke>& strokes, int first = 1,
                    int maxTicks = 5000)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* trace = open_memstream(&buffer, &size);
    ShotRunner runner(host, maxTicks, trace);
    int number = first;
    for (const Stroke& played : strokes)
    {
        runner.play(number++, played);
    }
    // The stream must be closed before the buffer is read: only a flush or close brings the
    // pointer and size up to date. The buffer then belongs to the caller, hence the free after the
    // copy.
    std::fclose(trace);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

struct Course
{
    const char* name;
    std::string config;
    std::string level;
    /// Strokes that come to rest, then one that holes or runs long.
    std::vector<Stroke> strokes;
};

std::vector<Course> courses()
{
    const HeightField hills(10000, 3);
    return {{"bundled hole",
             fileBytes(sourcePath("data/config.txt")),
             fileBytes(sourcePath("data/level.txt")),
             {stroke(0, 45), stroke(-12, 30), stroke(-1.4f, 12)}},
            {"10k hills",
             hills.configText,
             levelText(hills.level),
             {stroke(0, 12), stroke(40, 8), stroke(-70, 15)}}};
}

class GameStartOver : public testing::Test
{
protected:
    // A failed ASSERT returns from the test body before its own discardGame, so the game is
    // dropped here as well.
    ~GameStartOver() override { discardGame(); }

    RecordingHost host;
};

TEST_F(GameStartOver, AStartedOverGamePlaysAsOneBuiltAfresh)
{
    host.keepRoundLog = true;
    for (const Course& course : courses())
    {
        SCOPED_TRACE(course.name);
        TestCourse folder(course.config, course.level);
        const GameFiles files = readGameFiles();
        startShotGame(files);
        const std::string fresh = traceOf(host, course.strokes);
        const std::vector<std::string> freshLog = host.roundLog;
        // Two empty traces would also compare equal, so the reference must hold real output.
        ASSERT_GT(fresh.size(), 1000u);

        // Left in every state a stroke can leave it: moved camera, ball under way, mid-swing.
        host.roundLog.clear();
        currentGame().orbitCamera(0.5f, 0.2f);
        traceOf(host, {stroke(25, 40)}, 1, 7);
        startShotGameOver();
        traceOf(host, {stroke(-30, 45)});
        // No step follows the release, so the club is still swinging when the game is started
        // over.
        currentGame().pullBackClub(20.0f);
        currentGame().releaseClub();
        ASSERT_TRUE(currentClub().isSwinging());
        startShotGameOver();
        EXPECT_FALSE(currentClub().isSwinging());

        host.roundLog.clear();
        // Compared inside EXPECT_TRUE so that a failure does not print both long traces.
        EXPECT_TRUE(traceOf(host, course.strokes) == fresh) << "the traces differ";
        EXPECT_EQ(host.roundLog, freshLog);
        discardGame();
        // The next course copies its reference log without clearing first, so entries left here
        // would end up in it.
        host.roundLog.clear();
    }
}

TEST_F(GameStartOver, ARestoredSnapshotUndoesTheStrokesSinceToTheBit)
{
    host.keepRoundLog = true;
    for (const Course& course : courses())
    {
        SCOPED_TRACE(course.name);
        TestCourse folder(course.config, course.level);
        const GameFiles files = readGameFiles();
        // With three strokes per course this leaves two, played as numbers 2 and 3 in both the
        // reference and the replay.
        const std::vector<Stroke> rest(course.strokes.begin() + 1, course.strokes.end());
        startShotGame(files);
        traceOf(host, {course.strokes.front()});
        host.roundLog.clear();
        const std::string reference = traceOf(host, rest, 2);
        const std::vector<std::string> referenceLog = host.roundLog;

        startShotGameOver();
        traceOf(host, {course.strokes.front()});
        // Taken at the point where the reference trace began, after the first stroke and before
        // the camera moves.
        const GameSnapshot moment = currentGame().snapshot();
        currentGame().orbitCamera(-1.0f, 0.3f);
        currentGame().zoomIn();
        traceOf(host, {stroke(60, 45), stroke(-90, 30)}, 2, 9);
        currentGame().restore(moment);
        host.roundLog.clear();
        EXPECT_TRUE(traceOf(host, rest, 2) == reference) << "the traces differ";
        EXPECT_EQ(host.roundLog, referenceLog);
        discardGame();
        host.roundLog.clear();
    }
}

} // namespace
