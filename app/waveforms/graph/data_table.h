// The data table right of the plot: ten rows of facts about each trace, in two bands of up to four traces.
#pragma once

#include "app/services/number_text.h"
#include "kw47/wave_records.h"
#include "platform/device_context.h"

#include <array>
#include <string>

inline constexpr int DataTableRows = 10;

/// A row has either a text, or a value with its unit.
struct DataTableCell {
    std::string Text;
    ValueText Value;
};

std::array<std::string, DataTableRows> WvTableLabels();
/// With `measure`, the values that scrolling can change are the widest that it can reach.
std::array<DataTableCell, DataTableRows> WvTableValues(int trace, bool measure);

bool WvTableShown(const WaveWindowRecord& view);
/// Sets `TableX` of every trace, and `TableWidth`.
void WvTableColumns(platform::DeviceContext& box, WaveWindowRecord& view);
/// Places `TableRect` below what `column` holds so far, and moves the bottom of `column` down to it.
void WvLayoutTable(platform::DeviceContext& box, WaveWindowRecord& view, Rect& column);
/// The top of a row, counted from 0, within its band.
int WvTableRowY(const platform::DeviceContext& box, const WaveWindowRecord& view, int row);

void WvDrawDataTable(platform::DeviceContext& box, const WaveWindowRecord& view);
