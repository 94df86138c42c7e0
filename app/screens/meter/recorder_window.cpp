/*
 * Sets up the curve behind a recorded trace, fits its scales to the levels it holds and redraws
 * the window as samples arrive. A trace leads to its curve through its current curve, so
 * MtMakeChannel has to run for a trace before the scaling functions touch it. MtScaleTrace and
 * MtFollowX adjust a recording in progress, while MtAutoScale stores the fitted y scale in the
 * curves, for loaded recordings and for windows whose recording has ended. Traces, curves and
 * windows live in shared tables that are reached by index.
 */
#include "app/screens/meter/recorder_window.h"

#include "app/link/units.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/meter/channel.h"
#include "app/screens/meter/reading_numbers.h"
#include "app/screens/meter/readings_panel.h"
#include "app/screens/meter/unit_axes.h"
#include "app/services/general.h"
#include "app/services/guard.h"
#include "app/services/picture_box.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/graph/data_table.h"
#include "app/waveforms/graph/drawing.h"
#include "app/waveforms/graph/scroll_bars.h"
#include "app/waveforms/recorder_ops.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/window_table.h"
#include "kw47/gen.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

TraceRecord& TraceOf(int trace)
{
    return TraceTable.at(static_cast<std::size_t>(trace));
}

bool HasRealLevels(const WaveDataRecord& curve)
{
    return LvlIsReal(curve.MinLevel) && LvlIsReal(curve.MaxLevel);
}

/// Of the usual eight divisions, one at each edge stays free.
double MtYDiv(const WaveDataRecord& curve)
{
    constexpr double FewestLevels = 10;

    // The difference is taken in double, as two 32-bit levels can lie further apart than 32 bits
    // hold. A curve without real levels counts as range 0.
    const double range = HasRealLevels(curve) ? static_cast<double>(curve.MaxLevel) - curve.MinLevel : 0;
    // With 8 divisions, a range of 1200 levels gives 1205 / 6, rounded to 201 levels per division.
    // A range of 0 gives 1, which the minimum in the return line lifts to 10.
    const double levels = std::nearbyint(curve.YDivisions == 8 ? (range + 5) / 6 : range / curve.YDivisions);
    Ladder ladder = WavScaleYLadder(curve);
    ladder.ExtraStop = 0;
    return WavScaleLadderSnap(WavScaleSnapYDiv(std::max(levels, FewestLevels) * curve.LevelUnit, curve), ladder);
}

double MtMidOffset(const WaveDataRecord& curve, double perDivision)
{
    const double middle = HasRealLevels(curve) ? (static_cast<double>(curve.MaxLevel) + curve.MinLevel) / 2 : 0;
    return GenMultiple(WvLvlYval(platform::roundToInt<std::int32_t>(middle), curve), perDivision);
}

/// The sample that gave a new window its scales is none of the recording.
void MtHideSetupSample(int window)
{
    // Outside the setup phase the samples are the recording's own, and clearing the counts would
    // lose them.
    if (!RecSetupPhase)
        return;
    for (const int trace : WvTraces(window))
        MtChannelOf(trace).SampleCount = 0;
}

void DrawNewSample(int window)
{
    WaveWindowRecord& view = WvRecord(window);
    platform::DeviceContext& graph = WinBindForm(window).PbGraph->dc();
    WvDrawCurves(graph, view);
    WvDrawDataTable(graph, view);
    MtDrawValues(graph, view, false);
    WvUpdateHScroll(window);
}

}  // namespace

WaveDataRecord& MtMakeChannel(int trace, int sourceCode, const MeterReading* reading)
{
    const int slot = WavRegCurveSlot(0, trace);
    TraceRecord& record = TraceOf(trace);
    record.CurveCount = 1;
    // The trace must point at its slot before MtChannelOf is called, which finds the curve through
    // the trace's current curve.
    record.FirstCurve = record.CurrentCurve = slot;

    WaveDataRecord& curve = MtChannelOf(trace);
    // The old blocks are freed before the record is reset, because the reset wipes what the record
    // knows of them.
    WavRegCurveFreeBlocks(curve);
    curve = {};
    WavRegCurveInit(curve, trace, slot, sourceCode);
    MtInitChannel(sourceCode, curve, reading);
    return curve;
}

WaveDataRecord& MtChannelOf(int trace)
{
    return CurveTable.at(static_cast<std::size_t>(WvCurrentCurve(trace)));
}

void MtChanToTrace(TraceRecord& trace, const WaveDataRecord& curve)
{
    trace.Name = curve.Name;
    trace.XStart = 0;
    trace.XPerDiv = curve.XPerDiv;
    trace.XTitleCustom = trace.YTitleCustom = trace.FitPending = false;
    trace.XUnit = InsUnitDisplayText(curve.XUnit);
    trace.YUnit = InsUnitDisplayText(curve.YUnit);
}

void MtScaleTrace(const MeterReading& reading)
{
    WaveDataRecord& curve = MtChannelOf(reading.TraceIndex);
    const double perDivision = MtYDiv(curve);
    WavScaleSetYDiv(perDivision, reading.TraceIndex, false);
    const double offset = MtMidOffset(curve, perDivision);
    // Once ScalesDone is set, MtShiftOffset is not even called. Otherwise the centre follows only
    // if it returns true, so that trace and curve keep to the same offset.
    if (!WvRecord(reading.RecWindow).ScalesDone && MtShiftOffset(offset, curve, reading))
        TraceOf(reading.TraceIndex).YCentre = offset;
}

void MtAutoScale(int window)
{
    for (const int trace : WvTraces(window)) {
        WaveDataRecord& curve = MtChannelOf(trace);
        // Takes the power of ten nearest to the unit on the logarithmic scale: 0.005 has the
        // logarithm -2.30, and adding 0.5 and rounding down gives -2. The unit must be above 0.
        if (curve.YExponent == UnknownExponent)
            curve.YExponent = platform::truncateToInt(std::floor(std::log10(curve.LevelUnit) + 0.5));
        // Texts never show digits finer than the resolution: a file without a record of the digits leaves them at
        // the finest there is.
        curve.YDigits = std::max(curve.YDigits, curve.YExponent);
        // Comes before the fit, since MtYDiv and MtMidOffset both work from the curve's lowest and
        // highest level.
        WavRegLevelSpan(curve);
        curve.YPerDiv = MtYDiv(curve);
        curve.YCentre = MtMidOffset(curve, curve.YPerDiv);
        WavScaleYDefault(trace, false);
    }
}

void MtSetTimeSpan(int window)
{
    const int trace = WvRecord(window).FirstTrace;
    WaveDataRecord& curve = MtChannelOf(trace);
    WavScaleSetXDiv(curve.XPerDiv, trace, false);
    // The start is worked out only after the x scale is set, because it depends on how much time
    // the window spans.
    curve.XStart = WavScaleXStartFollow(trace);
    WavScaleSetXStart(curve.XStart, trace, false);
}

void MtFollowX(int window, int firstNew)
{
    const int trace = WvRecord(window).FirstTrace;
    WaveDataRecord& curve = MtChannelOf(trace);
    const double edge = WavScaleXRight(trace);
    // The view moves only when the new samples cross the right edge. If the sample before them was
    // already there, the user is looking at an earlier part; if the newest is still short of it,
    // there is room left.
    if (DblGeRound(WvPntXval(firstNew - 1, curve), edge, curve.XExponent) ||
        DblLtRound(WvPntXval(curve.SampleCount - 1, curve), edge, curve.XExponent))
        return;

    // Puts the newest sample into the last division. With 10 divisions of 5 s and a sample each
    // second, sample 51 lies at the edge of 50 s: floor(51 / 5) - 9 is 1 division, so the view
    // starts at sample index 5 and ends at 55 s.
    const double samplesPerDivision = TraceOf(trace).XPerDiv / curve.SampleInterval;
    const double divisions = std::floor(curve.SampleCount / samplesPerDivision) - (curve.XDivisions - 1);
    curve.XStart = WvPntXval(platform::roundToInt(divisions * samplesPerDivision), curve);
    // The x position was derived from the first trace alone, and the window's traces share it.
    for (const int each : WvTraces(window))
        TraceOf(each).XStart = curve.XStart;
}

bool MtShowNewWindow(int window)
{
    MtHideSetupSample(window);
    return WinShowNew(window);
}

bool MtRedraw(int window, bool full)
{
    return Guarded("MtRedraw", [&] {
        MtHideSetupSample(window);
        if (full)
            return WinDraw(window, true);
        DrawNewSample(window);
        return true;
    });
}

const MeterReading* MtReadingOfWindow(int window)
{
    const auto found = std::ranges::find(MeterReadings, window, &MeterReading::RecWindow);
    // The pointer leads into MeterReadings itself, so it must not be kept across a change of that
    // list.
    return found == MeterReadings.end() ? nullptr : &*found;
}

void MtFinishWindows()
{
    for (const int window : WinAll(WindowKind::Waveform)) {
        // Testing the flag also clears it, so a second call passes over windows that are already
        // finished.
        if (!std::exchange(WvRecord(window).MeterWindow, false))
            continue;
        MtAutoScale(window);
        WinDraw(window, true);
        WvTracesSpectrumUpdate(window);
    }
}

void MtRegisterRecorder()
{
    RecorderOps = {.LayoutValues = MtLayoutValues,
                   .DrawValues = MtDrawValues,
                   .ValueWidths = MtValueWidths,
                   .ClearAll = MtClearAll};
}
