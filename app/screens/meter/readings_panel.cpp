/*
 * Lays out and draws the box of live values, using the columns of the window's first trace so that
 * box and data table line up. MtUpdateDecimals stores for each window how many decimals its values
 * need; MtLayoutValues and MtValueWidths turn that count into widths, and MtDrawValues draws with
 * the resulting columns and MeterRect. A changed count therefore calls for a new layout before the
 * next drawing. Which readings belong to a window is decided by their RecWindow alone.
 */
#include "app/screens/meter/readings_panel.h"

#include "app/screens/meter/readings.h"
#include "app/services/drawing.h"
#include "app/services/language.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/tables.h"
#include "kw47/wave_records.h"
#include "platform/regional.h"
#include "texts/meter.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <string>
#include <utility>

namespace {

/// The panel shares the columns of the first trace in the data table.
enum Column { LabelColumn, SeparatorColumn, PointColumn, UnitColumn };

constexpr int Margin = 4;

/// The widest value is this, a point and `MaxDecimals` zeros.
constexpr std::string_view IntegerPattern = "-0000";

/// By window number.
std::array<std::size_t, MaxWindows + 1> MaxDecimals;

// Filters the global table anew on each pass, so a change of RecWindow takes effect at once. The
// number is captured by value, because the view outlives this call.
auto ReadingsOf(int window)
{
    return MeterReadings | std::views::filter([=](const MeterReading& reading) { return reading.RecWindow == window; });
}

std::size_t MtMaxDecimals(int window)
{
    std::size_t decimals = 0;
    for (const MeterReading& reading : ReadingsOf(window)) {
        // "12.345" has 6 characters and its point at 2, which gives 3 decimals. A text without a
        // point adds nothing.
        if (const std::size_t point = reading.ValueText.find('.'); point != std::string::npos)
            decimals = std::max(decimals, reading.ValueText.size() - point - 1);
    }
    return decimals;
}

std::string FractionPattern(int window)
{
    const std::size_t decimals = MaxDecimals.at(static_cast<std::size_t>(window));
    // Three decimals give ".000". With none, the point takes no room either.
    return decimals == 0 ? "" : '.' + std::string(decimals, '0');
}

std::array<int, 4>& ColumnsOf(int trace)
{
    return TraceTable.at(static_cast<std::size_t>(trace)).TableX;
}

/// Moves a column, and all right of it, until it stands at `least` or further. The other traces of a band stand
/// right of its first, and move as a whole.
void MtWidenColumn(WaveWindowRecord& window, Column column, int least)
{
    // If the point column stands at 40 and `least` is 55, the point and unit columns of a band's
    // first trace move by 15, its other traces move by 15 in all columns, and the table grows by
    // 15. A column that is already far enough to the right stays where it is.
    const int missing = least - ColumnsOf(window.FirstTrace)[column];
    if (missing <= 0)
        return;
    window.TableWidth += missing;
    int position = 0;
    for (const int trace : WvTraces(window.Window)) {
        const bool firstOfBand = position++ % 4 == 0;
        for (int& x : std::span(ColumnsOf(trace)).subspan(firstOfBand ? column : LabelColumn))
            x += missing;
    }
}

void MtValueColumns(const platform::DeviceContext& graph, WaveWindowRecord& window)
{
    int labelWidth = 0;
    int unitWidth = 0;
    for (const MeterReading& reading : ReadingsOf(window.Window)) {
        labelWidth = std::max(labelWidth, graph.textWidth(reading.Label));
        unitWidth = std::max(unitWidth, graph.textWidth(reading.UnitText));
    }
    const int margin = WvLayoutX(window, Margin);
    const int blank = graph.textWidth(" ");
    const int separator = graph.textWidth(LangStr(Text::WaveTableSeparator));
    // A reference, not a copy: each call below builds on positions that the one before may have
    // moved, so the order from left to right matters.
    const auto& x = ColumnsOf(window.FirstTrace);
    MtWidenColumn(window, LabelColumn, margin);
    MtWidenColumn(window, SeparatorColumn, x[LabelColumn] + labelWidth + blank);
    // The column marks the decimal point, so the room for the sign and the integer digits lies to
    // its left.
    MtWidenColumn(window, PointColumn, x[SeparatorColumn] + separator + graph.textWidth(IntegerPattern));
    MtWidenColumn(window, UnitColumn, x[PointColumn] + graph.textWidth(FractionPattern(window.Window)) + blank);

    // The unit may get a prefix without a new layout.
    const int withValue = x[UnitColumn] + unitWidth + graph.textWidth("M");
    // The text for a missing value starts right after the separator and ignores the columns behind
    // it, so its width is checked separately.
    const int withoutValue = x[SeparatorColumn] + separator + graph.textWidth(LangStr(Text::WaveLevelNoValue));
    window.TableWidth = std::max(window.TableWidth, std::max(withValue, withoutValue) + margin);
}

void DrawRow(platform::DeviceContext& graph, const WaveWindowRecord& window, const MeterReading& reading, int y,
             bool withLabel)
{
    const auto x = [&](Column column) { return window.MeterRect.Left + ColumnsOf(window.FirstTrace)[column]; };
    const std::string separator = LangStr(Text::WaveTableSeparator);
    const int valueLeft = x(SeparatorColumn) + graph.textWidth(separator);
    graph.setForeColor(window.TextColor);
    if (withLabel) {
        graph.textOut(x(LabelColumn), y, reading.Label);
        graph.textOut(x(SeparatorColumn), y, separator);
    }
    // Wipes the previous value, which would otherwise show through when only the values are
    // redrawn.
    PbFillRect(graph, {valueLeft, y, window.MeterRect.Right - 1, y + graph.textHeight() - 1}, graph.backColor());
    if (reading.RawValue.empty()) {
        graph.textOut(valueLeft, y, LangStr(Text::WaveLevelNoValue));
        return;
    }
    std::string value = reading.ValueText;
    // Measured while the point is still '.', because the region's separator may differ. With the
    // point column at 100 and integer digits 30 wide, the text starts at 70. A text without a
    // point ends at the column as a whole.
    const int integerWidth = graph.textWidth(value.substr(0, value.find('.')));
    std::ranges::replace(value, '.', platform::regionalSettings().decimalSeparator);
    // A text too wide for the room before the point starts at the left edge of the value instead
    // of covering the separator.
    graph.textOut(std::max(x(PointColumn) - integerWidth, valueLeft), y, value);
    graph.textOut(x(UnitColumn), y, reading.UnitText);
}

}  // namespace

bool MtUpdateDecimals(int window)
{
    const std::size_t decimals = MtMaxDecimals(window);
    // The new count is stored in any case, so a second call with unchanged values returns false.
    return std::exchange(MaxDecimals.at(static_cast<std::size_t>(window)), decimals) != decimals;
}

void MtLayoutValues(platform::DeviceContext& graph, WaveWindowRecord& window, Rect& column)
{
    // Set before the test, so that a window without the box is left with a rectangle of no height.
    window.MeterRect.Top = window.MeterRect.Bottom = 0;
    if (!window.MeterWindow)
        return;
    MtValueColumns(graph, window);
    // The gap separates the box from what stands above it, and is left out while the column is
    // empty.
    if (column.Bottom != column.Top)
        column.Bottom += WvTextGap(graph, window);
    window.MeterRect.Top = column.Bottom;
    const auto rows = std::ranges::count(MeterReadings, window.Window, &MeterReading::RecWindow);
    column.Bottom += WvTextRowY(graph, window, static_cast<int>(rows), 0);
    window.MeterRect.Bottom = column.Bottom;
}

void MtDrawValues(platform::DeviceContext& graph, const WaveWindowRecord& window, bool withFrame)
{
    if (!window.MeterWindow)
        return;
    const platform::DeviceContext::SavedState saved(graph);
    PbSetFont(graph, window.Fonts[WaveTableFont]);
    if (withFrame) {
        const TextId title =
            AcqModeCache == AcquisitionMode::Scope ? Text::PanelScopeReadings : Text::PanelMeterReadings;
        PbGroupFrame(graph, window.MeterRect, window.BackColor, window.GridColor, window.TextColor, LangStr(title));
    }
    int y = window.MeterRect.Top + DbTextHalf(graph);
    for (const MeterReading& reading : ReadingsOf(window.Window)) {
        // A row that would start below the box ends the drawing.
        if (y > window.MeterRect.Bottom)
            break;
        DrawRow(graph, window, reading, y, withFrame);
        y += graph.textHeight();
    }
}

void MtValueWidths(platform::DeviceContext& graph, const WaveWindowRecord& window, std::span<int> integerWidths,
                   std::span<int> fractionWidths)
{
    // Positions 0 and 2 are the entries 1 and 3, so both spans need at least three elements. The
    // widths only grow here.
    for (const std::size_t position : {0U, 2U}) {
        integerWidths[position] = std::max(integerWidths[position], graph.textWidth(IntegerPattern));
        fractionWidths[position] = std::max(fractionWidths[position], graph.textWidth(FractionPattern(window.Window)));
    }
}
