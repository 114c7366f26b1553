// ShotHost: stands in for the window so a swing's ticks run back to back, with no timer.
#include "tools/brimlow-shot/ShotHost.h"

#include "game/Current.h"
#include "view/Club.h"

ShotHost::ShotHost()
{
    publishHost(this);
}

ShotHost::~ShotHost()
{
    publishHost(nullptr);
}

int ShotHost::runSwing()
{
    int ran = 0;
    while (pendingSwingInterval_ != 0)
    {
        const int interval = pendingSwingInterval_;
        pendingSwingInterval_ = 0;
        swingTick(interval);
        ++ran;
    }
    return ran;
}
