// ShotHost: stands in for the window so a swing's ticks run back to back, with no timer.
#pragma once

#include "game/Host.h"

/// Keeps the swing tick the club arms instead of waiting for it; drops redraws, swaps and the
/// simulation timer, which the tool drives itself. Publishes itself while it lives.
class ShotHost : public Host
{
public:
    ShotHost();
    ~ShotHost() override;
    ShotHost(const ShotHost&) = delete;
    ShotHost& operator=(const ShotHost&) = delete;

    void scheduleSwingTick(int interval) override { pendingSwingInterval_ = interval; }

    /// Runs armed swing ticks one after another until none is pending; returns how many ran.
    int runSwing();

private:
    /// 0 when no tick is armed.
    int pendingSwingInterval_ = 0;
};
