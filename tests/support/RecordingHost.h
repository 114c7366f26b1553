// RecordingHost: stands in for the window, counting what the game asks of it.
#pragma once

#include "game/Host.h"

/// Counts redisplay requests and swaps; keeps the swing tick it was asked to arm so a test can
/// run it when it likes. Publishes itself while it lives.
class RecordingHost : public Host
{
public:
    RecordingHost();
    ~RecordingHost() override;

    void requestRedisplay() override { ++redisplays; }
    void swapBuffers() override { ++swaps; }
    void scheduleSwingTick(int interval) override
    {
        ++scheduledTicks;
        pendingInterval = interval;
    }

    void abandonSwingTick() override
    {
        ++abandonedTicks;
        pendingInterval = 0;
    }
    void scheduleSimulationTick(int interval) override
    {
        ++scheduledSimulationTicks;
        pendingSimulationInterval = interval;
    }

    /// Runs armed swing ticks one after another until none is pending; returns how many ran.
    int runSwing();

    int redisplays = 0;
    int swaps = 0;
    int scheduledTicks = 0;
    /// The interval of the tick armed last and not yet run; 0 when none is pending.
    int pendingInterval = 0;
    int abandonedTicks = 0;
    int scheduledSimulationTicks = 0;
    /// The interval of the simulation tick armed last; 0 before any.
    int pendingSimulationInterval = 0;
};
