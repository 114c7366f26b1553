// WindowlessHost: stands in for the window where there is none, running a swing's ticks on demand.
#pragma once

#include "game/Host.h"

/// Keeps the swing tick the club arms instead of waiting for it, and drops redraws, swaps and
/// the simulation timer, which its owner drives itself. Publishes itself while it lives.
class WindowlessHost : public Host
{
public:
    WindowlessHost();
    ~WindowlessHost() override;
    WindowlessHost(const WindowlessHost&) = delete;
    WindowlessHost& operator=(const WindowlessHost&) = delete;

    void scheduleSwingTick(TickFunction tick, int interval) override
    {
        pendingTick = tick;
        pendingInterval = interval;
    }
    /// The tick was never handed to a timer, so it is simply forgotten.
    void abandonSwingTick() override
    {
        pendingTick = nullptr;
        pendingInterval = 0;
    }

    /// Runs armed swing ticks one after another until none is pending; returns how many ran.
    int runSwing();

    /// The interval of the swing tick armed last and not yet run; 0 when none is pending.
    int pendingInterval = 0;
    /// The swing tick armed last and not yet run; null when none is pending.
    TickFunction pendingTick = nullptr;
};
