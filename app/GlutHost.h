// GlutHost: the game's requests to its window, carried out by GLUT.
#pragma once

#include "game/Host.h"

/// Redisplay requests, buffer swaps and the two one-shot timers, through GLUT.
class GlutHost : public Host
{
public:
    void requestRedisplay() override;
    void swapBuffers() override;
    void scheduleSwingTick(TickFunction tick, int interval) override;
    void abandonSwingTick() override;
    void scheduleSimulationTick(int interval) override;

private:
    static void swingTimer(int interval);

    /// GLUT cannot take a timer back: ticks of destroyed clubs still to arrive, to be dropped.
    int abandonedSwingTicks_ = 0;
    /// The tick the club armed last; every swing tick is the same function.
    TickFunction swingTick_ = nullptr;
};
