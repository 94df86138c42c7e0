/*
 * Keeps the two cursors' positions, pixels and levels in the window's record and their marks in
 * the picture. Placing a cursor settles its position on a sample, takes its marks off, computes
 * new pixels and puts the marks back; moving and stepping lead to the same path and then refresh
 * the readout. Marks are removed by inverting them again at the stored pixels, so these pixels and
 * the `Drawn` flags must match the picture at all times.
 */
#include "app/waveforms/graph/cursors.h"

#include "app/services/general.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/tables.h"
#include "app/windows/document_form.h"
#include "kw47/wav.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using platform::DeviceContext;

namespace {

// Works on all drawn cursors together. Call it in pairs around a change to the flags: the first
// call takes the marks off, the second puts the new set on.
void invertDrawn(DeviceContext& box, const WaveWindowRecord& view)
{
    InvertCursorMarks(box, view.PlotRect, WvLayoutY(view, CursorHeadSize), WvDrawnCursors(view));
}

int pixelOf(double x, const WaveWindowRecord& view)
{
    return WvXvalXcoor(x, TraceTable[view.ActiveTrace], view.GridRect, WavXDivisions(view.Window, GraphAxis::X));
}

ScaleRange xInView(const WaveWindowRecord& view)
{
    const int divisions = WavXDivisions(view.Window, GraphAxis::X);
    const TraceRecord& active = TraceTable[view.ActiveTrace];
    return {WvXcoorXval(view.PlotRect.Left, active, view.GridRect, divisions),
            WvXcoorXval(view.PlotRect.Right, active, view.GridRect, divisions)};
}

/// A quarter, or three quarters, of the way through the data in view.
double startPosition(const WaveWindowRecord& view, int number)
{
    const TraceRecord& active = TraceTable[view.ActiveTrace];
    // Data that end before the right edge shorten the span. With a start of 2, data up to 6 and 10
    // divisions of 1, the span is 4, and the cursors start at 3 and 5 before rounding.
    const double span = std::min(WavRegWinLastX(view.Window) - active.XStart,
                                 WavXDivisions(view.Window, GraphAxis::X) * active.XPerDiv);
    return WavScaleRoundX(active.XStart + (number == 1 ? 0.25 : 0.75) * span, view.Window);
}

std::optional<double> settledPosition(const WaveWindowRecord& view, int number)
{
    if (const double position = view.Cursor[number - 1].Position; position != CursorUnset) {
        const auto snapped = WvSnapToSample(position, view.Window, false);
        const bool mustBeSeen = WindowTable[view.Window].Cursors == CursorState::BringIntoView;
        // A kept position outside the plot is given up for a start position only while the window
        // asks for its cursors to be brought into view. Otherwise the cursor stays on its sample
        // and waits beside the plot. Without a sample to snap to, the empty result is passed on.
        if (!snapped || !mustBeSeen || InRangeLong(pixelOf(*snapped, view), view.PlotRect.Left, view.PlotRect.Right))
            return snapped;
    }
    return WvSnapToSample(startPosition(view, number), view.Window, false);
}

void locate(CursorRecord& cursor, const WaveWindowRecord& view, const WaveDataRecord& curve)
{
    const Rect& plot = view.PlotRect;
    cursor.PixelX = pixelOf(cursor.Position, view);
    if (cursor.PixelX < plot.Left)
        cursor.PixelX = plot.Left - CursorWaitingDistance;
    else if (cursor.PixelX > plot.Right)
        cursor.PixelX = plot.Right + CursorWaitingDistance;

    cursor.Levels.fill(LvlNoValue);
    // One row below the plot, so a block without a real level gets neither a line nor a cross from
    // `InvertCursorMarks`.
    cursor.PixelY.fill(plot.Bottom + 1);
    const BlockRange blocks = WvCurvesToDisp(curve, view.SingleCurve);
    for (int block = blocks.First; block < blocks.First + blocks.Count; ++block) {
        const int level = cursor.Levels[block] = WvXvalLvl(cursor.Position, block, curve);
        if (LvlIsReal(level)) {
            cursor.PixelY[block] = WvLvlYcoor(level, TraceTable[view.ActiveTrace], curve, view.GridRect,
                                              WavXDivisions(view.Window, GraphAxis::Y));
        }
    }
}

/// The x of the curve's first sample beyond `x` in that direction.
std::optional<double> neighbour(double x, const WaveDataRecord& curve, bool right)
{
    if (curve.SampleCount < 1)
        return std::nullopt;
    int point = std::min(WvXvalPnt(x, curve), curve.SampleCount - 1);
    const double nearest = WvPntXval(point, curve);
    // The sample found may lie on either side of `x`. If `x` has already reached it in the wanted
    // direction, the next one is taken; otherwise it is itself the answer. With samples at whole
    // numbers and `x` at 1.3, the right neighbour is 2 and the left one 1.
    if (right ? DblGeRound(x, nearest, curve.XExponent) : DblLeRound(x, nearest, curve.XExponent))
        point += right ? 1 : -1;
    return point >= 0 && point < curve.SampleCount ? std::optional(WvPntXval(point, curve)) : std::nullopt;
}

void keepNearer(std::optional<double>& best, std::optional<double> candidate, double x)
{
    // The strict comparison keeps the earlier candidate when two are equally near.
    if (candidate && (!best || std::abs(*candidate - x) < std::abs(*best - x)))
        best = candidate;
}

}  // namespace

void WvDrawCursors(DeviceContext& box, WaveWindowRecord& view, bool show)
{
    for (const int number : {1, 2})
        WvCursorMarks(box, view, number, false);
    if (!show || !WvCursorsShown(view))
        return;

    for (const int number : {1, 2})
        WvCursorPlace(box, view, number);
    WvReadoutValues(box, view);
    // Set after both cursors are placed, because `settledPosition` must still see `BringIntoView`
    // for each. From then on scrolling may leave a cursor out of view.
    WindowTable[view.Window].Cursors = CursorState::Shown;
}

void WvCursorPlace(DeviceContext& box, WaveWindowRecord& view, int number)
{
    const auto* curve = WvShownCurve(view.ActiveTrace);
    const auto position = curve ? settledPosition(view, number) : std::nullopt;
    // Without a curve or a sample, the stored position and any marks stay as they were.
    if (!position)
        return;

    // Must come before `locate`, which overwrites the pixels needed to remove the old marks.
    WvCursorMarks(box, view, number, false);
    CursorRecord& cursor = view.Cursor[number - 1];
    cursor.Position = *position;
    locate(cursor, view, *curve);
    WvCursorMarks(box, view, number, true);
}

void WvCursorMarks(DeviceContext& box, WaveWindowRecord& view, int number, bool want)
{
    bool& drawn = view.Cursor[number - 1].Drawn;
    if (drawn == want)
        return;
    // The whole set is taken off and put back, because lines that two cursors share are inverted
    // once. Inverting one cursor alone would wipe a row that the other still needs.
    invertDrawn(box, view);
    drawn = want;
    invertDrawn(box, view);
}

std::vector<CursorMark> WvDrawnCursors(const WaveWindowRecord& view)
{
    std::vector<CursorMark> marks;
    for (const int number : {1, 2}) {
        if (const CursorRecord& cursor = view.Cursor[number - 1]; cursor.Drawn)
            marks.push_back({number, cursor.Color, cursor.PixelX, {cursor.PixelY.begin(), cursor.PixelY.end()}});
    }
    return marks;
}

void WvCursorsWiped(WaveWindowRecord& view)
{
    // Just the flags change here; inverting on a cleared picture would draw the marks instead of
    // removing them.
    for (CursorRecord& cursor : view.Cursor)
        cursor.Drawn = false;
}

void WvCursorMoveTo(int window, int number, double x)
{
    WaveWindowRecord& view = WvRecord(window);
    x = DblClamp(x, WavRegWinFirstX(window), WavRegWinLastX(window));
    // The position is stored even when the cursors are hidden, so it is used when they next
    // appear. An unchanged position needs no drawing.
    if (std::exchange(view.Cursor[number - 1].Position, x) == x || !WvCursorsShown(view))
        return;
    DeviceContext& graph = WinBindForm(window).PbGraph->dc();
    WvCursorPlace(graph, view, number);
    WvReadoutValues(graph, view);
}

void WvCursorStep(int window, int number, int direction)
{
    const WaveWindowRecord& view = WvRecord(window);
    const double position = view.Cursor[number - 1].Position;
    if (!WvCursorsShown(view) || position == CursorUnset)
        return;

    std::optional<double> next;
    // The nearest neighbour among all shown traces wins. From 1.0, a trace sampled every 1.0
    // offers 2.0 and one sampled every 0.4 offers 1.2, so a step to the right goes to 1.2.
    for (const auto& [trace, curve] : WvShownTraces(window))
        keepNearer(next, neighbour(position, curve, direction >= 1), position);
    if (next)
        WvCursorMoveTo(window, number, *next);
}

std::optional<double> WvSnapToSample(double x, int window, bool withinView)
{
    const ScaleRange inView = xInView(WvRecord(window));
    if (withinView)
        x = inView.clamp(x);

    std::optional<double> nearest;
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        if (curve.SampleCount < 1)
            continue;
        const auto isSeen = [&, exponent = curve.XExponent](double sample) {
            return !withinView || DblInRound(sample, inView.Low, inView.High, exponent);
        };
        std::optional<double> sample = WvPntXval(std::min(WvXvalPnt(x, curve), curve.SampleCount - 1), curve);
        // The sample nearest to a clamped `x` can still lie just outside the view, so the search
        // goes one sample inwards. With a view from 2.5 and samples at whole numbers, 2 is
        // replaced by 3. If that is out of view too, the curve offers nothing.
        if (!isSeen(*sample))
            sample = neighbour(*sample, curve, *sample < inView.Low);
        if (sample && isSeen(*sample))
            keepNearer(nearest, sample, x);
    }
    return nearest;
}
