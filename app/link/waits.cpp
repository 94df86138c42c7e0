#include "app/link/waits.h"

#include "platform/clock.h"

void IntvWaitMs(int milliseconds)
{
    platform::pause(platform::Milliseconds(milliseconds));
}

void IntvWaitClockTick()
{
    IntvWaitMs(1000 - platform::Clock::localTime().time().msec());
}
