// The column right of the plot, with up to three boxes: data table, meter readings and cursor readout.
#pragma once

#include "kw47/wave_records.h"
#include "platform/device_context.h"

/// Stacks the boxes from y = 0 and sets `TableWidth`, with a smaller table font if the picture is too low.
/// With `fitWidth`, `WvTableFontFit` comes first.
void WvLayoutColumn(platform::DeviceContext& box, WaveWindowRecord& view, bool fitWidth);

/// Shrinks the table font until, by an estimate, the plot keeps its share of the width.
void WvTableFontFit(platform::DeviceContext& box, WaveWindowRecord& view);

/// Moves the stacked boxes beside the plot.
void WvPlaceColumn(platform::DeviceContext& box, WaveWindowRecord& view);
