/*
 * Records readings over time in a fixed order: windows, a trial sample that finds the shortest
 * workable interval, the file, then cycles of sample, flush and wait. MtRecordPrepare has to
 * succeed first, because it selects the transfer and bounds the interval; MtRecordReadings then
 * makes the run and ends file and transfer. The loop stops on a failed sample or when
 * MultTrWaitNext returns false. RecSetupPhase stays set until the file with the real channels has
 * been started.
 */
#include "app/screens/meter/recorder.h"

#include "app/link/operations/series.h"
#include "app/link/waits.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/meter/channel.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_reader.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/sampling.h"
#include "app/services/day_number.h"
#include "app/services/guard.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/waveforms/tables.h"
#include "app/windows/closing.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "texts/meter.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// The readings of one run. The groups are views into List, so List must not change while one of
// them is in use.
struct Recording {
    std::vector<MeterReading*> List;
    bool OneWindow;

    /// The readings of each window.
    std::vector<ReadingList> groups() const
    {
        if (OneWindow)
            return {List};
        std::vector<ReadingList> result;
        // The reference matters: the span points at the element inside List, while a copy in the
        // loop variable would be gone when the groups are used.
        for (MeterReading* const& reading : List)
            result.emplace_back(&reading, 1);
        return result;
    }
};

bool MtMakeWindows(const Recording& recording)
{
    MtRdValues(recording.List);
    MsgAskOnceReset();
    const int windowsBefore = WinCount();
    int window = WinActiveGet();
    for (const ReadingList group : recording.groups()) {
        window = MtMakeWindow(group, MultTrSettings.NewMode == ResultMode::Overwrite, window);
        if (window == 0) {
            // One failed window gives up the whole run, so the windows of the whole list are
            // closed, not just those of this group.
            for (const MeterReading* reading : recording.List)
                WinClose(reading->RecWindow);
            return false;
        }
    }
    if (WinCount() != windowsBefore)
        WinAutoTile();
    platform::runPendingEvents();
    return true;
}

void MtResetChannels(ReadingList list)
{
    for (MeterReading* reading : list) {
        reading->SampleCount = 0;
        MtEmptyChannel(MtChannelOf(reading->TraceIndex));
    }
}

bool MtTakeSample(const Recording& recording)
{
    MtRdValues(recording.List);
    // Stops at the first group whose sample fails; the windows after it get none in this cycle.
    return std::ranges::all_of(recording.groups(), MtWinSample);
}

/// Raises the interval to the whole seconds that the cycle since `RecordStart` has taken. False when the stop or the
/// end cut its wait short.
bool MtExtendInterval(const Recording& recording)
{
    if (!IntvWaitClockTickUnlessCut())
        return false;
    const int seconds =
        platform::roundToInt(std::chrono::duration<double>(platform::Clock::now() - RecordStart).count());
    // The interval is only ever raised here: if the cycle took 3 seconds, an interval of 1 becomes
    // 3, while one of 5 stays.
    if (seconds <= MultTrSettings.AcqInterval)
        return true;
    MultTrSettings.AcqInterval = seconds;
    for (const ReadingList group : recording.groups()) {
        const int window = group.front()->RecWindow;
        // The curves still carry the old interval, so each gets the new one and is converted again
        // before the window is redrawn.
        for (const ShownTrace& shown : WvShownTraces(window)) {
            MtSetInterval(MtChannelOf(shown.Trace.Index), seconds);
            MtChanToTrace(shown.Trace, shown.Curve);
        }
        MtRedraw(window, true);
    }
    return true;
}

/// Makes the windows, and finds out with a trial sample how long a cycle takes. Each of its waits ends on the stop and
/// on the end, as those of the recording do.
bool Prepare(const Recording& recording)
{
    constexpr int SafetyMarginMs = 300;

    const BusyStatus busy(Text::BusyPreparingRecording);
    if (!MtMakeWindows(recording))
        return false;
    MtResetChannels(recording.List);
    KwrStartFile({}, false);
    if (!IntvWaitClockTickUnlessCut())
        return false;
    RecordStart = platform::Clock::now();
    // The margin is waited out before the time is taken, so it becomes part of the measured cycle.
    // Changing the order of these calls would change what is measured.
    if (!MtTakeSample(recording) || !IntvWaitMsUnlessCut(SafetyMarginMs) || !MtExtendInterval(recording))
        return false;
    // Drops the trial sample, so that the recording counts from 0.
    MtResetChannels(recording.List);
    return true;
}

void StartFile(const Recording& recording)
{
    const double startTime = DayNumberNow();
    std::vector<const WaveDataRecord*> channels;
    for (MeterReading* reading : recording.List) {
        WaveDataRecord& curve = MtChannelOf(reading->TraceIndex);
        curve.Time = startTime;
        // The size before the push is the index of this channel: 0 for the first reading, 1 for
        // the second.
        reading->KwrChannel = static_cast<int>(channels.size());
        channels.push_back(&curve);
    }
    KwrStartFile(channels, recording.OneWindow);
}

void MtRecordLoop(const Recording& recording)
{
    RecSetupPhase = true;
    if (!Prepare(recording))
        return;
    MultTrBegin(TransferKind::Meter, static_cast<int>(recording.List.size()));
    if (IntvCutShort() || !MultTrIsRunning())
        return;
    RecordStart = platform::Clock::now();
    StartFile(recording);
    RecSetupPhase = false;
    // The first sample is taken without a wait. A failed one ends the loop before its cycle is
    // flushed.
    while (MtTakeSample(recording)) {
        KwrFlushCycle();
        if (!MultTrWaitNext())
            break;
    }
}

/// False if the user wants the recording back that the temporary file still holds.
bool MayReplaceTemporaryFile()
{
    // Only a clear No gives up the kept recording; any other answer loads it and calls off the new
    // one.
    if (!DeleteTmpRecAtExit && MsgAskYesNo(Text::AskLoadKeptRecording) != Answer::No) {
        KwrLoad(MtTmpRecFile());
        return false;
    }
    DeleteTmpRecAtExit = true;
    return true;
}

}  // namespace

bool MtRecordPrepare()
{
    // The library is checked first, so that the question about the kept recording does not come up
    // when no new one can be made.
    if (!LibCheck(Library::Wav) || !MayReplaceTemporaryFile())
        return false;
    MultTrSelect(TransferKind::Meter, true);
    MultTrSettings.AcqInterval = std::max(MultTrSettings.AcqInterval, 1);
    return true;
}

void MtRecordReadings(std::vector<MeterReading*> readings)
{
    Recording recording = {std::move(readings)};
    if (recording.List.empty())
        return;
    recording.OneWindow = MultTrSettings.Multiple && std::ssize(recording.List) <= TracesPerWindow;
    // The window that is made last ends up in front.
    if (!recording.OneWindow)
        std::ranges::reverse(recording.List);

    Guarded("MtRecordLoop", [&] { MtRecordLoop(recording); });
    // Covers the early returns of MtRecordLoop, which leave the flag set.
    RecSetupPhase = false;
    // Also after a failure, so that the samples so far can be recovered.
    KwrEndFile();
    Guarded("MtFinishWindows", MtFinishWindows);
    MultTrEnd();
}
