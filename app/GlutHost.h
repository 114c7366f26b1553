// GlutHost: the game's requests to its window, carried out by GLUT.
#pragma once

#include "app/FrameLog.h"
#include "game/Host.h"

/// Redisplay requests, buffer swaps and the two one-shot timers, through GLUT; the round's
/// log on standard output.
class GlutHost : public Host
{
public:
    /// With `assist`, every frame gets the player's overlay just before it is shown.
    explicit GlutHost(bool assist = false);

    void requestRedisplay() override;
    /// Draws the overlay over the finished frame when assisting, then swaps; the window tests'
    /// frame log gets the frame's line.
    void swapBuffers() override;
    void scheduleSwingTick(TickFunction tick, int interval) override;
    void abandonSwingTick() override;
    void scheduleSimulationTick(int interval) override;
    /// The line and a line break on standard output, flushed at once.
    void writeRoundLog(const char* line) override;
    /// Leaves GLUT's loop; the process then ends with status 0.
    void closeWindow() override;

private:
    static void swingTimer(int interval);

    bool assist_;
    FrameLog frameLog_;

    /// GLUT cannot take a timer back: ticks of destroyed clubs still to arrive, to be dropped.
    int abandonedSwingTicks_ = 0;
    /// The tick the club armed last; every swing tick is the same function.
    TickFunction swingTick_ = nullptr;
};
