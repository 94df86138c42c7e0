#include "app/link/waits.h"

#include "platform/clock.h"

namespace {

void IntvStop();

platform::Timer& TmInterval()
{
    static platform::Timer timer(IntvStop);
    return timer;
}

bool IntvElapsed()
{
    return !TmInterval().running();
}

void IntvStart(platform::Milliseconds interval)
{
    if (IntvElapsed())
        TmInterval().startRepeating(interval);
}

void IntvStop()
{
    TmInterval().stop();
}

}  // namespace

void IntvWaitMs(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const platform::Milliseconds interval(milliseconds);
    IntvStart(interval);
    while (!IntvElapsed())
        platform::waitForEvent(interval);
}

void IntvWaitClockTick()
{
    IntvWaitMs(1000 - platform::Clock::localTime().time().msec());
}
