/*
 * Measures and writes the texts around the grid. The layout step goes from left to right through
 * the traces that show a scale, gives them a label column with room for the title, and stores the
 * columns in the trace table. The drawing functions read those columns and the grid rectangle, so
 * layout must come first. Labels and their widths are measured in the label font and titles in the
 * graph font, which is why the functions select a font before they measure or write.
 */
#include "app/waveforms/graph/axes.h"

#include "app/services/drawing.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/view_settings.h"
#include "platform/numbers.h"

#include <algorithm>

using platform::DeviceContext;

namespace {

/// Between the y labels and their title.
constexpr int YTitleIndent = 2;

Color scaleColor(const WaveWindowRecord& view, int trace)
{
    // A lone trace needs no colour to tell it apart, so its scale is written like the other text.
    return WvTraceCount(view.Window) < 2 ? view.TextColor : TraceTable[trace].Color;
}

int gridMiddle(const WaveWindowRecord& view)
{
    return platform::roundToInt((view.GridRect.Left + view.GridRect.Right) / 2.0);
}

void drawCentred(DeviceContext& box, int x, int top, std::string_view text, Color color)
{
    PbTextOutCol(box, x - box.textWidth(text) / 2, top, text, color);
}

}  // namespace

std::vector<int> WavScaleTracesWithYScale(const WaveWindowRecord& view)
{
    auto traces = WvTraces(view.Window);
    // An empty result is possible when the active trace is not among the window's traces; the
    // loops over it then do nothing.
    std::erase_if(traces, [&](int trace) { return !view.AllYScales && trace != view.ActiveTrace; });
    return traces;
}

void WavScaleLayoutYScales(DeviceContext& box, WaveWindowRecord& view)
{
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    // Labels are centred on their grid lines, so the outermost ones can reach past the plot's
    // ends. The column is made taller to cover them, because `WavScaleDrawYScale` clears this
    // rectangle before it writes.
    const int overhang = DbTextHalf(box);
    int x = view.DrawRect.Left + WvLayoutX(view, GraphMargin);
    for (const int trace : WavScaleTracesWithYScale(view)) {
        const int right = x + WavScaleYLabelWidth(box, view, trace);
        TraceTable[trace].YScaleRect = {x, view.PlotRect.Top - overhang, right, view.PlotRect.Bottom + overhang};
        // With x at 10, labels 30 wide, a title 12 across and a gap of 4, the column spans 10 to
        // 40 and the next one begins at 57.
        x = right + WavScaleYTitleExtent(box, view, trace, true) + WvLayoutX(view, ColumnGap) + 1;
    }
    view.ScalesRight = x;
}

int WavScaleYLabelWidth(DeviceContext& box, const WaveWindowRecord& view, int trace)
{
    PbSetFont(box, view.Fonts[WaveLabelFont]);
    const auto widthOf = [&](double value) { return PbNumTextWidth(box, WavScaleYValueNumber(value, trace).Number); };
    // Both ends are measured because the lowest value can be the wider text, for instance through
    // its minus sign.
    return std::max(widthOf(WavScaleYHighest(trace)), widthOf(WavScaleYLowest(trace)));
}

int WavScaleYTitleExtent(DeviceContext& box, const WaveWindowRecord& view, int trace, bool across)
{
    const std::string title = WavScaleYTitle(trace);
    if (title.empty())
        return 0;
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    // A vertical title takes its text height across the column and its text width along the axis;
    // a horizontal one the reverse. A title 60 wide and 12 high, set vertically, gives 12 across
    // and 60 along.
    return across == TraceTable[trace].VertYLabel ? box.textHeight() : box.textWidth(title);
}

int WavScaleYTitleWidthMax(DeviceContext& box, const WaveWindowRecord& view)
{
    int largest = 0;
    for (const int trace : WavScaleTracesWithYScale(view))
        largest = std::max(largest, WavScaleYTitleExtent(box, view, trace, false));
    return largest;
}

std::vector<std::string> WavScaleYLabels(int trace, double centre)
{
    const TraceRecord& record = TraceTable[trace];
    const int divisions = WavXDivisions(record.Window, GraphAxis::Y);
    // Worked out once for the trace and passed to all its labels, so that they are written alike.
    const int prefix = WavScaleYDigits(trace);
    std::vector<std::string> labels;
    for (int line = 0; line <= divisions; ++line)
        labels.push_back(WavScaleYValueCore(centre + (divisions / 2.0 - line) * record.YPerDiv, prefix, trace).Number);
    return labels;
}

void WavScaleDrawYScales(DeviceContext& box, const WaveWindowRecord& view)
{
    for (const int trace : WavScaleTracesWithYScale(view)) {
        WavScaleDrawYScale(box, view, trace, TraceTable[trace].YCentre);
        WavScaleDrawYTitle(box, view, trace);
    }
}

void WavScaleDrawYTitle(DeviceContext& box, const WaveWindowRecord& view, int trace)
{
    const TraceRecord& record = TraceTable[trace];
    const int left = record.YScaleRect.Right + YTitleIndent;
    const Rect place{left, view.GridRect.Top, left + WavScaleYTitleExtent(box, view, trace, true) - 1,
                     view.GridRect.Bottom};
    PbAxisTitle(box, place, WavScaleYTitle(trace), left, view.BackColor, scaleColor(view, trace),
                view.Fonts[WaveGraphFont], record.VertYLabel);
}

void WavScaleDrawXTitle(DeviceContext& box, const WaveWindowRecord& view, int trace)
{
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    drawCentred(box, gridMiddle(view), WavScaleXTitleTop(view), WavScaleXTitle(trace), view.TextColor);
}

void WvDrawTitle(DeviceContext& box, const WaveWindowRecord& view, int trace)
{
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    drawCentred(box, gridMiddle(view), view.DrawRect.Top + WvLayoutY(view, GraphMargin), TraceTable[trace].Name,
                WvTitleColor(view.Window));
}

void WavScaleDrawYScale(DeviceContext& box, const WaveWindowRecord& view, int trace, double centre)
{
    const Rect& column = TraceTable[trace].YScaleRect;
    PbFillRect(box, column, view.BackColor);
    PbSetFont(box, view.Fonts[WaveLabelFont]);
    box.setForeColor(scaleColor(view, trace));

    const auto labels = WavScaleYLabels(trace, centre);
    // Kept as a fraction and rounded per line, so that errors do not add up. A grid 203 high with
    // 8 divisions has a step of 25.375 and its last label lands on 203; a whole step of 25 would
    // end at 200.
    const double step = (view.GridRect.Bottom - view.GridRect.Top) / static_cast<double>(labels.size() - 1);
    for (int line = 0; line < std::ssize(labels); ++line) {
        const int y = view.GridRect.Top + platform::roundToInt(line * step);
        PbTextOut(box, column.Right - box.textWidth(labels[line]), y - box.textHeight() / 2, labels[line]);
    }
}

void WavScaleDrawXStartText(DeviceContext& box, const WaveWindowRecord& view, int trace, double start)
{
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    const int top = WavScaleXTitleTop(view);
    const int titleLeft = gridMiddle(view) - box.textWidth(WavScaleXTitle(trace)) / 2;
    // Clears up to the pixel before the x title, whose left edge is computed as `drawCentred` does
    // it. The title thus survives while the start value changes during a drag.
    PbFillRect(box, {view.DrawRect.Left, top, titleLeft - 1, top + box.textHeight()}, view.BackColor);
    drawCentred(box, view.GridRect.Left, top, WavScaleXValueText(start, trace), view.TextColor);
}
