/*
 * Lays out and draws the box with the positions and levels at the two cursors and their
 * differences. The layout stores column offsets, counted from the left of the box, in
 * `view.ReadoutCols`; WvDrawReadout paints frame and labels, and WvReadoutValues repaints the
 * values alone. Columns are sized for the widest values that can occur, not for the present ones,
 * so a moving cursor needs no new layout. Measuring and drawing must use the same font, or the
 * columns will not fit.
 */
#include "app/waveforms/graph/readout.h"

#include "app/services/drawing.h"
#include "app/services/language.h"
#include "app/services/settings.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/view_settings.h"
#include "app/windows/view.h"
#include "kw47/wav.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::DeviceContext;

namespace {

// The entries of `ReadoutCols`. The first two stand for three each, one for every block.
enum ReadoutColumn { DecimalColumn = 0, StartColumn = 3, XUnitColumn = 6, YUnitColumn = 7 };

/// By `ReadoutRow`.
constexpr auto LabelIds = std::to_array({Text::WaveReadoutX1, Text::WaveReadoutX2, Text::WaveReadoutDeltaX,
                                         Text::WaveReadoutY1, Text::WaveReadoutY2, Text::WaveReadoutDeltaY});
// Checks the count only; the order has to follow `ReadoutRow` by hand.
static_assert(LabelIds.size() == ReadoutRowCount);

int widestText(const DeviceContext& box, std::span<const TextId> ids)
{
    int widest = 0;
    for (const TextId id : ids)
        widest = std::max(widest, box.textWidth(LangStr(id)));
    return widest;
}

/// On a time axis, followed by the time of day.
ValueText positionText(double position, int trace, const WaveDataRecord& curve)
{
    ValueText text = WavScaleXValueNumber(position, trace);
    if (WavScaleXIsTime(curve)) {
        constexpr double SecondsPerDay = 86400;
        // The fraction of `curve.Time` is the part of the day gone by at x = 0, here in whole
        // seconds. With .75 that is 64800; a position of 30000 makes 94800, which the next line
        // wraps to 8400, or 02:20.
        const double seconds = position + std::nearbyint(std::abs(std::fmod(curve.Time, 1)) * SecondsPerDay);
        // Rounding down also wraps positions before midnight: -100 becomes 86300.
        const double timeOfDay = seconds - std::floor(seconds / SecondsPerDay) * SecondsPerDay;
        text.Number += " (" + WavScaleXValueText(timeOfDay, trace) + ')';
    }
    return text;
}

ValueText differenceText(int from, int to, int trace, const WaveDataRecord& curve)
{
    // A special level has no value to subtract, so the cell stays empty.
    if (!LvlIsReal(from) || !LvlIsReal(to))
        return {};
    return WavScaleYValueNumber(WvLvlYval(to, curve) - WvLvlYval(from, curve), trace);
}

/// The room for the words that stand for special levels, if a cursor can meet one in that block.
int specialLevelWidth(const DeviceContext& box, int window, const WaveDataRecord& curve, int block)
{
    // Where the curve does not reach across the window, a cursor can stand beside it and meet no
    // value, even if all samples are valid.
    const bool coversWindow = WvPntXval(0, curve) <= WavRegWinFirstX(window) &&
                              WvPntXval(curve.SampleCount - 1, curve) >= WavRegWinLastX(window);
    if (curve.Blocks[block].AllValid && coversWindow)
        return 0;
    return widestText(box, std::array{Text::WaveLevelNoValue, Text::WaveLevelOverRange, Text::WaveLevelInvalid});
}

/// Lays the value columns out for the widest difference that the cursors can measure. Returns where they end.
int layOutValues(const DeviceContext& box, WaveWindowRecord& view, const WaveDataRecord& curve)
{
    // The parts left and right of the separator are measured apart, because numbers are aligned on
    // it.
    const auto integerWidth = [&](const ValueText& text) { return box.textWidth(StrLeftOfSep(text.Number)); };
    const auto fractionWidth = [&](const ValueText& text) { return box.textWidth(StrRightOfSep(text.Number)); };
    const int blank = box.textWidth(" ");
    const bool timeAxis = WavScaleXIsTime(curve);
    const double largestX = WavScaleXDataMaxAbs(view.Window);
    // Cursors at -5 and +5 differ by 10, twice the largest absolute value, and the minus sign adds
    // its width. For data all at 0, -1 stands in so that a sign is still counted.
    const ValueText x = positionText(largestX != 0 ? -2 * largestX : -1, view.ActiveTrace, curve);
    const ValueText y = WavScaleYValueNumber(-2 * WavScaleYDataAbsMax(curve), view.ActiveTrace);

    auto& columns = view.ReadoutCols;
    // Times are written from the start column and not aligned on a separator, so they do not push
    // the decimal column to the right.
    columns[DecimalColumn] = columns[StartColumn] + std::max(timeAxis ? 0 : integerWidth(x), integerWidth(y));
    columns[XUnitColumn] = columns[DecimalColumn] + (timeAxis ? 0 : fractionWidth(x)) + blank;
    columns[YUnitColumn] = columns[DecimalColumn] + fractionWidth(y) + blank;

    const BlockRange blocks = WvCurvesToDisp(curve, view.SingleCurve);
    const int wordIndent = box.textWidth("-");
    // Words, too, begin at the start column and may reach further than the numbers.
    int wordsEnd = columns[StartColumn] + specialLevelWidth(box, view.Window, curve, blocks.First);
    // Only y rows have more than one block. With YUnitColumn at 60, a blank of 4 and words ending
    // at 70, the next column starts at max(68, 74) = 74. YUnitColumn moves along, so that the unit
    // stands once, behind the last block.
    for (int column = 1; column < blocks.Count; ++column) {
        const int start = std::max(columns[YUnitColumn] + 2 * blank, wordsEnd + blank);
        columns[StartColumn + column] = start;
        columns[DecimalColumn + column] = start + integerWidth(y);
        columns[YUnitColumn] = columns[DecimalColumn + column] + fractionWidth(y) + blank;
        wordsEnd = start + specialLevelWidth(box, view.Window, curve, blocks.First + column);
    }
    // With a single block the units of x and y share one column, the one further right.
    if (blocks.Count <= 1)
        columns[XUnitColumn] = columns[YUnitColumn] = std::max(columns[XUnitColumn], columns[YUnitColumn]);

    // Includes the room that drawRow leaves for a sign in front of a time.
    const int xEnd = timeAxis ? columns[StartColumn] + wordIndent + box.textWidth(x.Number)
                              : columns[XUnitColumn] + box.textWidth(x.Unit);
    return std::max({xEnd, columns[YUnitColumn] + box.textWidth(y.Unit), wordsEnd});
}

/// Anything else is a word or a clock time.
bool isNumber(const ValueText& cell)
{
    const auto has = [&](char character) { return cell.Number.find(character) != std::string::npos; };
    // A time such as 10:15:30.5 has a decimal separator as well, so the time separator decides. A
    // number with neither unit nor separator is placed like a word.
    return !cell.Unit.empty() || (has(IniDecimalSep()) && !has(IniTimeSep()));
}

void drawRow(DeviceContext& box, const WaveWindowRecord& view, int row, const std::vector<ValueText>& cells)
{
    const Rect& frame = view.ReadoutRect;
    const auto columnX = [&](int column) { return frame.Left + view.ReadoutCols[column]; };
    const bool xRow = row < ReadoutY1;
    const int y = frame.Top + WvReadoutRowY(box, view, row);

    // A row without cells draws nothing, which is how unset cursors appear.
    for (int column = 0; column < std::ssize(cells); ++column) {
        const ValueText& cell = cells[column];
        if (isNumber(cell)) {
            PbTextOutDecAlign(box, columnX(DecimalColumn + column), y, cell.Number);
            // The unit follows the last block only, and is left out if that block shows a word.
            if (column == std::ssize(cells) - 1)
                PbTextOut(box, columnX(xRow ? XUnitColumn : YUnitColumn), y, cell.Unit);
        } else {
            // An x text without a minus sign is moved right by the width of one, so that the
            // digits of both cursors line up.
            const int signRoom = xRow && !cell.Number.starts_with('-') ? box.textWidth("-") : 0;
            PbTextOut(box, columnX(StartColumn + column) + signRoom, y, cell.Number);
        }
    }
}

}  // namespace

bool WvCursorsShown(const WaveWindowRecord& view)
{
    return WinCursorsShown(view.Window) && !view.MeterWindow;
}

std::array<std::vector<ValueText>, ReadoutRowCount> WvReadoutCells(const WaveWindowRecord& view)
{
    const int trace = view.ActiveTrace;
    const auto* curve = WvShownCurve(trace);
    const auto& [first, second] = view.Cursor;
    std::array<std::vector<ValueText>, ReadoutRowCount> rows;
    // Gives six empty rows, not rows of empty cells, unless there is a curve and both cursors are
    // set.
    if (!curve || first.Position == CursorUnset || second.Position == CursorUnset)
        return rows;

    rows[ReadoutX1] = {positionText(first.Position, trace, *curve)};
    rows[ReadoutX2] = {positionText(second.Position, trace, *curve)};
    rows[ReadoutDeltaX] = {WavScaleXValueNumber(second.Position - first.Position, trace)};
    const BlockRange blocks = WvCurvesToDisp(*curve, view.SingleCurve);
    // Levels are indexed by block number, while cells count from the first block shown.
    for (int block = blocks.First; block < blocks.First + blocks.Count; ++block) {
        rows[ReadoutY1].push_back(WavScaleLevelText(first.Levels[block], trace));
        rows[ReadoutY2].push_back(WavScaleLevelText(second.Levels[block], trace));
        rows[ReadoutDeltaY].push_back(differenceText(first.Levels[block], second.Levels[block], trace, *curve));
    }
    return rows;
}

// Measures with the font selected in `box`, so the caller must have selected the table font.
void WvReadoutLayout(const DeviceContext& box, WaveWindowRecord& view)
{
    const int blank = box.textWidth(" ");
    const int padding = WvLayoutX(view, BoxPadding);
    view.ReadoutLabelX = padding;
    view.ReadoutColonX = padding + widestText(box, LabelIds) + blank;
    view.ReadoutCols = {};
    view.ReadoutCols[StartColumn] = view.ReadoutColonX + box.textWidth(LangStr(Text::WaveReadoutSeparator));

    const auto* curve = WvShownCurve(view.ActiveTrace);
    // Without a curve only the labels and the title need room.
    const int end = curve ? layOutValues(box, view, *curve) : view.ReadoutCols[StartColumn];
    // The width is only ever raised here, as the column may already hold something wider.
    view.TableWidth =
        std::max({view.TableWidth, end + padding, box.textWidth(LangStr(Text::WaveReadoutTitle)) + 2 * blank});
}

void WvLayoutReadout(const DeviceContext& box, WaveWindowRecord& view, Rect& column)
{
    // Cleared first, so that hidden cursors leave no rectangle from an earlier layout.
    view.ReadoutRect = {};
    if (!WvCursorsShown(view))
        return;
    WvReadoutLayout(box, view);
    // The gap is needed only below something that already stands in the column. Left and Right are
    // not set here: the plot's right edge, and so the column's place, depends on the width being
    // worked out.
    view.ReadoutRect.Top = column.Bottom + (column.Bottom > column.Top ? WvTextGap(box, view) : 0);
    column.Bottom = view.ReadoutRect.Bottom = view.ReadoutRect.Top + WvTextRowY(box, view, ReadoutRowCount, 1);
}

int WvReadoutRowY(const DeviceContext& box, const WaveWindowRecord& view, int row)
{
    // The half line keeps the first row clear of the title in the frame. With text 16 high, a half
    // of 8 and a group gap of 4, the first y row, number 3, starts at 48 + 8 + 4 = 60.
    return row * box.textHeight() + DbTextHalf(box) + (row >= ReadoutY1 ? WvLayoutY(view, RowGroupGap) : 0);
}

// Paints no values; those come from WvReadoutValues, which needs this frame beneath it.
void WvDrawReadout(DeviceContext& box, const WaveWindowRecord& view)
{
    if (!WvCursorsShown(view))
        return;
    const Rect& frame = view.ReadoutRect;
    PbSetFont(box, view.Fonts[WaveTableFont]);
    PbGroupFrame(box, frame, view.BackColor, view.GridColor, WvTitleColor(view.Window),
                 LangStr(Text::WaveReadoutTitle));
    box.setForeColor(view.TextColor);
    for (int row = 0; row < ReadoutRowCount; ++row) {
        const int y = frame.Top + WvReadoutRowY(box, view, row);
        PbTextOut(box, frame.Left + view.ReadoutLabelX, y, LangStr(LabelIds[row]));
        PbTextOut(box, frame.Left + view.ReadoutColonX, y, ":");
    }
}

// Relies on the rectangle and columns of a layout made with the cursors shown, and does not test
// for that.
void WvReadoutValues(DeviceContext& box, const WaveWindowRecord& view)
{
    const DeviceContext::SavedState saved(box);
    PbSetFont(box, view.Fonts[WaveTableFont]);
    const Rect& frame = view.ReadoutRect;
    // Starts right of the colons and below the title, and stops a pixel short of the frame, so
    // that erasing the old values leaves all of these standing.
    const Rect values{frame.Left + view.ReadoutCols[StartColumn], frame.Top + WvReadoutRowY(box, view, 0),
                      frame.Right - 1, frame.Bottom - 1};
    PbFillRect(box, values, view.BackColor);
    // Keeps a value that is too long from running over the frame.
    box.setClip(values);
    box.setForeColor(view.TextColor);

    const auto rows = WvReadoutCells(view);
    for (int row = 0; row < ReadoutRowCount; ++row)
        drawRow(box, view, row, rows[row]);
}
