/*
 * Stores requested scale values in the trace table. A setter rounds the value, checks it against
 * the range from the limits, stores it if it differs at the resolution, and then redraws on
 * request; a refused value leaves the table untouched. The x setters write to all traces of the
 * window, while the y setters write to one trace unless the centre is moved for all. The default
 * and fit functions call these setters with redrawing off, adjust the fit flags afterwards, and
 * draw once at the end.
 */
#include "app/waveforms/scales/setters.h"

#include "app/services/general.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"

#include <optional>
#include <utility>

namespace {

// Both are powers of ten: the first decides what counts as a change, the second how far a value
// may miss a limit.
struct AxisExponents {
    int Resolution;
    int Display;
};

AxisExponents xExponents(int window)
{
    return {WavScaleXExp(window, Precision::Resolution), WavScaleXExp(window, Precision::Display)};
}

AxisExponents yExponents(const WaveDataRecord& curve)
{
    return {curve.YExponent, curve.YDigits};
}

/// Nothing when the value lies visibly outside the range.
std::optional<double> admit(double value, ScaleRange range, AxisExponents exponents)
{
    // The finer test comes first. For a range of 0 to 10 with exponents -3 and -1, 10.02 fails
    // here but passes at the display precision and becomes 10, whereas 10.3 fails both and is
    // refused.
    if (DblInRound(value, range.Low, range.High, exponents.Resolution))
        return value;
    if (DblInRound(value, range.Low, range.High, exponents.Display))
        return range.clamp(value);
    return std::nullopt;
}

/// True when that is a change at the resolution.
bool store(double& field, double value, int exponent)
{
    // Differences below the resolution leave the field as it is, so they neither cause a redraw
    // nor end fit mode.
    if (DblEqRound(field, value, exponent))
        return false;
    field = value;
    return true;
}

/// Every trace that this changes leaves fit mode.
bool storeX(int window, double TraceRecord::* field, double value, int exponent)
{
    // `field` selects the x per division or the x start. A trace that already has the value keeps
    // its fit flag, so callers that need one state for the whole window must use `storeFitMode` as
    // well.
    bool changed = false;
    for (const int trace : WvTraces(window)) {
        if (store(TraceTable[trace].*field, value, exponent)) {
            TraceTable[trace].FitPending = false;
            changed = true;
        }
    }
    return changed;
}

bool storeFitMode(int window, bool on)
{
    bool changed = false;
    // The exchange runs for each trace even after a change has been found, so none keeps its old
    // flag.
    for (const int trace : WvTraces(window))
        changed |= std::exchange(TraceTable[trace].FitPending, on) != on;
    return changed;
}

enum class Redraw { KeepLayout, Full };

ScaleResult conclude(bool changed, int window, bool redraw, Redraw extent)
{
    if (changed && redraw)
        WinDraw(window, extent == Redraw::Full);
    return changed ? ScaleResult::Changed : ScaleResult::Unchanged;
}

bool setXScale(double perDivision, double start, int trace)
{
    // The x per division goes first, because the permitted starts are computed from it. The start
    // is set whether or not this changed anything, as its call stands to the left of the `||`.
    const bool scaled = WavScaleSetXDiv(perDivision, trace, false) == ScaleResult::Changed;
    return WavScaleSetXStart(start, trace, false) == ScaleResult::Changed || scaled;
}

}  // namespace

ScaleResult WavScaleSetXDiv(double value, int trace, bool redraw)
{
    const int window = TraceTable[trace].Window;
    const AxisExponents exponents = xExponents(window);
    const auto admitted = admit(WavScaleClampXDiv(value, window), WavScaleXDivRange(window), exponents);
    // Without curves the range is 0 to 0 and would admit a value of 0, so an empty window is
    // refused explicitly.
    if (!admitted || WvShownTraces(window).empty())
        return ScaleResult::OutOfRange;

    bool changed = storeX(window, &TraceRecord::XPerDiv, *admitted, exponents.Resolution);
    const int active = WavActiveTrace(window);
    // A larger x per division lowers the last permitted start, and a view beyond it is pulled
    // back. For data from 0 to 99 on 10 divisions, going from 2 to 5 per division lowers that
    // limit from 80 to 50.
    if (const double last = WavScaleXStartMax(window); DblGtRound(WavScaleXStart(active), last, exponents.Resolution))
        changed |= WavScaleSetXStart(last, active, false) == ScaleResult::Changed;
    return conclude(changed, window, redraw, Redraw::Full);
}

ScaleResult WavScaleSetXStart(double value, int trace, bool redraw)
{
    const int window = TraceTable[trace].Window;
    const AxisExponents exponents = xExponents(window);
    const auto admitted = admit(WavScaleRoundX(value, window), WavScaleXStartRange(window), exponents);
    if (!admitted)
        return ScaleResult::OutOfRange;
    const bool changed = storeX(window, &TraceRecord::XStart, *admitted, exponents.Resolution);
    return conclude(changed, window, redraw, Redraw::KeepLayout);
}

ScaleResult WavScaleSetYDiv(double value, int trace, bool redraw)
{
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return ScaleResult::OutOfRange;
    // A value below one level is raised to the minimum before the check, so it is not refused for
    // being too small.
    const auto admitted = admit(WavScaleSnapYDiv(value, *curve), WavScaleYDivRange(*curve), yExponents(*curve));
    if (!admitted)
        return ScaleResult::OutOfRange;
    TraceRecord& record = TraceTable[trace];
    return conclude(store(record.YPerDiv, *admitted, curve->YExponent), record.Window, redraw, Redraw::Full);
}

ScaleResult WavScaleSetYCentre(double value, int trace, bool redraw, bool allTraces)
{
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return ScaleResult::OutOfRange;
    const auto admitted = admit(WavScaleRoundY(value, *curve), WavScaleYCentreRange(trace), yExponents(*curve));
    if (!admitted)
        return ScaleResult::OutOfRange;

    TraceRecord& record = TraceTable[trace];
    bool changed = false;
    if (allTraces && record.YPerDiv != 0) {
        // Taken before the loop, which also moves this trace. A move from 0 to 4 at 2 per division
        // is 2 divisions, so a trace with 0.5 per division moves by 1. The admitted range is
        // common in divisions, so it covers the other traces too.
        const double divisions = (*admitted - record.YCentre) / record.YPerDiv;
        for (const auto& [moved, itsCurve] : WvShownTraces(record.Window))
            changed |= store(moved.YCentre, moved.YCentre + divisions * moved.YPerDiv, itsCurve.YExponent);
    } else {
        // Also the way for a trace whose y per division is 0, as its move cannot be expressed in
        // divisions.
        changed = store(record.YCentre, *admitted, curve->YExponent);
    }
    return conclude(changed, record.Window, redraw, Redraw::KeepLayout);
}

bool WavScaleXIsDefault(int window)
{
    const TraceRecord& active = TraceTable[WavActiveTrace(window)];
    const auto* curve = WvShownCurve(WavActiveTrace(window));
    const int exponent = WavScaleXExp(window, Precision::Resolution);
    // Fit mode is not the default, even if both values match. Without a curve there is nothing to
    // return to, so that counts as default.
    return !curve || (!active.FitPending && DblEqRound(active.XStart, curve->XStart, exponent) &&
                      DblEqRound(active.XPerDiv, curve->XPerDiv, exponent));
}

bool WavScaleYIsDefault(int trace)
{
    const TraceRecord& record = TraceTable[trace];
    const auto* curve = WvShownCurve(trace);
    return !curve || (DblEqRound(record.YCentre, curve->YCentre, curve->YExponent) &&
                      DblEqRound(record.YPerDiv, curve->YPerDiv, curve->YExponent));
}

ScaleResult WavScaleXDefault(int trace, bool redraw)
{
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return ScaleResult::Unchanged;
    const int window = TraceTable[trace].Window;
    bool changed = setXScale(curve->XPerDiv, curve->XStart, trace);
    // Needed in addition, because traces whose values already matched have kept their fit flag.
    changed |= storeFitMode(window, false);
    return conclude(changed, window, redraw, Redraw::Full);
}

ScaleResult WavScaleYDefault(int trace, bool redraw)
{
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return ScaleResult::Unchanged;
    // The y per division goes first, because the range of the centre depends on it.
    bool changed = WavScaleSetYDiv(curve->YPerDiv, trace, false) == ScaleResult::Changed;
    changed |= WavScaleSetYCentre(curve->YCentre, trace, false) == ScaleResult::Changed;
    return conclude(changed, TraceTable[trace].Window, redraw, Redraw::Full);
}

ScaleResult WavScaleFit(int window, bool redraw)
{
    if (WavScaleAllFit(window))
        return ScaleResult::Unchanged;
    bool changed = setXScale(WavScaleFitXDiv(window), WavScaleWinXMin(window), WavActiveTrace(window));
    // Must come after the scales are set, since storing a changed x value clears the flag.
    changed |= storeFitMode(window, true);
    return conclude(changed, window, redraw, Redraw::Full);
}
