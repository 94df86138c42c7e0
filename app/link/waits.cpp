#include "app/link/waits.h"

#include "app/services/status.h"
#include "platform/clock.h"
#include "platform/termination.h"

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

/// False when `cut` ended the pause early. Both the stop and the end come as events, which end a wait for one.
bool IntvWait(int milliseconds, bool (*cut)())
{
    if (milliseconds <= 0)
        return true;
    IntvStart(platform::Milliseconds(milliseconds));
    while (!IntvElapsed()) {
        if (cut()) {
            TmInterval = Clock::now();  // so that the next pause is as long as it asks
            return false;
        }
        platform::waitForEvent(TmInterval - Clock::now());
    }
    return true;
}

bool Never()
{
    return false;
}

int MsToNextSecond()
{
    return 1000 - Clock::localTime().time().msec();
}

}  // namespace

void IntvWaitMs(int milliseconds)
{
    IntvWait(milliseconds, Never);
}

void IntvWaitClockTick()
{
    IntvWaitMs(MsToNextSecond());
}

bool IntvCutShort()
{
    return MnStopState() == StopState::Requested || platform::terminationRequested();
}

bool IntvWaitMsUnlessCut(int milliseconds)
{
    return IntvWait(milliseconds, IntvCutShort);
}

bool IntvWaitClockTickUnlessCut()
{
    return IntvWaitMsUnlessCut(MsToNextSecond());
}
