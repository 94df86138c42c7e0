/*
 * Lays out and draws the table of names, times, scales and extremes below the graph, with up to
 * four traces side by side in a band and the rest in a second band. Layout collects the cell texts
 * at their widest, turns the widths into column offsets in `TraceTable`, and reserves the height.
 * Drawing collects the current texts and writes them at those offsets, so it depends on an earlier
 * layout. Layout measures in the font that the box already holds, which must therefore be the
 * table font.
 */
#include "app/waveforms/graph/data_table.h"

#include "app/services/day_number.h"
#include "app/services/drawing.h"
#include "app/services/language.h"
#include "app/services/string_tools.h"
#include "app/services/time_text.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/recorder_ops.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/view_settings.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <cmath>

using platform::DeviceContext;

namespace {

constexpr int TracesPerBand = 4;
// The number of gaps between the four row groups, numbered 0 to 3 in `Rows`.
constexpr int GroupGaps = 3;

struct TableRow {
    TextId Label;
    // Also the number of gaps above the row, which `WvTableRowY` multiplies by the height of one
    // gap.
    int Group;
};

// `WvTableValues` returns its cells in this same order. The assertion below checks the count
// alone, so a row that is moved here must be moved there too.
constexpr auto Rows = std::to_array<TableRow>({
    {Text::WaveTableName, 0},
    {Text::WaveTableDate, 0},
    {Text::WaveTableTime, 0},
    {Text::WaveTableYScale, 1},
    {Text::WaveTableYCentre, 1},
    {Text::WaveTableXScale, 2},
    {Text::WaveTableXStart, 2},
    {Text::WaveTablePoints, 2},
    {Text::WaveTableMaximum, 3},
    {Text::WaveTableMinimum, 3},
});
static_assert(Rows.size() == DataTableRows);

/// The entries of `TraceRecord::TableX`.
enum TableColumn { BlockColumn, TextColumn, ValueColumn, UnitColumn };

/// By a trace's place in the window.
using Widths = std::array<int, TracesPerWindow>;

// Numbers are aligned at their decimal separator, so the parts before and after it need widths of
// their own. A long integer part in one row and a long fraction in another both add to the column.
struct CellWidths {
    Widths Text{};
    Widths Integer{};
    Widths Fraction{};
    Widths Unit{};
};

/// A time that lies 25 years from now comes from an instrument without a calendar, which counts up to the end of the
/// record. The table shows its beginning.
double shownTime(const WaveDataRecord& curve)
{
    constexpr double CalendarDays = 9125;
    constexpr double SamplesPerDivision = 25;
    constexpr double SecondsPerDay = 86400;
    if (std::abs(curve.Time - DayNumberNow()) <= CalendarDays)
        return curve.Time;
    // At 1 second per division a sample takes 0.04 seconds, so 500 samples with an origin of 0
    // move the time back by 20 seconds, divided by 86400 to give days.
    return curve.Time - (curve.XPerDiv / SamplesPerDivision * curve.SampleCount + curve.XOrigin) / SecondsPerDay;
}

DataTableCell textCell(std::string text)
{
    return {std::move(text), {}};
}

DataTableCell valueCell(ValueText value)
{
    return {{}, std::move(value)};
}

DataTableCell startCell(double start, int trace)
{
    const ValueText value = WavScaleXValueNumber(start, trace);
    // A start that reads as a time of day has no decimal separator to align at, so it is placed
    // like a text.
    return StrParseTime(value.Number) ? textCell(value.Number) : valueCell(value);
}

DataTableCell levelCell(int level, int trace)
{
    const ValueText value = WavScaleLevelText(level, trace);
    // Without a real level, the words that replace the number go into the text column and do not
    // widen the number columns.
    return LvlIsReal(level) ? valueCell(value) : textCell(value.Number);
}

void widen(int& width, const DeviceContext& box, std::string_view text)
{
    if (!text.empty())
        width = std::max(width, box.textWidth(text));
}

CellWidths measureCells(DeviceContext& box, const WaveWindowRecord& view, const std::vector<int>& traces)
{
    CellWidths widths;
    for (std::size_t place = 0; place < traces.size(); ++place) {
        for (const auto& [text, value] : WvTableValues(traces[place], true)) {
            widen(widths.Text[place], box, text);
            widen(widths.Integer[place], box, StrLeftOfSep(value.Number));
            widen(widths.Fraction[place], box, StrRightOfSep(value.Number));
            widen(widths.Unit[place], box, value.Unit);
        }
    }
    // The recorder may change the widths here, before the bands are matched, so that its changes
    // reach both bands.
    if (view.MeterWindow && RecorderOps.ValueWidths)
        RecorderOps.ValueWidths(box, view, widths.Integer, widths.Fraction);

    // The first two blocks of the second band line up with those above them.
    for (Widths* part : {&widths.Text, &widths.Integer, &widths.Fraction, &widths.Unit}) {
        // If the texts need 40 in place 0 and 55 in place 4, both get 55. A place without a trace
        // has width 0 and changes nothing.
        for (const int place : {0, 1})
            (*part)[place] = (*part)[place + TracesPerBand] = std::max((*part)[place], (*part)[place + TracesPerBand]);
    }
    return widths;
}

int bandHeight(const DeviceContext& box, const WaveWindowRecord& view)
{
    return WvTextRowY(box, view, DataTableRows, GroupGaps);
}

void drawLabels(DeviceContext& box, const WaveWindowRecord& view, Point origin, int separatorX)
{
    const std::string separator = LangStr(Text::WaveTableSeparator);
    const auto labels = WvTableLabels();
    box.setForeColor(view.TextColor);
    for (int row = 0; row < DataTableRows; ++row) {
        const int y = origin.Y + WvTableRowY(box, view, row);
        PbTextOut(box, origin.X, y, labels[row]);
        PbTextOut(box, separatorX, y, separator);
    }
}

void drawCells(DeviceContext& box, const WaveWindowRecord& view, int trace, int top, int textIndent)
{
    const TraceRecord& record = TraceTable[trace];
    const Color nameColor = WvTraceCount(view.Window) > 1 ? record.Color : view.TextColor;
    const int left = view.TableRect.Left;
    const auto cells = WvTableValues(trace, false);
    for (int row = 0; row < DataTableRows; ++row) {
        const auto& [text, value] = cells[row];
        const int y = top + WvTableRowY(box, view, row);
        box.setForeColor(row == 0 ? nameColor : view.TextColor);
        // A cell holds either a text or a value, and an empty text selects the value. The indent
        // leaves room for the separator that `drawLabels` writes at the start of a band's first
        // text column; values have that room in their column offset.
        if (!text.empty()) {
            PbTextOut(box, left + record.TableX[TextColumn] + textIndent, y, text);
        } else {
            PbTextOutDecAlign(box, left + record.TableX[ValueColumn], y, value.Number);
            PbTextOut(box, left + record.TableX[UnitColumn], y, value.Unit);
        }
    }
}

int labelColumnWidth(const DeviceContext& box)
{
    return StrMaxTextWidth(box, WvTableLabels()) + box.textWidth(" ");
}

}  // namespace

std::array<std::string, DataTableRows> WvTableLabels()
{
    std::array<std::string, DataTableRows> labels;
    std::ranges::transform(Rows, labels.begin(), LangStr, &TableRow::Label);
    return labels;
}

std::array<DataTableCell, DataTableRows> WvTableValues(int trace, bool measure)
{
    const auto* curve = WvShownCurve(trace);
    // A trace without a curve gives empty cells, so it adds no width and nothing is written for
    // it.
    if (!curve)
        return {};
    const TraceRecord& record = TraceTable[trace];
    // For measuring, the full sample count replaces the visible one, and the centre and start are
    // replaced likewise below, so that the columns need not move as the view scrolls.
    const int inView = measure ? curve->SampleCount : WavScaleVisibleCount(trace);
    return {
        textCell(curve->Name),
        textCell(FmtShortDate(curve->Time)),
        textCell(FmtLongTime(shownTime(*curve))),
        valueCell(WavScaleYValueParts(record.YPerDiv, trace, true)),
        valueCell(WavScaleYValueNumber(measure ? WavScaleYCentreLargest(trace) : record.YCentre, trace)),
        valueCell(WavScaleXValueParts(record.XPerDiv, trace, true)),
        startCell(measure ? WavScaleXStartLargest(trace) : record.XStart, trace),
        textCell(std::to_string(inView) + ' ' + StrBracketText(std::to_string(curve->SampleCount))),
        levelCell(curve->MaxLevel, trace),
        levelCell(curve->MinLevel, trace),
    };
}

bool WvTableShown(const WaveWindowRecord& view)
{
    return WindowTable[view.Window].ViewDb || view.MeterWindow;
}

void WvTableColumns(DeviceContext& box, WaveWindowRecord& view)
{
    const int blank = box.textWidth(" ");
    const int separator = box.textWidth(LangStr(Text::WaveTableSeparator));
    const int padding = WvLayoutX(view, BoxPadding);
    const int labels = labelColumnWidth(box);
    // The least width, enough for the title with a blank at both ends and for the labels with
    // their separator. It holds even when the window has no traces.
    view.TableWidth =
        std::max(box.textWidth(LangStr(Text::WaveTableTitle)) + 2 * blank, labels + separator + 2 * padding);

    const auto traces = WvTraces(view.Window);
    const CellWidths widths = measureCells(box, view, traces);
    int end = 0;
    for (std::size_t place = 0; place < traces.size(); ++place) {
        // A band starts again at the table's left edge and makes room for the labels, so the
        // second band lies below the first.
        const bool beginsBand = place % TracesPerBand == 0;
        auto& x = TraceTable[traces[place]].TableX;
        x[BlockColumn] = (beginsBand ? 0 : end) + padding;
        x[TextColumn] = x[BlockColumn] + (beginsBand ? labels : 0);
        x[ValueColumn] = x[TextColumn] + widths.Integer[place] + (place % 2 == 0 ? separator : 0);
        x[UnitColumn] = x[ValueColumn] + widths.Fraction[place] + blank;
        const int textEnd = x[TextColumn] + (beginsBand ? separator : 0) + widths.Text[place];
        // With padding 5, labels 60, separator 8, blank 4 and widths of 50 for text, 20 for
        // integer, 15 for fraction and 10 for unit, place 0 gets offsets 5, 65, 93 and 112. Its
        // values end at 122 and its text at 123, so `end` is 128 and place 1 begins at 133.
        end = std::max(x[UnitColumn] + widths.Unit[place], textEnd) + padding;
        view.TableWidth = std::max(view.TableWidth, end);
    }
}

void WvLayoutTable(DeviceContext& box, WaveWindowRecord& view, Rect& column)
{
    // Emptied first, so a hidden table leaves no old rectangle behind. Below, just the top and
    // bottom are set; the width that the table needs is left in `TableWidth`.
    view.TableRect = {};
    if (!WvTableShown(view))
        return;
    WvTableColumns(box, view);

    const int band = bandHeight(box, view);
    const bool twoBands = WvTraceCount(view.Window) > TracesPerBand;
    // The clearance separates the table from what stands above it, and is dropped when the column
    // is still empty.
    view.TableRect.Top = column.Bottom + (column.Bottom > column.Top ? WvLayoutY(view, PlotClearance) : 0);
    view.TableRect.Bottom = view.TableRect.Top + (twoBands ? 2 * band - WvLayoutY(view, RowGroupGap) : band);
    column.Bottom = view.TableRect.Bottom;
}

int WvTableRowY(const DeviceContext& box, const WaveWindowRecord& view, int row)
{
    // With a text height of 12, a half of 6 and a gap of 4, row 5 lies in group 2 and starts at 60
    // + 6 + 8 = 74.
    return row * box.textHeight() + DbTextHalf(box) + Rows[row].Group * WvLayoutY(view, RowGroupGap);
}

void WvDrawDataTable(DeviceContext& box, const WaveWindowRecord& view)
{
    if (!WvTableShown(view))
        return;
    PbSetFont(box, view.Fonts[WaveTableFont]);
    const Rect& table = view.TableRect;
    PbGroupFrame(box, table, view.BackColor, view.GridColor, WvTitleColor(view.Window), LangStr(Text::WaveTableTitle));

    const int padding = WvLayoutX(view, BoxPadding);
    // The offsets in `TableX` count from the table's left edge, so the table can be moved sideways
    // without measuring again.
    const int labelsX = table.Left + padding;
    const int separator = box.textWidth(LangStr(Text::WaveTableSeparator));
    const auto traces = WvTraces(view.Window);

    // The separator begins the text cells of the band's first trace, whose column a recorder's readings panel may
    // have moved right of the labels.
    const auto separatorX = [&](std::size_t first) {
        return first < traces.size() ? table.Left + TraceTable[traces[first]].TableX[TextColumn]
                                     : labelsX + labelColumnWidth(box);
    };
    int top = table.Top;
    drawLabels(box, view, {labelsX, top}, separatorX(0));

    for (std::size_t place = 0; place < traces.size(); ++place) {
        if (place == TracesPerBand) {
            const int y = table.Top + bandHeight(box, view);
            box.fillRect({labelsX, y, table.Right - padding, y}, view.GridColor);
            // `WvTableRowY` adds half a text height above row 0. Taking it off here puts the first
            // row of the second band exactly one group gap below the dividing line.
            top = y + WvLayoutY(view, RowGroupGap) - DbTextHalf(box);
            drawLabels(box, view, {labelsX, top}, separatorX(place));
        } else if (place > 0) {
            // One padding left of the block is where the previous trace's room ended, 128 in a
            // layout whose block begins at 133 with padding 5.
            const int x = table.Left + TraceTable[traces[place]].TableX[BlockColumn] - padding;
            const int bottom = top + WvTableRowY(box, view, DataTableRows - 1) + box.textHeight() - 1;
            box.fillRect({x, top + WvTableRowY(box, view, 0), x, bottom}, view.GridColor);
        }
        // `top` belongs to the current band, so it must have been moved down before the first
        // trace of the second band is drawn.
        drawCells(box, view, traces[place], top, place % TracesPerBand == 0 ? separator : 0);
    }
}
