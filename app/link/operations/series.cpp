#include "app/link/operations/series.h"

#include "app/link/connection.h"
#include "app/link/waits.h"
#include "app/services/dialog_stack.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "kw47/wave_records.h"
#include "platform/clock.h"
#include "platform/termination.h"
#include "texts/link.h"

#include <algorithm>
#include <chrono>
#include <string>

TransferKind MultTrKind = TransferKind::Screen;
TransferSettings MultTrSettings;

namespace {

using namespace std::chrono_literals;
using platform::Clock;

bool Running = false;
int Counter = 0;
int ItemCount = 0;
Clock::time_point TransferStart;

bool isCounted()
{
    return MultTrSettings.AcqMode == RepeatMode::Single;
}

void MultTrShowCount()
{
    if (Counter > 0 && !(isCounted() && MultTrSettings.AcqTimes == 1))
        StatSetCount(std::to_string(Counter));
    else
        StatClearCount();
}

/// Waits until `due`, and ends early when the series does. The panel counts the whole seconds that are left, as the
/// user counts them: the seconds since `start` rounded, so that a short transfer is followed by the whole interval. A
/// wait in which no more than a second is ever left shows nothing, and the panel keeps what it had.
void countDownTo(Clock::time_point start, Clock::time_point due)
{
    const std::chrono::seconds interval(MultTrSettings.AcqInterval);
    bool shown = false;
    while (MultTrIsRunning()) {
        const Clock::time_point now = Clock::now();
        const auto elapsed = std::chrono::round<std::chrono::seconds>(now - start);
        const auto remaining = std::max(interval - elapsed, 0s);
        shown = shown || remaining >= 2s;
        if (shown)
            StatSetCountdown(std::to_string(remaining.count()));
        if (now >= due)
            break;
        // The count goes down at each half second. A half that rounds down, to the even second, goes a nanosecond
        // later.
        const Clock::time_point change = std::max(start + elapsed + 500ms, now + Clock::duration(1));
        platform::waitForEvent(std::min(change, due) - now);
    }
}

}  // namespace

void MultTrSelect(TransferKind kind, bool useSettings)
{
    MultTrKind = kind;
    MultTrSettings = useSettings && kind != TransferKind::Setup ? StoredTransfers[kind] : TransferSettings();
}

bool MultTrAskMany(TransferKind kind, int itemCount)
{
    if (!StoredTransfers[kind].Multiple || itemCount <= TracesPerWindow)
        return true;
    const TextId question = kind == TransferKind::Meter ? Text::AskManyReadings : Text::AskManyWaveforms;
    return MsgAskYesNo1(question, std::to_string(TracesPerWindow)) == Answer::Yes;
}

void MultTrBegin(TransferKind kind, int itemCount)
{
    if (!DdeCommandActive)  // another program's command may run under a dialog that stays open
        DlgStackReset();
    MsgAskOnceReset();
    Running = true;
    MultTrKind = kind;
    ItemCount = itemCount;
    MultTrResetCount();
    MultTrUpdMenu();
    if (kind == TransferKind::Meter)
        IntvWaitClockTickUnlessCut();  // the series sees the stop or the end at its first look
    TransferStart = Clock::now();
}

void MultTrEnd()
{
    platform::traceEnd("the series ends");
    Running = false;
    MultTrUpdMenu();
    StatClearCountdown();
}

bool MultTrWaitNext()
{
    ++Counter;
    MultTrShowCount();
    ProgrStop();
    if (StartMode == RunMode::Server || (isCounted() && Counter >= MultTrSettings.AcqTimes))
        Running = false;

    // Even without an interval, so that a stop pressed while the last transfer was shown ends the series before the
    // next one begins.
    platform::runPendingEvents();
    // Counting from when a transfer was due, and not from when it woke up, keeps a long series from drifting.
    const Clock::time_point start = TransferStart;
    TransferStart = std::max(TransferStart + std::chrono::seconds(MultTrSettings.AcqInterval), Clock::now());
    countDownTo(start, TransferStart);
    MultTrUpdMenu();
    return Running;
}

bool MultTrIsRunning()
{
    // The end of the program stops a series from the moment that it is asked for, before its steps run: a transfer
    // begun after it could only be cut short, and would cost the time in which the instrument is to be switched back.
    if (!InsIsConnected() || IntvCutShort())
        Running = false;
    return Running;
}

bool MultTrIsRecToFile()
{
    return MultTrSettings.NewMode == ResultMode::Record;
}

int MultTrCount()
{
    return Counter;
}

void MultTrSetCount(int count)
{
    Counter = count;
}

void MultTrResetCount()
{
    Counter = 0;
    MultTrShowCount();
}

void MultTrUpdMenu()
{
    const bool lastItem = isCounted() && MultTrSettings.AcqTimes - Counter <= 1 && ItemCount <= 1;
    const bool stoppable = MultTrIsRunning() && !DlgAnyOpen() && !lastItem;
    MnSetStopState(stoppable ? StopState::Stoppable : StopState::None);
}
