// StepBenchmark: what one 40 ms simulation step costs on the bundled hole.
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "headless/OffscreenContext.h"
#include "headless/WindowlessHost.h"
#include "view/Club.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{

// Made in main, once the GL context exists.
WindowlessHost* host = nullptr;

void launchDrive(Game& game)
{
    game.pullBackClub(45.0f);
    game.releaseClub();
    host->runSwing();
}

/// One step at a time through whole drives from the tee; a new game whenever the ball rests.
void stepThroughDrives(benchmark::State& state)
{
    for (auto _ : state)
    {
        Game& game = currentGame();
        if (game.isAiming())
        {
            state.PauseTiming();
            restartGame();
            launchDrive(currentGame());
            state.ResumeTiming();
        }
        currentGame().step(0.04f);
    }
}

BENCHMARK(stepThroughDrives);

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    if (!makeOffscreenContextCurrent(problem))
    {
        std::fprintf(stderr, "brimlow-bench: %s\n", problem.c_str());
        return 1;
    }
    std::filesystem::current_path(BRIMLOW_DATA_DIR);
    WindowlessHost windowless;
    host = &windowless;
    currentGame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
