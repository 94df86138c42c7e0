#include "app/waveforms/graph/cursors.h"

#include "app/frame/drawing.h"
#include "app/frame/general.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/graph/cursor_cross.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/tables.h"
#include "app/windows/document_form.h"
#include "kw47/wav.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

using platform::DeviceContext;

namespace {

constexpr int HeadSize = 3;
/// A cursor that is out of view is marked so many pixels beside the plot.
constexpr int EdgeMarkDistance = 2;

/// Inverts the marks of the cursors that are `Drawn`. What two marks share is inverted once, or it would vanish.
class MarkInverter {
public:
    MarkInverter(DeviceContext& box, const WaveWindowRecord& view) : m_box(box), m_view(view) {}

    void invertAll()
    {
        const DeviceContext::SavedState saved(m_box);
        m_box.setDrawMode(platform::DrawMode::NotXor);
        for (const int number : {1, 2}) {
            if (const CursorRecord& cursor = m_view.Cursor[number - 1]; cursor.Drawn)
                invert(cursor, number);
        }
    }

private:
    void invert(const CursorRecord& cursor, int number)
    {
        const Rect& plot = m_view.PlotRect;
        m_box.setForeColor(cursor.Color);
        const bool samePlace = !m_columns.insert(cursor.PixelX).second;
        PbDrawCursorMark(m_box, plot, cursor.PixelX, WvLayoutY(m_view, HeadSize), number, samePlace);

        m_box.setLineStyle(platform::LineStyle::Dot);
        for (const int y : cursor.PixelY) {
            if (y < plot.Top || y > plot.Bottom)
                continue;
            if (m_rows.insert(y).second)
                m_box.line({plot.Left, y}, {plot.Right + 1, y});
            if (plot.contains({cursor.PixelX, y}))
                invertCross({cursor.PixelX, y});
        }
    }

    /// Clipped, because what is written beside the plot may be replaced while the cross is there.
    void invertCross(Point centre)
    {
        const DeviceContext::SavedState saved(m_box);
        m_box.setClip(m_view.PlotRect);
        WvDrawCursorCross(m_box, centre, WvLayoutFit(m_view, 40, 30), m_crosses);
        m_crosses.push_back(centre);
    }

    DeviceContext& m_box;
    const WaveWindowRecord& m_view;
    std::set<int> m_columns;
    std::set<int> m_rows;
    std::vector<Point> m_crosses;
};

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
    const double span = std::min(WavRegWinLastX(view.Window) - active.XStart,
                                 WavXDivisions(view.Window, GraphAxis::X) * active.XPerDiv);
    return WavScaleRoundX(active.XStart + (number == 1 ? 0.25 : 0.75) * span, view.Window);
}

std::optional<double> settledPosition(const WaveWindowRecord& view, int number)
{
    if (const double position = view.Cursor[number - 1].Position; position != CursorUnset) {
        const auto snapped = WvSnapToSample(position, view.Window, false);
        const bool mustBeSeen = WindowTable[view.Window].Cursors == CursorState::BringIntoView;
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
        cursor.PixelX = plot.Left - EdgeMarkDistance;
    else if (cursor.PixelX > plot.Right)
        cursor.PixelX = plot.Right + EdgeMarkDistance;

    cursor.Levels.fill(LvlNoValue);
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
    if (right ? DblGeRound(x, nearest, curve.XExponent) : DblLeRound(x, nearest, curve.XExponent))
        point += right ? 1 : -1;
    return point >= 0 && point < curve.SampleCount ? std::optional(WvPntXval(point, curve)) : std::nullopt;
}

void keepNearer(std::optional<double>& best, std::optional<double> candidate, double x)
{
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
    WindowTable[view.Window].Cursors = CursorState::Shown;
}

void WvCursorPlace(DeviceContext& box, WaveWindowRecord& view, int number)
{
    const auto* curve = WvShownCurve(view.ActiveTrace);
    const auto position = curve ? settledPosition(view, number) : std::nullopt;
    if (!position)
        return;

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
    // Both are taken off and put back, as a part that they share may pass to the other cursor's colour.
    MarkInverter(box, view).invertAll();
    drawn = want;
    MarkInverter(box, view).invertAll();
}

void WvCursorsWiped(WaveWindowRecord& view)
{
    for (CursorRecord& cursor : view.Cursor)
        cursor.Drawn = false;
}

void WvCursorMoveTo(int window, int number, double x)
{
    WaveWindowRecord& view = WvRecord(window);
    x = DblClamp(x, WavRegWinFirstX(window), WavRegWinLastX(window));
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
        if (!isSeen(*sample))
            sample = neighbour(*sample, curve, *sample < inView.Low);
        if (sample && isSeen(*sample))
            keepNearer(nearest, sample, x);
    }
    return nearest;
}
