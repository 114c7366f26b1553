// WindowlessHost: stands in for the window where there is none, running a swing's ticks on demand.
#include "game/WindowlessHost.h"

#include "game/Current.h"
#include "view/Club.h"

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
        pendingInterval = 0;
        swingTick(interval);
        ++ran;
    }
    return ran;
}
