// RecordingHost: stands in for the window, counting what the game asks of it.
#pragma once

#include "headless/WindowlessHost.h"

#include <string>
#include <vector>

/// A windowless host that also counts redisplay requests, swaps, armed ticks and closes, and
/// keeps the round's log, so a test can see what the game asked for, and run the swing when
/// it likes.
class RecordingHost : public WindowlessHost
{
public:
    void requestRedisplay() override { ++redisplays; }
    void swapBuffers() override { ++swaps; }
    void scheduleSwingTick(TickFunction tick, int interval) override
    {
        ++scheduledTicks;
        WindowlessHost::scheduleSwingTick(tick, interval);
    }
    void abandonSwingTick() override
    {
        ++abandonedTicks;
        WindowlessHost::abandonSwingTick();
    }
    void scheduleSimulationTick(int interval) override
    {
        ++scheduledSimulationTicks;
        pendingSimulationInterval = interval;
    }
    void writeRoundLog(const char* line) override
    {
        ++roundLines;
        if (keepRoundLog)
        {
            roundLog.emplace_back(line);
        }
    }
    void closeWindow() override { ++closes; }

    int redisplays = 0;
    int swaps = 0;
    int scheduledTicks = 0;
    int abandonedTicks = 0;
    int scheduledSimulationTicks = 0;
    /// The interval of the simulation tick armed last; 0 before any.
    int pendingSimulationInterval = 0;
    int roundLines = 0;
    /// Off unless a test asks: kept lines are allocated, and a stroke must step without any.
    bool keepRoundLog = false;
    /// The round's lines in the order the game wrote them, while keepRoundLog is on.
    std::vector<std::string> roundLog;
    int closes = 0;
};
