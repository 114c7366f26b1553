// A game builds from a folder's files and publishes its scene.
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

TEST(GameLifecycle, BuildsFromTheFolderAndStartsAiming)
{
    TestCourse course;
    RecordingHost host;
    Game& game = currentGame();
    EXPECT_TRUE(game.isAiming());
    EXPECT_EQ(game.courseSurfaces.size(), 2u);
    EXPECT_EQ(currentBall().position().z, 15.0f);
    discardGame();
}
