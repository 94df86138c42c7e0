/*
 * Measures, places and draws the results table and the cursor readout. SpFitTables goes first: it
 * lays them out from a top of 0 and leaves heights, columns and a common width in the layout
 * record. SpPlaceTables then turns the rectangles into positions in the picture, and the drawing
 * methods use those, with columns counted from the table's left edge. The results are measured
 * with their actual rows, so new data needs a new fit.
 */
#include "app/waveforms/spectrum/side_panel.h"

#include "app/services/drawing.h"
#include "app/services/general.h"
#include "app/services/language.h"
#include "app/services/time_text.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/compute.h"
#include "app/waveforms/spectrum/geometry.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "app/windows/view.h"
#include "kw47/wav.h"
#include "texts/spectrum.h"

#include <algorithm>
#include <array>

using platform::DeviceContext;

namespace {

/// Stays free under the tables.
constexpr int BottomMargin = 6;
constexpr int TableGap = 7;

// The member pointers let LayOut and Draw serve both tables, each with its own rectangle and
// columns in the layout record.
struct Table {
    TextId caption;
    TextId separator;
    Rect SpLayoutRecord::* rect;
    SpTableColumns SpLayoutRecord::* columns;
};

constexpr Table Results{Text::SpTableTitle, Text::SpTableSeparator, &SpLayoutRecord::HeaderRect,
                        &SpLayoutRecord::HeaderCols};
constexpr Table Readout{Text::SpReadoutTitle, Text::SpReadoutSeparator, &SpLayoutRecord::CursorRect,
                        &SpLayoutRecord::CursorCols};

/// Cursor 1, cursor 2, and their difference.
using CursorTexts = std::array<ValueText, 3>;

std::vector<SpTableRow> ReadoutRows(const CursorTexts& x, const CursorTexts& y)
{
    return {{Text::SpReadoutX1, x[0]},           {Text::SpReadoutX2, x[1]}, {Text::SpReadoutDeltaX, x[2]},
            {Text::SpReadoutY1, y[0], {}, true}, {Text::SpReadoutY2, y[1]}, {Text::SpReadoutDeltaY, y[2]}};
}

/// The widest that the readout can get, so that moving a cursor needs no new layout.
std::vector<SpTableRow> WidestReadout(const Spectrum& spectrum)
{
    // The last bar stands for the longest position. The sign is added below because a difference
    // between the cursors can be negative.
    ValueText x = SpScalePosText(spectrum, SpScaleBarCount(spectrum));
    const double largest = SpScaleYValue(spectrum, SpLargestBar(spectrum), SpLargestBar(spectrum));
    ValueText y = SpScaleYText(spectrum, largest - SpScaleYLower(spectrum), YTextForm::Readout);
    x.Number.insert(0, 1, '-');
    y.Number.insert(0, 1, '-');
    // One filled value per axis is enough for the widths, as LayOut takes the maximum. The rows
    // left empty still count for the height.
    return ReadoutRows({x}, {y});
}

/// Sets the table's columns and its height, from `top`, and widens the panel to hold it.
void LayOut(const DeviceContext& box, const Table& table, const std::vector<SpTableRow>& rows, int top,
            SpLayoutRecord& layout)
{
    const auto widest = [&](auto textOf) {
        int width = 0;
        for (const SpTableRow& row : rows)
            width = std::max(width, box.textWidth(textOf(row)));
        return width;
    };
    const int blank = box.textWidth(" ");
    SpTableColumns& columns = layout.*table.columns;
    columns.Label = SpGapH(layout, BoxPadding);
    // Each column starts after the widest entry of the one before. With a padding of 4, labels up
    // to 60 wide, a blank of 3, a separator of 8 and number parts up to 20 and 15 wide, Separator
    // is 67, textLeft 75, Value 95 and Unit 113.
    columns.Separator = columns.Label + widest([](const SpTableRow& row) { return LangStr(row.Label); }) + blank;
    const int textLeft = columns.Separator + box.textWidth(LangStr(table.separator));
    std::vector<std::string> numbers;
    std::ranges::transform(rows, std::back_inserter(numbers), [](const SpTableRow& row) { return row.Value.Number; });
    columns.Value = textLeft + StrMaxLeftPartWidth(box, numbers, {});
    columns.Unit = columns.Value + StrMaxRightPartWidth(box, numbers, {}) + blank;

    const int right = std::max(textLeft + widest([](const SpTableRow& row) { return row.Text; }),
                               columns.Unit + widest([](const SpTableRow& row) { return row.Value.Unit; }));
    // The width can only grow here, so the second table laid out keeps at least the width of the
    // first.
    layout.PanelWidth = std::max(
        {layout.PanelWidth, right + SpGapH(layout, BoxPadding), box.textWidth(LangStr(table.caption)) + 2 * blank});

    // One gap more than there are groups, for the space under the last row. The readout has 6 rows
    // and 1 group: with a text height of 10, a half of 5 and gaps of 3 it is 60 + 5 + 2 * 3 = 71
    // high.
    const auto gaps = std::ranges::count(rows, true, &SpTableRow::StartsGroup) + 1;
    const auto height = std::ssize(rows) * box.textHeight() + DbTextHalf(box) + gaps * SpGapV(layout, RowGroupGap);
    layout.*table.rect = {.Top = top, .Bottom = top + static_cast<int>(height)};
}

/// As high as the tables can begin, with room for the caption on their frame.
int HighestTop(const DeviceContext& box, const SpLayoutRecord& layout)
{
    return layout.RenderRect.Top + box.textHeight() / 2 + SpGapV(layout, GraphMargin);
}

// Valid while the rectangles still count from 0, that is, before SpPlaceTables has moved them. A
// table that is not shown has a bottom of 0 and does not matter.
bool TablesFit(const SpLayoutRecord& layout, int top)
{
    return top + std::max(layout.HeaderRect.Bottom, layout.CursorRect.Bottom) <=
           layout.RenderRect.Bottom - BottomMargin;
}

void Draw(DeviceContext& box, const Table& table, const std::vector<SpTableRow>& rows, const SpLayoutRecord& layout)
{
    const Rect& rect = layout.*table.rect;
    const SpTableColumns& columns = layout.*table.columns;
    PbSetFont(box, layout.Fonts.Table);
    PbGroupFrame(box, rect, layout.BackColour, layout.TextColour, layout.TextColour, LangStr(table.caption));

    // The steps from here on must match the height that LayOut worked out, or the rows run out of
    // the frame.
    int y = rect.Top + DbTextHalf(box);
    for (const SpTableRow& row : rows) {
        y += row.StartsGroup ? SpGapV(layout, RowGroupGap) : 0;
        PbTextOutCol(box, rect.Left + columns.Label, y, LangStr(row.Label), layout.TextColour);
        PbTextOut(box, rect.Left + columns.Separator, y, LangStr(table.separator) + row.Text);
        PbTextOutDecAlign(box, rect.Left + columns.Value, y, row.Value.Number);
        PbTextOut(box, rect.Left + columns.Unit, y, row.Value.Unit);
        y += box.textHeight();
    }
}

}  // namespace

std::vector<SpTableRow> SpHeaderTexts(const Spectrum& spectrum)
{
    const SpDataRecord& data = spectrum.Data;
    const WaveDataRecord& curve = data.Curve;
    const auto factor = [&](double value) { return ValueText{spectrum.failed() ? "" : StrFormatNumber(value, 2), {}}; };
    // The highest value, even where the signal reaches further below zero.
    const double peak = WvLvlYval(curve.MaxLevel, curve);
    // The number of rows and groups does not depend on the data, so a failed calculation leaves
    // the height as it is. The crest factor stays blank for a negligible RMS, which avoids
    // dividing by almost nothing; a peak of 325 and an RMS of 230 give 1.41.
    return {
        {Text::SpTableName, {}, curve.Name},
        {Text::SpTableDate, {}, FmtShortDate(curve.Time)},
        {Text::SpTableTime, {}, FmtLongTime(curve.Time)},
        {Text::SpTableFundamental,
         spectrum.failed() ? ValueText{} : SpScaleFreqText(spectrum, data.Fundamental),
         {},
         true},
        {Text::SpTableRms, SpScaleYValueText(spectrum, data.Rms)},
        {Text::SpTablePeak, SpScaleYValueText(spectrum, peak)},
        {Text::SpTableMean, SpScaleYValueText(spectrum, SpRmsN(data, 0))},
        {Text::SpTableThdRms, SpScaleThdText(spectrum, data.ThdRms), {}, true},
        {Text::SpTableThdFund, SpScaleThdText(spectrum, data.ThdFund)},
        {Text::SpTableKFactor, spectrum.failed() ? ValueText{"   ", {}} : factor(data.KFactor)},
        {Text::SpTableCrestFactor, data.Rms > SpNegligible ? factor(peak / data.Rms) : ValueText{}},
    };
}

std::vector<SpTableRow> SpCursorReadout(const Spectrum& spectrum)
{
    CursorTexts x;
    CursorTexts y;
    if (spectrum.failed())
        return ReadoutRows(x, y);

    const BarGeometry bars(spectrum);
    const auto fill = [&](int column, int bar, double value) {
        x[column] = SpScalePosText(spectrum, bar);
        y[column] = SpScaleYText(spectrum, value, YTextForm::Readout);
    };
    const auto exists = [&](int bar) { return InRangeLong(bar, 1, SpScaleBarCount(spectrum)); };
    const int first = spectrum.Layout.Cursors[0].Bar;
    const int second = spectrum.Layout.Cursors[1].Bar;
    if (exists(first))
        fill(0, first, bars.value(first));
    if (exists(second))
        fill(1, second, bars.value(second));
    // The difference is cursor 2 minus cursor 1: with cursor 1 on bar 7 and cursor 2 on bar 3, the
    // position is formatted for -4 bars.
    if (exists(first) && exists(second))
        fill(2, second - first, bars.value(second) - bars.value(first));
    return ReadoutRows(x, y);
}

void SpFitTables(DeviceContext& box, Spectrum& spectrum)
{
    SpLayoutRecord& layout = spectrum.Layout;
    // Each pass starts from zero because LayOut never narrows the panel. The loop ends when the
    // tables fit, when none is shown and the width stays 0, or when PbShrinkFontSpec returns
    // false, in which case they may still be too high.
    do {
        PbSetFont(box, layout.Fonts.Table);
        layout.PanelWidth = 0;
        layout.HeaderRect = layout.CursorRect = {};
        int readoutTop = 0;
        if (WinViewDb(layout.Window)) {
            LayOut(box, Results, SpHeaderTexts(spectrum), 0, layout);
            readoutTop = layout.HeaderRect.Bottom + DbTextGap(box, SpGapV(layout, TableGap));
        }
        if (WinCursorsShown(layout.Window))
            LayOut(box, Readout, WidestReadout(spectrum), readoutTop, layout);
    } while (layout.PanelWidth != 0 && !TablesFit(layout, HighestTop(box, layout)) &&
             PbShrinkFontSpec(box, layout.Fonts.Table));
}

void SpPlaceTables(DeviceContext& box, SpLayoutRecord& layout)
{
    PbSetFont(box, layout.Fonts.Table);
    // The tables line up with the plot if they fit below its top, and otherwise start as high as
    // they can. This must be decided before the loop below changes the rectangles.
    const int top = TablesFit(layout, layout.PlotRect.Top) ? layout.PlotRect.Top : HighestTop(box, layout);
    const int right = layout.RenderRect.Right - SpGapH(layout, GraphMargin);
    // The loop adds top to the stored values, so a second call would shift the tables again. A
    // readout at 97 to 168 with a top of 50 goes to 147 to 218.
    for (Rect* table : {&layout.HeaderRect, &layout.CursorRect})
        *table = {right - layout.PanelWidth, top + table->Top, right, top + table->Bottom};
}

void SpDrawHeader(DeviceContext& box, const Spectrum& spectrum)
{
    if (WinViewDb(spectrum.Layout.Window))
        Draw(box, Results, SpHeaderTexts(spectrum), spectrum.Layout);
}

void SpDrawCursorTable(DeviceContext& box, const Spectrum& spectrum)
{
    if (WinCursorsShown(spectrum.Layout.Window))
        Draw(box, Readout, SpCursorReadout(spectrum), spectrum.Layout);
}
