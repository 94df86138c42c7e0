// The box in which a recorder window shows the latest values while it records. Other windows have none.
#pragma once

#include "platform/device_context.h"
#include "platform/graphics.h"

#include <span>

struct WaveWindowRecord;

/// Notes how many decimals the window's readings now have. True if that has changed, and with it the layout.
bool MtUpdateDecimals(int window);

/// Places the window's `MeterRect` below what `column` holds so far, and moves the bottom of `column` down to it.
void MtLayoutValues(platform::DeviceContext& graph, WaveWindowRecord& window, Rect& column);

/// Draws the values; with `withFrame` also the frame and the labels.
void MtDrawValues(platform::DeviceContext& graph, const WaveWindowRecord& window, bool withFrame);

/// Widens entries 1 and 3 of the data table's columns to the widest value that a recorder window can show.
void MtValueWidths(platform::DeviceContext& graph, const WaveWindowRecord& window, std::span<int> integerWidths,
                   std::span<int> fractionWidths);
