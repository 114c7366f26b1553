// The simulation step allocates nothing: a whole stroke, bounces, rolling and rest included.
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{

// Counted only while a test asks; the replacement below serves the whole test binary, which
// holds this test alone.
bool countingAllocations = false;
long allocations = 0;

// The flat square with a wall across z = -18 facing the tee, so the stroke bounces as well.
const char* const kWalledLevel = "8\n"
                                 "-20 0 -20\n"
                                 "20 0 -20\n"
                                 "20 0 20\n"
                                 "-20 0 20\n"
                                 "-20 0 -18\n"
                                 "20 0 -18\n"
                                 "20 4 -18\n"
                                 "-20 4 -18\n"
                                 "4\n"
                                 "0 3 2 0 -1 0\n"
                                 "0 2 1 0 -1 0\n"
                                 "4 5 6 0.6 0.4 0.2\n"
                                 "4 6 7 0.6 0.4 0.2\n";

class GameStepAllocation : public GameFixture
{
protected:
    GameStepAllocation()
        : GameFixture(kFlatConfig, kWalledLevel)
    {
    }
};

} // namespace

void* operator new(std::size_t size)
{
    if (countingAllocations)
    {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

// Out of line: inlined into the test factory's clean-up, GCC sees free() on what the opaque
// operator new returned and warns of a mismatch.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

TEST_F(GameStepAllocation, AWholeStrokeStepsWithoutAllocating)
{
    Game& game = currentGame();
    swing(30.0f);
    ASSERT_TRUE(game.isMoving());

    int steps = 0;
    countingAllocations = true;
    while (!game.isAiming() && steps < 5000)
    {
        game.step(0.04f);
        ++steps;
    }
    countingAllocations = false;

    EXPECT_TRUE(game.isAiming()) << "the stroke did not come to rest in " << steps << " steps";
    // It came back off the wall: the bounce's sub-steps were counted too.
    EXPECT_GT(currentBall().position().z, -17.0f);
    EXPECT_GT(steps, 20);
    EXPECT_EQ(allocations, 0) << "over " << steps << " steps";
}
