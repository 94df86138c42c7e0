#include "app/waveforms/spectrum/cursors.h"

#include "app/frame/drawing.h"
#include "app/frame/general.h"
#include "app/waveforms/graph/cursor_cross.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/geometry.h"
#include "app/waveforms/spectrum/side_panel.h"
#include "app/windows/document_form.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using platform::DeviceContext;

namespace {

constexpr int CursorNumbers[] = {1, 2};
constexpr int HeadSize = 3;

/// How far outside the plot a cursor waits whose bar is not shown.
constexpr int WaitingDistance = 2;

SpCursorRecord& CursorOf(SpLayoutRecord& layout, int number)
{
    return layout.Cursors.at(number - 1);
}

/// Draws a cursor or removes it. What it shares with the other one is left alone, so that both remain whole.
void SpCursorXor(DeviceContext& box, SpLayoutRecord& layout, int number)
{
    SpCursorRecord& cursor = CursorOf(layout, number);
    const SpCursorRecord& other = CursorOf(layout, 3 - number);
    const Rect& plot = layout.PlotRect;
    cursor.Drawn = !cursor.Drawn;

    const DeviceContext::SavedState saved(box);
    box.setDrawMode(platform::DrawMode::NotXor);
    box.setForeColor(cursor.Colour);
    PbDrawCursorMark(box, plot, cursor.X, SpGapV(layout, HeadSize), number, other.Drawn && other.X == cursor.X);

    if (InRangeLong(cursor.Y, plot.Top, plot.Bottom) && !(other.Drawn && other.Y == cursor.Y)) {
        box.setLineStyle(platform::LineStyle::Dot);
        box.line({plot.Left, cursor.Y}, {plot.Right, cursor.Y});
    }
    if (plot.contains({cursor.X, cursor.Y})) {
        const Point otherCross{other.X, other.Y};
        WvDrawCursorCross(box, {cursor.X, cursor.Y}, FitRatio(plot.Right - plot.Left, plot.Bottom - plot.Top, 40, 30),
                          {&otherCross, other.Drawn && plot.contains(otherCross) ? 1U : 0U});
    }
}

void SpCursorShow(DeviceContext& box, Spectrum& spectrum, int number)
{
    SpLayoutRecord& layout = spectrum.Layout;
    SpCursorRecord& cursor = CursorOf(layout, number);
    const int first = SpScaleFirstShown(spectrum);
    const int last = SpScaleLastShown(spectrum);
    const bool intoView = WindowTable[layout.Window].Cursors == CursorState::BringIntoView;
    if (intoView ? !InRangeLong(cursor.Bar, first, last) : !InRangeLong(cursor.Bar, 1, SpScaleBarCount(spectrum)))
        cursor.Bar = first + SpScaleBarsShown(spectrum) * (number == 1 ? 1 : 3) / 4;

    const BarGeometry bars(spectrum);
    cursor.X = cursor.Bar < first  ? layout.PlotRect.Left - WaitingDistance
               : cursor.Bar > last ? layout.PlotRect.Right + WaitingDistance
                                   : bars.SpBarCentreX(cursor.Bar);
    cursor.Y = bars.SpBarTopY(cursor.Bar);
    SpCursorXor(box, layout, number);
}

}  // namespace

void SpCursorsReset(SpLayoutRecord& layout)
{
    for (SpCursorRecord& cursor : layout.Cursors)
        cursor.Drawn = false;
}

void SpCursorsShow(DeviceContext& box, Spectrum& spectrum)
{
    // What they share has the colour of the first, so they have to come off in the reverse order.
    for (const int number : {2, 1}) {
        if (CursorOf(spectrum.Layout, number).Drawn)
            SpCursorXor(box, spectrum.Layout, number);
    }
    if (WinCursorsShown(spectrum.Layout.Window) && !spectrum.failed()) {
        for (const int number : CursorNumbers)
            SpCursorShow(box, spectrum, number);
    }
    SpDrawCursorTable(box, spectrum);
}

void SpCursorSet(int window, int cursor, int bar)
{
    Spectrum& spectrum = SpRecords(window);
    bar = ClampLong(bar, 1, SpScaleBarCount(spectrum));
    if (!spectrum.failed() && std::exchange(CursorOf(spectrum.Layout, cursor).Bar, bar) != bar)
        SpCursorsShow(WinBindForm(window).PbGraph->dc(), spectrum);
}

void SpCursorStep(int window, int cursor, int bars, bool clampToView)
{
    Spectrum& spectrum = SpRecords(window);
    const int bar = CursorOf(spectrum.Layout, cursor).Bar;
    if (!InRangeLong(bar, 1, SpScaleBarCount(spectrum)))
        return;
    int target = bar + bars;
    if (clampToView)
        target =
            bars > 0 ? std::max(target, SpScaleFirstShown(spectrum)) : std::min(target, SpScaleLastShown(spectrum));
    SpCursorSet(window, cursor, target);
}

void SpCursorDragTo(int window, int cursor, int x)
{
    Spectrum& spectrum = SpRecords(window);
    const Rect& plot = spectrum.Layout.PlotRect;
    const SpCursorRecord& record = CursorOf(spectrum.Layout, cursor);
    if (!record.Drawn)
        return;
    const int moved =
        (std::clamp(x, plot.Left, plot.Right) - record.X) * spectrum.View.BarsShown / (plot.Right - plot.Left);
    SpCursorSet(window, cursor, ClampLong(record.Bar + moved, SpScaleFirstShown(spectrum), SpScaleLastShown(spectrum)));
}

int SpCursorHit(int window, Point point)
{
    if (!WinCursorsShown(window) || WinDropTarget(window, point) != window)
        return 0;
    int hit = 0;
    int nearest = 5;
    for (const int number : CursorNumbers) {
        const SpCursorRecord& cursor = CursorOf(SpRecords(window).Layout, number);
        if (cursor.Drawn && std::abs(cursor.X - point.X) < nearest) {
            nearest = std::abs(cursor.X - point.X);
            hit = number;
        }
    }
    return hit;
}
