// The box that reads the cursors out: both positions and their distance, and below them the active trace's values at
// both cursors and their difference, with a column for each curve block on show.
#pragma once

#include "app/services/number_text.h"
#include "kw47/wave_records.h"
#include "platform/device_context.h"

#include <array>
#include <vector>

enum ReadoutRow { ReadoutX1, ReadoutX2, ReadoutDeltaX, ReadoutY1, ReadoutY2, ReadoutDeltaY, ReadoutRowCount };

/// The window shows its cursors, and is not recording.
bool WvCursorsShown(const WaveWindowRecord& view);

/// The cells of each row, from the cursors' positions and levels. A value that cannot be given is empty.
std::array<std::vector<ValueText>, ReadoutRowCount> WvReadoutCells(const WaveWindowRecord& view);

/// Sets the columns, and widens `TableWidth` to hold them.
void WvReadoutLayout(const platform::DeviceContext& box, WaveWindowRecord& view);
/// Places `ReadoutRect` below what `column` holds so far, and moves the bottom of `column` down to it.
void WvLayoutReadout(const platform::DeviceContext& box, WaveWindowRecord& view, Rect& column);
int WvReadoutRowY(const platform::DeviceContext& box, const WaveWindowRecord& view, int row);

/// Frame and labels.
void WvDrawReadout(platform::DeviceContext& box, const WaveWindowRecord& view);
/// Replaces the values.
void WvReadoutValues(platform::DeviceContext& box, const WaveWindowRecord& view);
