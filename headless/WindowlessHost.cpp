// WindowlessHost: stands in for the window where there is none, running a swing's ticks on demand.
#include "headless/WindowlessHost.h"

#include "game/Current.h"

#include <cassert>

WindowlessHost::WindowlessHost()
{
    publishHost(this);
}

WindowlessHost::~WindowlessHost()
{
    publishHost(nullptr);
}

int WindowlessHost::runSwing()
{
    int ran = 0;
    while (pendingInterval != 0)
    {
        const int interval = pendingInterval;
        const TickFunction tick = pendingTick;
        pendingInterval = 0;
        pendingTick = nullptr;
        assert(tick);
        tick(interval);
        ++ran;
    }
    return ran;
}
