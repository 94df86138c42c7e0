/*
 * Stacks the boxes in coordinates that begin at 0, shrinks their font until they fit, and later
 * moves them into the picture. `WvLayoutColumn` has to come first, as it sets the width and
 * heights that `WvPlaceColumn` works from, and the plot must have its place before the latter
 * runs. Both use the table font in the window record, so a size found by the layout also holds for
 * the placing.
 */
#include "app/waveforms/graph/side_column.h"

#include "app/services/drawing.h"
#include "app/services/language.h"
#include "app/services/time_text.h"
#include "app/waveforms/graph/axes.h"
#include "app/waveforms/graph/data_table.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/recorder_ops.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "texts/waveforms.h"

#include <algorithm>

using platform::DeviceContext;

namespace {

/// The highest place for the column, at which the caption on its top edge is still in the picture.
int highestTop(const DeviceContext& box, const WaveWindowRecord& view)
{
    return view.DrawRect.Top + WvLayoutY(view, GraphMargin) + DbTextHalf(box);
}

int lowestBottom(const WaveWindowRecord& view)
{
    return view.DrawRect.Bottom - WvLayoutY(view, GraphMargin);
}

// Takes from the picture's width what stands beside the plot. Texts are measured in the box's
// present font, so the result changes after each shrink.
int estimatedPlotWidth(const DeviceContext& box, const WaveWindowRecord& view)
{
    int width = view.DrawRect.Right - view.DrawRect.Left - 2 * WvLayoutX(view, GraphMargin) -
                3 * WvLayoutX(view, ColumnGap) - WavScaleVScrollWidth(view);
    for (const int trace : WavScaleTracesWithYScale(view)) {
        // With `VertYLabel` set, the title's own width is not counted.
        const std::string title = TraceTable[trace].VertYLabel ? " " : WavScaleYTitle(trace);
        width -= box.textWidth(title + ' ' + WavScaleYValueText(WavScaleYTop(trace), trace));
    }
    const int labels = box.textWidth(LangStr(Text::WaveTableMaximum) + ' ' + LangStr(Text::WaveTableSeparator));
    const int block =
        box.textWidth(FmtLongTime(WvShownOrBlank(view.ActiveTrace).Time)) + 2 * WvLayoutX(view, BoxPadding);
    // Three traces count like two here.
    return width - labels - block * std::min(WvTraceCount(view.Window), 2);
}

}  // namespace

void WvLayoutColumn(DeviceContext& box, WaveWindowRecord& view, bool fitWidth)
{
    if (fitWidth && WvTableShown(view))
        WvTableFontFit(box, view);

    FontSpec& font = view.Fonts[WaveTableFont];
    Rect column;
    // The font shrinks only if the column would pass the lower margin even from its highest place.
    // When it can shrink no further, the last layout stays.
    do {
        PbSetFont(box, font);
        // Each round starts afresh, since the layouts add to `column`. `MeterRect` is cleared
        // because `LayoutValues` may be null, and `WvPlaceColumn` would then count an old box.
        column = view.MeterRect = {};
        view.TableWidth = 0;
        WvLayoutTable(box, view, column);
        if (RecorderOps.LayoutValues)
            RecorderOps.LayoutValues(box, view, column);
        WvLayoutReadout(box, view, column);
    } while (view.TableWidth > 0 && highestTop(box, view) + column.Bottom > lowestBottom(view) &&
             PbShrinkFontSpec(box, font));
}

void WvTableFontFit(DeviceContext& box, WaveWindowRecord& view)
{
    if (WvWinIsEmpty(view.Window))
        return;
    // In a picture 900 wide the plot should keep 297.
    const double needed = LeastPlotWidthShare * (view.DrawRect.Right - view.DrawRect.Left);
    FontSpec& font = view.Fonts[WaveTableFont];
    do {
        PbSetFont(box, font);
    } while (estimatedPlotWidth(box, view) < needed && PbShrinkFontSpec(box, font));
}

void WvPlaceColumn(DeviceContext& box, WaveWindowRecord& view)
{
    if (view.TableWidth == 0)
        return;
    // `highestTop` measures text, so the font must be set before it.
    PbSetFont(box, view.Fonts[WaveTableFont]);
    const int height = std::max({view.TableRect.Bottom, view.MeterRect.Bottom, view.ReadoutRect.Bottom});
    const int top = view.PlotRect.Top + height <= lowestBottom(view) ? view.PlotRect.Top : highestTop(box, view);
    const int right = view.DrawRect.Right - WvLayoutX(view, GraphMargin);
    // Turns offsets into picture coordinates, so it may run only once after each layout.
    for (Rect* rect : {&view.TableRect, &view.MeterRect, &view.ReadoutRect})
        *rect = {right - view.TableWidth, top + rect->Top, right, top + rect->Bottom};
}
