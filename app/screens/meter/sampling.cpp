/*
 * Takes the samples of a recording and puts them into its windows. MtMakeWindow obtains a window,
 * ties each reading to a trace of it and stores the present values as first samples. MtWinSample
 * then extends those curves and changes to a further window through MtMakeWindow once the curve is
 * full. Both find lost intervals by comparing the time since RecordStart with the SampleCount of
 * the reading, so RecordStart must be set before samples are counted.
 */
#include "app/screens/meter/sampling.h"

#include "app/link/operations/series.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/meter/channel.h"
#include "app/screens/meter/readings_panel.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/unit_axes.h"
#include "app/services/messages.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/closing.h"
#include "app/windows/placement.h"
#include "platform/numbers.h"
#include "texts/meter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

platform::Clock::time_point RecordStart;

namespace {

/// All that the axes of a trace depend on. While it stays the same, a new sample can be drawn over the old picture.
struct AxisState {
    double XStart;
    double XPerDiv;
    double YCentre;
    double YPerDiv;
    int YDigits;
    bool ShowsOverload;

    bool operator==(const AxisState&) const = default;
};

// The list has one entry for each shown trace, so comparing two lists also notices a trace that
// came or went.
std::vector<AxisState> AxisStates(int window)
{
    std::vector<AxisState> states;
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        const bool overload = curve.MaxAnyLevel == LvlOverRange || curve.MinAnyLevel == LvlInvalid;
        states.push_back({trace.XStart, trace.XPerDiv, trace.YCentre, trace.YPerDiv, curve.YDigits, overload});
    }
    return states;
}

/// A value belongs to the interval nearest to the time of its query.
int MtMissingSmps(const MeterReading& reading)
{
    // Nothing can be missing before the first sample of a reading.
    if (reading.SampleCount == 0)
        return 0;
    const double seconds = std::chrono::duration<double>(LastReadTime - RecordStart).count();
    // Rounds to the nearest interval, with an exact half going down. With an interval of 2 s and
    // three samples taken, a query at 10.4 s gives 5.2, so 5 samples were due before this one and
    // 2 are missing.
    const int due = platform::truncateToInt(std::ceil(seconds / MultTrSettings.AcqInterval - 0.5));
    return std::max(due - reading.SampleCount, 0);
}

/// A gap that reaches the end of the recording or of the window takes the place of the value too.
bool AppendSample(MeterReading& reading)
{
    WaveDataRecord& curve = MtChannelOf(reading.TraceIndex);
    const int limit = MultTrSettings.AcqMode == RepeatMode::Single ? MultTrSettings.AcqTimes : MaxChannelSamples;
    const int missing = MtMissingSmps(reading);
    // One place is kept for the value itself. With a limit of 100, 97 samples stored and 5
    // missing, the gap is cut to 2, and the value after it becomes LvlNoValue because its true
    // place lies beyond the limit.
    const int gap = std::min(missing, std::max(limit - curve.Blocks[0].Count - 1, 0));
    if (!MtSmpAdd(curve, LvlNoValue, gap))
        return false;
    // The file gets a gap or a sample only after the curve has taken it, so the file never runs
    // ahead of the window.
    if (gap > 0)
        KwrPutGap(gap);

    const std::int32_t level = gap < missing ? LvlNoValue : MtSmpLevel(curve, reading);
    if (!MtSmpAdd(curve, level))
        return false;
    KwrPutSample(level);
    // The gap counts as taken, or the next call would find the same intervals missing again.
    reading.SampleCount += gap + 1;
    return true;
}

bool StartTrace(int trace, int sourceCode, MeterReading& reading)
{
    // Through this index MtWinSample finds the curve again on later calls.
    reading.TraceIndex = trace;
    WaveDataRecord& curve = MtMakeChannel(trace, sourceCode, &reading);
    if (!MtSmpAdd(curve, MtSmpLevel(curve, reading)))
        return false;
    // Intervals that were missed since the window before this one filled up belong to neither.
    reading.SampleCount += MtMissingSmps(reading) + 1;
    MtChanToTrace(TraceTable.at(static_cast<std::size_t>(trace)), curve);
    MtScaleTrace(reading);
    return true;
}

}  // namespace

int MtMakeWindow(ReadingList list, bool overwrite, int preferred)
{
    // The axes come first because WvWinGet looks for a window to reuse by them.
    const std::vector<int> axes = MtUnitAxes(list);
    const auto [window, reused] = WvWinGet({.CurveType = RecorderCurveType,
                                            .Placement = WinDefaultPlacement(WindowKind::Waveform),
                                            .Reuse = overwrite,
                                            .Preferred = preferred,
                                            .Sources = axes});
    if (window == 0)
        return 0;
    // A window that already belongs to a reading is refused before its record is changed here.
    if (MtReadingOfWindow(window)) {
        MsgShowId(Text::MsgTooManyRecorderWindows);
        return 0;
    }
    WinSysMenuClose(window, false);
    WaveWindowRecord& view = WvRecord(window);
    view.MeterWindow = true;
    view.ScalesDone = false;

    for (std::size_t i = 0; i < list.size(); ++i) {
        const int trace = i == 0 ? view.FirstTrace : WvTraceAlloc(window);
        if (i > 0)
            WvTraceInit(trace, reused);
        list[i]->RecWindow = window;
        // Axis 3 gives source code 259, from which UnitAxisRebuild works back to the table entry.
        if (!StartTrace(trace, RecorderCurveType + axes[i], *list[i])) {
            WinCloseNoMemory(window);
            return 0;
        }
    }
    MtUpdateDecimals(window);
    return MtShowNewWindow(window) ? window : 0;
}

bool MtWinSample(ReadingList list)
{
    const int window = list.front()->RecWindow;
    if (!WvIsWaveWindow(window))
        return false;
    // The first curve decides for the whole list whether the window is full.
    const WaveDataRecord& firstCurve = MtChannelOf(list.front()->TraceIndex);
    const int firstNew = firstCurve.Blocks[0].Count;
    if (firstNew >= MaxChannelSamples)
        return MtMakeWindow(list, false, window) != 0;

    // Must be taken before the samples are added, since adding and scaling can change the axes.
    const std::vector<AxisState> before = AxisStates(window);
    for (MeterReading* reading : list) {
        if (!AppendSample(*reading)) {
            MsgOutOfMemory();
            return false;
        }
        MtScaleTrace(*reading);
    }
    // Missed intervals count as transfers. The series counts this one itself.
    MultTrSetCount(firstCurve.SampleCount - 1);
    MtFollowX(window, firstNew);

    // Comes before the second AxisStates, which has to see the new number of digits.
    const bool newLayout = MtUpdateDecimals(window);
    return MtRedraw(window, newLayout || firstCurve.SampleCount <= 2 || AxisStates(window) != before);
}
