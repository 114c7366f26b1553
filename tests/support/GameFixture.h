// GameFixture: a test that builds games, with the game discarded however the test ends.
#pragma once

#include "tests/support/RecordingHost.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

#include <string>

/// A course in a folder of its own and a host that records what the game asks of it; the
/// test builds the game with currentGame() once the files are as it wants them. Whatever
/// game exists when the test ends is discarded, also when an assertion stopped it early, so
/// the next test in the process starts without one.
class GameFixture : public testing::Test
{
protected:
    explicit GameFixture(const std::string& config = kFlatConfig,
                         const std::string& level = kFlatLevel);
    ~GameFixture() override;

    /// Pulls the current game's club back by `backswing` degrees, lets go and runs the swing
    /// through to the launch.
    void swing(float backswing);

    TestCourse course;
    RecordingHost host;
};
