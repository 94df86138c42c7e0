/*
 * Places, draws and moves the two cursors of a spectrum window. Drawing inverts pixels, so a
 * second drawing at the same place removes the first; `X`, `Y` and `Drawn` must therefore describe
 * what is on the picture until it has been removed. Stepping and dragging work out a target bar
 * and go through `SpCursorSet`, which stores it and has `SpCursorsShow` replace the marks. The bar
 * is what lasts, and the pixels are worked out from it at each showing.
 */
#include "app/waveforms/spectrum/cursors.h"

#include "app/services/general.h"
#include "app/waveforms/graph/cursor_marks.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/geometry.h"
#include "app/waveforms/spectrum/side_panel.h"
#include "app/windows/document_form.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <utility>
#include <vector>

using platform::DeviceContext;

namespace {

constexpr int CursorNumbers[] = {1, 2};

SpCursorRecord& CursorOf(SpLayoutRecord& layout, int number)
{
    // `at` throws for a number other than 1 or 2.
    return layout.Cursors.at(number - 1);
}

std::vector<CursorMark> DrawnMarks(const SpLayoutRecord& layout)
{
    std::vector<CursorMark> marks;
    for (const int number : CursorNumbers) {
        if (const SpCursorRecord& cursor = layout.Cursors[number - 1]; cursor.Drawn)
            marks.push_back({number, cursor.Colour, cursor.X, {cursor.Y}});
    }
    return marks;
}

/// Draws or removes the cursors that count as drawn.
void SpCursorXor(DeviceContext& box, const SpLayoutRecord& layout)
{
    InvertCursorMarks(box, layout.PlotRect, SpGapV(layout, CursorHeadSize), DrawnMarks(layout));
}

/// Gives a cursor its bar and its pixels, for the next `SpCursorXor` to draw.
void SpCursorShow(Spectrum& spectrum, const BarGeometry& bars, int number)
{
    SpLayoutRecord& layout = spectrum.Layout;
    SpCursorRecord& cursor = CursorOf(layout, number);
    const int first = SpScaleFirstShown(spectrum);
    const int last = SpScaleLastShown(spectrum);
    const bool intoView = WindowTable[layout.Window].Cursors == CursorState::BringIntoView;
    // Normally a cursor may stand on a bar outside the view. While the window asks for its cursors
    // to be brought into view, such a bar counts as misplaced too. The default places are a
    // quarter and three quarters along: bars 7 and 19 when 1 to 25 are shown.
    if (intoView ? !InRangeLong(cursor.Bar, first, last) : !InRangeLong(cursor.Bar, 1, SpScaleBarCount(spectrum)))
        cursor.Bar = first + SpScaleBarsShown(spectrum) * (number == 1 ? 1 : 3) / 4;

    // A cursor outside the view is placed beyond the edge of the plot on its own side, but keeps
    // its bar.
    cursor.X = cursor.Bar < first  ? layout.PlotRect.Left - CursorWaitingDistance
               : cursor.Bar > last ? layout.PlotRect.Right + CursorWaitingDistance
                                   : bars.SpBarCentreX(cursor.Bar);
    cursor.Y = bars.SpBarTopY(cursor.Bar);
    cursor.Drawn = true;
}

}  // namespace

void SpCursorsReset(SpLayoutRecord& layout)
{
    // Only the flags change. After the picture is painted over, a flag left set would make the
    // next `SpCursorXor` draw the old mark instead of removing it.
    for (SpCursorRecord& cursor : layout.Cursors)
        cursor.Drawn = false;
}

void SpCursorsShow(DeviceContext& box, Spectrum& spectrum)
{
    // Removes the old marks, which must happen before `SpCursorShow` overwrites their pixels.
    SpCursorXor(box, spectrum.Layout);
    SpCursorsReset(spectrum.Layout);
    if (WinCursorsShown(spectrum.Layout.Window) && !spectrum.failed()) {
        const BarGeometry bars(spectrum);
        for (const int number : CursorNumbers)
            SpCursorShow(spectrum, bars, number);
        SpCursorXor(box, spectrum.Layout);
    }
    SpDrawCursorTable(box, spectrum);
}

void SpCursorSet(int window, int cursor, int bar)
{
    Spectrum& spectrum = SpRecords(window);
    bar = ClampLong(bar, 1, SpScaleBarCount(spectrum));
    // The bar may change before the old mark is gone, because removal goes by the stored pixels.
    // If the bar stays the same, nothing is redrawn.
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
    // Limits only the side that the step comes from. With 10 to 20 shown, a step of 1 from bar 2
    // lands on 10, while one from bar 20 still goes on to 21.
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
    // Measured from the drawn mark and not from the last mouse position, so small movements add up
    // until they make a whole bar. With 20 bars on 400 pixels, 45 pixels give 2 bars, and fewer
    // than 20 give none.
    const int moved =
        (std::clamp(x, plot.Left, plot.Right) - record.X) * spectrum.View.BarsShown / (plot.Right - plot.Left);
    SpCursorSet(window, cursor, ClampLong(record.Bar + moved, SpScaleFirstShown(spectrum), SpScaleLastShown(spectrum)));
}

int SpCursorHit(int window, Point point)
{
    // Hidden cursors are missing from the marks, so they cannot be taken hold of.
    return WinDropTarget(window, point) == window ? NearestCursorMark(DrawnMarks(SpRecords(window).Layout), point.X)
                                                  : 0;
}
