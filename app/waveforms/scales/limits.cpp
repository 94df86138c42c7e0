/*
 * Works out what a trace's grid shows and which values its scales may take, from the trace table
 * and the shown curves. Limits of a single curve come first, and the window's limits are then
 * folded from them over all shown traces. The x start limits depend on the x per division, and the
 * y centre limits on the y per division, so a caller that changes both must set the scale per
 * division first. Nothing is stored here: each result follows the current table, and an earlier
 * range is stale once a scale has changed.
 */
#include "app/waveforms/scales/limits.h"

#include "app/services/general.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "kw47/gen.h"
#include "kw47/wav.h"

#include <algorithm>
#include <cmath>

namespace {

// Caps the quotients of `WavScaleYExtentDivs`, which grow without bound as a y per division gets
// very small.
constexpr double MaxExtentDivisions = 2147483646;

/// The smallest `measure` over the window's curves that is not 0; 0 when there is none.
template <typename Measure>
double smallestOf(int window, Measure measure)
{
    // Here 0 means "none yet". The measures 0, 5, 0, 3 leave 0, 5, 5 and 3 in turn, so a curve
    // that measures 0 never hides another's value.
    double smallest = 0;
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        const double value = measure(curve);
        if (smallest == 0 || (value != 0 && value < smallest))
            smallest = value;
    }
    return smallest;
}

double xExtent(const WaveDataRecord& curve)
{
    return WavRegLastX(curve) - WavRegFirstX(curve);
}

double xResolution(int window)
{
    return WavScalePower(WavScaleXExp(window, Precision::Resolution));
}

/// On an odd grid a y per division is an even multiple of the resolution.
double yDivResolution(const WaveDataRecord& curve)
{
    // Half the height of an odd grid then stays a multiple of the resolution. With 5 divisions and
    // an exponent of -2 the step is 0.02, and half the span is 0.05; a step of 0.01 would give
    // 0.025, which falls between two multiples.
    return WavScalePower(curve.YExponent) * (curve.YDivisions % 2 != 0 ? 2 : 1);
}

int nearestPoint(double x, const WaveDataRecord& curve)
{
    // An x beyond either end of the data gives the first or the last sample.
    return ClampLong(WvXvalPnt(x, curve), 0, curve.SampleCount - 1);
}

/// The larger magnitude, with a minus sign if any value of the range has one.
double widestValue(ScaleRange range)
{
    const double magnitude = std::max(std::abs(range.Low), std::abs(range.High));
    // The result need not lie in the range: -2 to 10 gives -10, because the text must have room
    // for both the digits and the sign.
    return range.Low < 0 ? -magnitude : magnitude;
}

}  // namespace

double WavScaleXStart(int trace)
{
    return TraceTable[trace].XStart;
}

double WavScaleXSpan(int trace)
{
    return WvShownOrBlank(trace).XDivisions * TraceTable[trace].XPerDiv;
}

double WavScaleXRight(int trace)
{
    return WavScaleXStart(trace) + WavScaleXSpan(trace);
}

double WavScaleYSpan(int trace)
{
    return WvShownOrBlank(trace).YDivisions * TraceTable[trace].YPerDiv;
}

double WavScaleYTop(int trace)
{
    return TraceTable[trace].YCentre + WavScaleYSpan(trace) / 2;
}

int WavScaleFirstPoint(int trace)
{
    return nearestPoint(WavScaleXStart(trace), WvShownOrBlank(trace));
}

int WavScaleLastPoint(int trace)
{
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return 0;
    // In fit mode all samples count as shown, whatever the stored scale says.
    return TraceTable[trace].FitPending ? curve->SampleCount - 1 : nearestPoint(WavScaleXRight(trace), *curve);
}

int WavScaleVisibleCount(int trace)
{
    if (trace < 1)
        return 0;
    const int points = WavScaleLastPoint(trace) - WavScaleFirstPoint(trace) + 1;
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return points;
    // Both end points are counted, so samples 100 to 300 are 201 points but 200 intervals. A
    // partial view therefore stays below the sample count, which `WavScaleAllFit` relies on to
    // tell it from a full one.
    return points >= curve->SampleCount ? curve->SampleCount : points - 1;
}

bool WavScaleAllFit(int window)
{
    // A window without shown curves counts as fitting, so `WavScaleFit` does nothing there.
    return std::ranges::all_of(WvShownTraces(window), [](const ShownTrace& shown) {
        return WavScaleVisibleCount(shown.Trace.Index) >= shown.Curve.SampleCount;
    });
}

double WavScaleXDivMinCurve(const WaveDataRecord& curve)
{
    return GenMultiple(curve.SampleInterval, WavScalePower(curve.XExponent));
}

double WavScaleXDivMin(int window)
{
    return smallestOf(window, WavScaleXDivMinCurve);
}

double WavScaleFitXDivCurve(const WaveDataRecord& curve)
{
    const Ladder ladder = WavScaleXLadder(curve);
    // The curve's own x per division is a lower bound, so fitting never zooms in further than the
    // scale that came with the curve.
    const double wanted = std::max(WavRegSamplesPerDiv(curve) * curve.SampleInterval, curve.XPerDiv);
    const double rung = WavScaleLadderSnap(wanted, ladder);
    const bool startsBeforeData = WavRegFirstX(curve) != WvPntXval(0, curve);
    // When the first x is not that of sample 0, the rung is taken as it is. Otherwise it grows
    // until the grid covers the data: 25 s on 10 divisions turns a rung of 2 s, which covers 20 s,
    // into 5 s on a 1, 2, 5 ladder.
    return startsBeforeData ? rung : WavScaleStepToCover(rung, curve.XDivisions, xExtent(curve), ladder);
}

double WavScaleFitXDiv(int window)
{
    // Pairs compare by their first member, and by the second only on a tie, so 5 per division over
    // 20 s wins against 2 per division over 90 s.
    std::pair<double, double> widest;  // the largest x per division, and the longest extent that has it
    for (const auto& [trace, curve] : WvShownTraces(window))
        widest = std::max(widest, {WavScaleFitXDivCurve(curve), xExtent(curve)});

    const auto [perDivision, extent] = widest;
    const double span = WavRegWinXSpan(window);
    if (span <= extent)
        return perDivision;
    // The window's span is longer than that extent, so the step must grow further. This ladder
    // belongs to the window and has no extra stop.
    const Ladder ladder{.Kind = WvShownOrBlank(WavActiveTrace(window)).XLadder,
                        .Exponent = WavScaleXExp(window, Precision::Resolution)};
    return WavScaleStepToCover(perDivision, WavXDivisions(window, GraphAxis::X), span, ladder);
}

ScaleRange WavScaleXDivRange(int window)
{
    return {WavScaleXDivMin(window), WavScaleFitXDiv(window)};
}

double WavScaleMinSampleInterval(int window)
{
    return smallestOf(window, [](const WaveDataRecord& curve) { return curve.SampleInterval; });
}

double WavScaleCurveXBegin(int trace)
{
    return WavRegFirstX(WvShownOrBlank(trace));
}

double WavScaleWinXMin(int window)
{
    return WavRegWinFirstX(window);
}

double WavScaleXStartFollow(int trace)
{
    const TraceRecord& record = TraceTable[trace];
    const double begin = WavScaleCurveXBegin(trace);
    // The length of data that is still beyond the right edge when the view starts at the curve's
    // begin.
    const double hidden = WavRegLastX(WvShownOrBlank(trace)) - WavScaleXSpan(trace) - begin;
    if (record.FitPending || hidden <= 0 || record.XPerDiv <= 0)
        return begin;
    // Data from 0 to 23 on 10 divisions of 2 hide 3, which is 1.5 divisions. The start becomes 2
    // divisions, or 4, and the view runs from 4 to 24.
    return begin + (std::trunc(hidden / record.XPerDiv) + 1) * record.XPerDiv;
}

double WavScaleXStartMax(int window)
{
    // In fit mode this is also the result, so the range of starts shrinks to the window's first x.
    double largest = WavScaleWinXMin(window);
    if (!TraceTable[WavActiveTrace(window)].FitPending) {
        for (const auto& [trace, curve] : WvShownTraces(window))
            largest = std::max(largest, WavScaleXStartFollow(trace.Index));
    }
    return largest;
}

ScaleRange WavScaleXStartRange(int window)
{
    return {WavScaleWinXMin(window), WavScaleXStartMax(window)};
}

double WavScaleYDivMin(const WaveDataRecord& curve)
{
    return GenMultiple(curve.LevelUnit, yDivResolution(curve));
}

double WavScaleFitYDiv(const WaveDataRecord& curve)
{
    // A span of 255 has 256 levels, hence the 1. At 0.04 per level on 8 divisions they need 1.28
    // per division, which a 1, 2, 5 ladder raises to 2.
    const double allLevels = (curve.LevelSpan + 1.0) * curve.LevelUnit / curve.YDivisions;
    return WavScaleLadderSnap(std::max(allLevels, curve.YPerDiv), WavScaleYLadder(curve));
}

ScaleRange WavScaleYDivRange(const WaveDataRecord& curve)
{
    return {WavScaleYDivMin(curve), WavScaleFitYDiv(curve)};
}

ScaleRange WavScaleXExtentDivs(int window)
{
    const TraceRecord& active = TraceTable[WavActiveTrace(window)];
    if (active.XPerDiv <= 0)
        return {};
    const ScaleRange starts = WavScaleXStartRange(window);
    return {(active.XStart - starts.Low) / active.XPerDiv, (starts.High - active.XStart) / active.XPerDiv};
}

ScaleRange WavScaleYExtentDivs(int window)
{
    ScaleRange divisions;
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        // A trace without a y per division has no measure in divisions, and would cause a division
        // by zero below.
        if (trace.YPerDiv == 0)
            continue;
        const double half = WavScaleYSpan(trace.Index) / 2;
        // With its centre here, the view has the lowest data at its top edge; `highest` likewise
        // puts the highest data at the bottom edge. Data down to -4 on 8 divisions of 1 allow a
        // centre of -8, which is 8 divisions down from 0.
        const double lowest = WavScaleRoundY(WvLvlYval(curve.MinLevel, curve) - half, curve);
        const double highest = WavScaleRoundY(WvLvlYval(curve.MaxLevel, curve) + half, curve);
        divisions.Low = std::max(divisions.Low, (trace.YCentre - lowest) / trace.YPerDiv);
        divisions.High = std::max(divisions.High, (highest - trace.YCentre) / trace.YPerDiv);
    }
    return {std::min(divisions.Low, MaxExtentDivisions), std::min(divisions.High, MaxExtentDivisions)};
}

double WavScaleYCentreMin(int trace)
{
    return WavScaleYCentreRange(trace).Low;
}

double WavScaleYCentreMax(int trace)
{
    return WavScaleYCentreRange(trace).High;
}

ScaleRange WavScaleYCentreRange(int trace)
{
    const TraceRecord& record = TraceTable[trace];
    const ScaleRange divisions = WavScaleYExtentDivs(record.Window);
    // Turns the window's common number of divisions back into this trace's own values. With 8
    // divisions down, a centre of 1 and 0.5 per division, the lowest centre is -3.
    return {record.YCentre - divisions.Low * record.YPerDiv, record.YCentre + divisions.High * record.YPerDiv};
}

double WavScaleYHighest(int trace)
{
    return WavScaleYCentreMax(trace) + WavScaleYSpan(trace) / 2;
}

double WavScaleYLowest(int trace)
{
    return WavScaleYCentreMin(trace) - WavScaleYSpan(trace) / 2;
}

double WavScaleXStartLargest(int trace)
{
    return widestValue(WavScaleXStartRange(TraceTable[trace].Window));
}

double WavScaleYCentreLargest(int trace)
{
    return widestValue(WavScaleYCentreRange(trace));
}

double WavScaleXDataMaxAbs(int window)
{
    return std::max(std::abs(WavRegWinFirstX(window)), std::abs(WavRegWinLastX(window)));
}

double WavScaleYDataAbsMax(const WaveDataRecord& curve)
{
    return std::max(std::abs(WvLvlYval(curve.MinLevel, curve)), std::abs(WvLvlYval(curve.MaxLevel, curve)));
}

double WavScaleRoundX(double value, int window)
{
    return GenMultiple(value, xResolution(window));
}

double WavScaleRoundY(double value, const WaveDataRecord& curve)
{
    return GenMultiple(value, WavScalePower(curve.YExponent));
}

double WavScaleClampXDiv(double value, int window)
{
    // Only the minimum is enforced here. The upper limit is left to the caller, which can then
    // refuse a value that is too large.
    return WavScaleRoundX(std::max(value, WavScaleXDivMin(window)), window);
}

double WavScaleClampXDivCurve(double value, const WaveDataRecord& curve)
{
    return GenMultiple(std::max(value, WavScaleXDivMinCurve(curve)), WavScalePower(curve.XExponent));
}

double WavScaleSnapYDiv(double value, const WaveDataRecord& curve)
{
    return GenMultiple(std::max(value, WavScaleYDivMin(curve)), yDivResolution(curve));
}

double WavScaleClampXStart(double value, int window)
{
    return WavScaleXStartRange(window).clamp(value);
}
