/*
 * Scales the fixed distances to the picture's present size and adds them up to the places of the
 * scroll bars, the x scale and the x title. Horizontal distances go by the right edge of
 * `DrawRect` and vertical ones by its bottom, so the two directions shrink independently.
 */
#include "app/waveforms/graph/spacing.h"

#include "app/services/drawing.h"
#include "app/services/general.h"
#include "app/windows/window_table.h"

namespace {

constexpr int ScrollBarThickness = 16;

}  // namespace

int WvLayoutX(const WaveWindowRecord& view, int distance)
{
    return ScaleCount(distance, view.DrawRect.Right, WindowTable[view.Window].DefGraphWidth);
}

int WvLayoutY(const WaveWindowRecord& view, int distance)
{
    return ScaleCount(distance, view.DrawRect.Bottom, WindowTable[view.Window].DefGraphHeight);
}

int WvLayoutFit(const WaveWindowRecord& view, int across, int down)
{
    const Rect& grid = view.GridRect;
    return FitRatio(grid.Right - grid.Left, grid.Bottom - grid.Top, across, down);
}

int WvTextRowY(const platform::DeviceContext& box, const WaveWindowRecord& view, int rows, int gaps)
{
    return rows * box.textHeight() + DbTextHalf(box) + (gaps + 1) * WvLayoutY(view, RowGroupGap);
}

int WvTextGap(const platform::DeviceContext& box, const WaveWindowRecord& view)
{
    return DbTextGap(box, WvLayoutY(view, PlotClearance));
}

int WavScaleHScrollHeight(const WaveWindowRecord& view)
{
    return WvLayoutY(view, ScrollBarThickness);
}

int WavScaleVScrollWidth(const WaveWindowRecord& view)
{
    return WvLayoutX(view, ScrollBarThickness);
}

int WavScaleVScrollLeft(const WaveWindowRecord& view)
{
    return view.PlotRect.Right + WvLayoutX(view, ColumnGap);
}

int WavScaleXScaleTop(const WaveWindowRecord& view)
{
    return view.GridRect.Bottom + WvLayoutY(view, PlotClearance);
}

// At the default size, a grid that ends at 300 puts the bar at 307 and the title at 307 + 16 + 3 =
// 326.
int WavScaleXTitleTop(const WaveWindowRecord& view)
{
    return WavScaleXScaleTop(view) + WavScaleHScrollHeight(view) + WvLayoutY(view, GraphMargin);
}
