// RecordingHost: stands in for the window, counting what the game asks of it.
#include "tests/support/RecordingHost.h"

#include "game/Current.h"
#include "view/Club.h"

RecordingHost::RecordingHost()
{
    publishHost(this);
}

RecordingHost::~RecordingHost()
{
    publishHost(nullptr);
}

int RecordingHost::runSwing()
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
