// GlutHost: the game's requests to its window, carried out by GLUT.
#pragma once

#include "game/Host.h"

/// Redisplay requests, buffer swaps and the two one-shot timers, through GLUT.
class GlutHost : public Host
{
public:
    void requestRedisplay() override;
    void swapBuffers() override;
    void scheduleSwingTick(int interval) override;
    void scheduleSimulationTick(int interval) override;
};
