/*
 * Draws a spectrum window, and the same picture for printing and for the preview. Everything
 * passes through `SpDrawGraph`, which brings the view up to date, lays the picture out if asked,
 * paints over the old one, and then draws titles, grid, bars and scales, or the error text in
 * place of the last three. The cursors come last, because they invert what lies beneath them. The
 * screen works on the window's own record, paper on a copy, so that printing leaves the window's
 * layout and colours as they were.
 */
#include "app/waveforms/spectrum/drawing.h"

#include "app/printing/print_picture.h"
#include "app/services/drawing.h"
#include "app/services/guard.h"
#include "app/services/status.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/cursors.h"
#include "app/waveforms/spectrum/geometry.h"
#include "app/waveforms/spectrum/layout.h"
#include "app/waveforms/spectrum/side_panel.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/window_table.h"
#include "texts/windows.h"

#include <algorithm>
#include <utility>

using platform::DeviceContext;

namespace {

int GridLineY(const Rect& plot, int division)
{
    return plot.Top + (plot.Bottom - plot.Top) * division / SpYDivisions;
}

void SpDrawGrid(DeviceContext& box, const Spectrum& spectrum, const BarGeometry& bars)
{
    const SpLayoutRecord& layout = spectrum.Layout;
    const Rect& plot = layout.PlotRect;
    box.setForeColor(layout.GridColour);
    // Below two pixels for each bar the vertical lines would run together, so 25 bars need a plot
    // at least 50 wide.
    if (layout.ShowXGrid && plot.Right - plot.Left >= 2 * spectrum.View.BarsShown) {
        for (int bar = SpScaleFirstShown(spectrum), last = SpScaleLastShown(spectrum); bar <= last; ++bar)
            box.line({bars.SpBarX(bar), plot.Top}, {bars.SpBarX(bar), plot.Bottom});
    }
    for (int division = 0; layout.ShowYGrid && division <= SpYDivisions; ++division)
        box.line({plot.Left, GridLineY(plot, division)}, {plot.Right, GridLineY(plot, division)});
}

void SpDrawBars(DeviceContext& box, const Spectrum& spectrum, const BarGeometry& bars)
{
    constexpr int NarrowestFilled = 3;
    constexpr int Overshoot = 4;
    const Rect& plot = spectrum.Layout.PlotRect;
    for (int bar = SpScaleFirstShown(spectrum), last = SpScaleLastShown(spectrum); bar <= last; ++bar) {
        // A bar that exceeds the axis breaks through the frame.
        const int y = bars.SpBarTopY(bar);
        // A bar that just reaches the axis limit stops one pixel below the frame. One that goes
        // higher starts above it, by a gap scaled to the layout.
        const int top = y < plot.Top ? plot.Top - SpGapV(spectrum.Layout, Overshoot) : std::max(y, plot.Top + 1);
        const int left = bars.SpBarX(bar);
        const int right = bars.SpBarX(bar + 1);
        // A place from 10 to 20 is filled from 11 to 18, which keeps it clear of the grid lines on
        // both sides. A place narrower than 3 has no room for that, and its bar gets the same left
        // and right edge.
        const bool filled = right - left >= NarrowestFilled;
        box.fillRect({filled ? left + 1 : left, top, filled ? right - 2 : left, plot.Bottom - 1},
                     spectrum.View.BarColour);
    }
}

void DrawYScale(DeviceContext& box, const Spectrum& spectrum)
{
    const SpLayoutRecord& layout = spectrum.Layout;
    const double bottom = SpScaleYLower(spectrum);
    const double top = SpScaleYMax(spectrum);
    // The font must be set before the labels are measured, as width and height place them against
    // the plot and centre them on their grid lines.
    PbSetFont(box, layout.Fonts.YScale);
    for (int division = 0; division <= SpYDivisions; ++division) {
        const std::string label =
            SpScaleYText(spectrum, top - (top - bottom) * division / SpYDivisions, YTextForm::Axis).Number;
        PbTextOutCol(box, SpYLabelRight(layout) - box.textWidth(label),
                     GridLineY(layout.PlotRect, division) - box.textHeight() / 2, label, layout.TextColour);
    }
}

void DrawXScale(DeviceContext& box, const Spectrum& spectrum, const BarGeometry& bars)
{
    const SpLayoutRecord& layout = spectrum.Layout;
    const Rect& plot = layout.PlotRect;
    const int shown = spectrum.View.BarsShown;
    PbSetFont(box, layout.Fonts.XScale);
    const int labelWidth = SpXLabelWidth(box, spectrum);
    int step = 1;
    // Finds the smallest step at which the labels fit side by side. For 25 bars, labels 30 wide
    // and a plot of 400, step 1 needs 750 and step 2 needs 12 times 30, or 360, so every second
    // bar is labelled. The step never grows beyond the number of bars shown.
    while (step < shown && shown / step * labelWidth >= plot.Right - plot.Left)
        ++step;

    for (int bar = SpScaleFirstShown(spectrum); bar <= SpScaleLastShown(spectrum); bar += step) {
        const std::string label = SpScalePosText(spectrum, bar).Number;
        const int left = bars.SpBarCentreX(bar) - box.textWidth(label) / 2;
        // Labels are centred on their bars, so one near the right end could reach past the
        // picture. The loop stops there, since later ones lie further right.
        if (left + box.textWidth(label) >= layout.RenderRect.Right)
            break;
        PbTextOutCol(box, left, plot.Bottom + SpGapV(layout, SpPlotClearance), label, layout.TextColour);
    }
}

void DrawError(DeviceContext& box, const Spectrum& spectrum)
{
    const SpLayoutRecord& layout = spectrum.Layout;
    const Rect& plot = layout.PlotRect;
    const std::vector<std::string> lines = SpErrorLines(spectrum.Data.ErrorCode);
    PbSetFont(box, layout.Fonts.Graph);
    // The block is centred as a whole by its widest line, and all lines start at the same x.
    const int x = (plot.Left + plot.Right - PbTextLinesWidth(box, lines)) / 2;
    int y = (plot.Top + plot.Bottom - PbTextLinesHeight(box, lines)) / 2;
    for (const std::string& line : lines) {
        PbTextOutCol(box, x, y, line, layout.TextColour);
        y += box.textHeight();
    }
}

void DrawTitles(DeviceContext& box, const Spectrum& spectrum)
{
    const SpLayoutRecord& layout = spectrum.Layout;
    const Rect& plot = layout.PlotRect;
    PbSetFont(box, layout.Fonts.Graph);
    const auto drawCentred = [&](const std::string& title, int y) {
        PbTextOutCol(box, (plot.Left + plot.Right - box.textWidth(title)) / 2, y, title, layout.TextColour);
    };
    drawCentred(spectrum.View.GraphTitle, layout.RenderRect.Top + SpGapV(layout, GraphMargin));
    // Stands below the row of bar labels, whose height the layout has stored.
    drawCentred(SpScaleXTitle(spectrum),
                plot.Bottom + SpGapV(layout, SpPlotClearance) + layout.XLabelHeight + SpGapV(layout, GraphMargin));

    const int left = SpYTitleLeft(layout);
    PbAxisTitle(box, {left, plot.Top, plot.Left - 1, plot.Bottom}, SpScaleYTitle(spectrum), left, layout.BackColour,
                layout.TextColour, layout.Fonts.Graph, spectrum.View.VertYLabel);
}

void SpDrawGraph(DeviceContext& box, Spectrum& spectrum, bool full)
{
    auto& [layout, view, data] = spectrum;
    // Set before anything else, because the grid and the x scale read it here, and
    // `SpCursorDragTo` uses it later to turn pixels into bars.
    view.BarsShown = SpScaleBarsShown(spectrum);
    WvRenewTitle(view.XTitle, view.XTitleCustom, SpScaleXTitleDefault(spectrum));
    WvRenewTitle(view.YTitle, view.YTitleCustom, SpScaleYTitleDefault(spectrum));
    // Comes after the titles are renewed, so that the layout is made with the texts that will be
    // drawn.
    if (full)
        SpLayoutFit(box, spectrum);

    box.fillRect(layout.RenderRect, layout.BackColour);
    // The fill has wiped out the old cursor marks. With their flags still set, `SpCursorsShow`
    // would invert them back onto the new picture.
    SpCursorsReset(layout);
    box.setForeColor(layout.GridColour);
    box.frameRect(layout.PlotRect);
    DrawTitles(box, spectrum);
    if (spectrum.failed()) {
        DrawError(box, spectrum);
    } else {
        // Built only for a spectrum without an error, and after the layout has settled the plot.
        const BarGeometry bars(spectrum);
        SpDrawGrid(box, spectrum, bars);
        SpDrawBars(box, spectrum, bars);
        DrawYScale(box, spectrum);
        DrawXScale(box, spectrum, bars);
    }
    SpDrawHeader(box, spectrum);
    SpCursorsShow(box, spectrum);
}

void UseBlackOnWhite(Spectrum& spectrum)
{
    constexpr Color Grey = RgbColor(128, 128, 128);
    SpLayoutRecord& layout = spectrum.Layout;
    // Must come before the bar colour is replaced below. A grid in the colour of the bars turns
    // black with them, and any other turns grey.
    layout.GridColour = layout.GridColour == spectrum.View.BarColour ? Black : Grey;
    layout.BackColour = White;
    layout.TextColour = layout.Cursors[0].Colour = layout.Cursors[1].Colour = spectrum.View.BarColour = Black;
}

}  // namespace

bool SpDraw(int window, bool full)
{
    if (!WinReady(window))
        return false;
    const BusyStatus busy(Text::BusyDrawing, WinStatusName(window));
    try {
        Spectrum& spectrum = SpRecords(window);
        DescrRefresh(window);
        DeviceContext& box = WinBindForm(window).PbGraph->dc();
        box.setBackColor(spectrum.Layout.BackColour);
        // Stores the new bounds and compares the old ones with them. After a change of size the
        // layout is made again even if the caller did not ask for it.
        const bool resized = std::exchange(spectrum.Layout.RenderRect, box.bounds()) != box.bounds();
        SpDrawGraph(box, spectrum, full || resized);

        // The request holds for one drawing. It is cleared only now because `SpCursorShow` reads
        // it while the graph is drawn.
        if (CursorState& cursors = WindowTable[window].Cursors; cursors == CursorState::BringIntoView)
            cursors = CursorState::Shown;
        WinRefreshCaption(window);
        return true;
    } catch (const std::exception& failure) {
        // A failure ends in `WinCloseNoMemory` for this window, so after false a caller should not
        // count on the window still being there.
        ReportFailure("SpDraw", failure);
        WinCloseNoMemory(window);
        return false;
    }
}

void SpGraphToPb(int window, DeviceContext& box, const Rect& rect)
{
    Guarded("SpGraphToPb", [&] {
        // The layout, the colours and the cursor flags all change during drawing. In the window's
        // own record they would no longer match what is on the screen.
        Spectrum copy = SpRecords(window);
        copy.Layout.RenderRect = rect;
        if (!PrtIsColor())
            UseBlackOnWhite(copy);
        const DeviceContext::SavedState saved(box);
        // Always with a full layout, since the copied one was made for the window's size and fonts
        // on the screen.
        SpDrawGraph(box, copy, true);
    });
}

void SpPrint(int window, int item, DeviceContext& box)
{
    SpGraphToPb(window, box, PrtPictRect(box, PrtPictWidth(), PrtPictHeight(), item));
}

void SpPreview(int window, int item, DeviceContext& box)
{
    // The preview frame takes its proportions from the window's graph width and the height that
    // `PrtHeightFor` gives for it, whereas `SpPrint` uses the picture size set for printing.
    const int width = WinGraphWidth(window);
    SpGraphToPb(window, box, PrvPictFrame(box, width, PrtHeightFor(width, item), item));
}
