/*
 * Turns a scroll bar's value into a shift in divisions, and that into a new start of the x axis or
 * new centres of the y scales. A setup method gives the bar its range and place and puts it back
 * to 0; a scroll method then measures the value from the stored start or centre. Until the final
 * call only labels are drawn here, so successive values of one drag do not add up.
 */
#include "app/waveforms/graph/scroll_bars.h"

#include "app/waveforms/forms/wave_form.h"
#include "app/waveforms/graph/axes.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/setters.h"
#include "platform/numbers.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using platform::DeviceContext;

namespace {

// What a click on an arrow, and one beside the thumb, adds to a bar's value. A page is one division.
constexpr int ArrowStep = 1;
constexpr int PageStep = 10;
constexpr double ValueLimit = 32767;

void setUp(QScrollBar& bar, int min, int max, const QRect& place)
{
    // The new range and the return to 0 would otherwise be taken for a scroll by the user.
    const QSignalBlocker scrollGuard(bar);
    bar.setRange(min, max);
    bar.setSingleStep(ArrowStep);
    bar.setPageStep(PageStep);
    bar.setValue(0);
    bar.setGeometry(place);
    bar.show();
}

/// An arrow moves a tenth of a division, but at least as far as the labels can show.
double arrowDivisions(int displayExponent, double perDivision)
{
    // With two decimals shown and 0.05 per division, an arrow moves 0.01 / 0.05 = 0.2 divisions
    // instead of 0.1.
    return std::max(1.0 / PageStep, perDivision > 0 ? WavScalePower(displayExponent) / perDivision : 0);
}

// Tells the kind of move from its distance: 1 is an arrow, 10 a page, and other values count in
// units of the range's factor. With factor 2, a value of 30 gives 2 * 30 / 10 = 6 divisions.
double divisionsMoved(const WaveWindowRecord& view, GraphAxis axis, int value, double byArrow)
{
    if (std::abs(value) == ArrowStep)
        return value * byArrow;
    const double factor = std::abs(value) == PageStep ? 1 : WavScaleScrollRange(view, axis).Factor;
    return factor * value / PageStep;
}

}  // namespace

ScrollRange WavScaleScrollRange(const WaveWindowRecord& view, GraphAxis axis)
{
    const auto [below, above] = (axis == GraphAxis::X ? WavScaleXExtentDivs : WavScaleYExtentDivs)(view.Window);
    const double reach = PageStep * std::max(std::abs(below), std::abs(above));
    // An infinite or undefined extent gives a range from 0 to 0.
    if (!std::isfinite(reach))
        return {};
    double factor = 1;
    // An extent of 5000 divisions is 50000 units, so the factor becomes 2 and the end 25000.
    while (reach / factor >= ValueLimit)
        factor *= 2;
    // Rounded outwards, so that the thumb can reach the ends of the extent. The scroll methods
    // clamp what goes beyond.
    return {platform::truncateToInt(std::floor(-PageStep * below / factor)),
            platform::truncateToInt(std::ceil(PageStep * above / factor)), factor};
}

void WavScaleHScrollSetup(QScrollBar& bar, const WaveWindowRecord& view)
{
    if (WavScaleAllFit(view.Window)) {
        bar.hide();
        return;
    }
    const ScrollRange range = WavScaleScrollRange(view, GraphAxis::X);
    setUp(bar, range.Min, range.Max,
          {view.GridRect.Left, WavScaleXScaleTop(view), view.GridRect.width(), WavScaleHScrollHeight(view)});
}

void WavScaleVScrollSetup(QScrollBar& bar, const WaveWindowRecord& view)
{
    if (WvWinIsEmpty(view.Window)) {
        bar.hide();
        return;
    }
    // The bar's value grows downwards.
    const ScrollRange range = WavScaleScrollRange(view, GraphAxis::Y);
    setUp(bar, -range.Max, -range.Min,
          {WavScaleVScrollLeft(view), view.PlotRect.Top, WavScaleVScrollWidth(view), view.PlotRect.height()});
}

void WvUpdateHScroll(int window)
{
    WavScaleHScrollSetup(*WvBindForm(window).HsX, WvRecord(window));
}

void WavScaleHScroll(DeviceContext& graph, WaveWindowRecord& view, int value, bool final)
{
    const int trace = view.ActiveTrace;
    if (trace == 0)
        return;
    const TraceRecord& active = TraceTable[trace];
    const double byArrow = arrowDivisions(WvShownOrBlank(trace).XDigits, active.XPerDiv);
    const double divisions = divisionsMoved(view, GraphAxis::X, value, byArrow);
    const double start = WavScaleClampXStart(active.XStart + divisions * active.XPerDiv, view.Window);
    if (final)
        WavScaleSetXStart(start, trace, true);
    else
        WavScaleDrawXStartText(graph, view, trace, start);
}

void WavScaleVScroll(DeviceContext& graph, WaveWindowRecord& view, int value, bool final)
{
    if (view.ActiveTrace == 0)
        return;
    view.ScalesDone = true;

    double byArrow = 0;
    // All curves move by the same number of divisions, so the trace that needs the largest arrow
    // step decides.
    for (const auto& [trace, curve] : WvShownTraces(view.Window))
        byArrow = std::max(byArrow, arrowDivisions(curve.YDigits, trace.YPerDiv));
    // Undoes the swapped ends of the bar's range: at factor 1, a bar moved down to 20 lowers the
    // centres by 2 divisions.
    const double divisions = -divisionsMoved(view, GraphAxis::Y, value, byArrow);
    const auto centreOf = [divisions](int trace) {
        return WavScaleYCentreRange(trace).clamp(TraceTable[trace].YCentre + divisions * TraceTable[trace].YPerDiv);
    };

    if (final) {
        WavScaleSetYCentre(centreOf(view.ActiveTrace), view.ActiveTrace, true, true);
    } else {
        for (const int trace : WavScaleTracesWithYScale(view))
            WavScaleDrawYScale(graph, view, trace, centreOf(trace));
    }
}
