#include "app/link/waits.h"

#include "platform/clock.h"

using platform::Clock;

namespace {

/// When the running pause ends.
Clock::time_point TmInterval;

bool IntvElapsed()
{
    return Clock::now() >= TmInterval;
}

void IntvStart(platform::Milliseconds interval)
{
    if (IntvElapsed())
        TmInterval = Clock::now() + interval;
}

}  // namespace

void IntvWaitMs(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    IntvStart(platform::Milliseconds(milliseconds));
    while (!IntvElapsed())
        platform::waitForEvent(TmInterval - Clock::now());
}

void IntvWaitClockTick()
{
    IntvWaitMs(1000 - Clock::localTime().time().msec());
}
