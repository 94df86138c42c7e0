// The grid of a waveform graph, with its tick marks and the mark of the trigger.
#pragma once

#include "kw47/wave_records.h"
#include "platform/device_context.h"

/// The plot, unless in fit mode the data reach beyond the last division: the grid then ends where that does.
Rect WvGridRect(const WaveWindowRecord& view);

/// Fills `view.GridRect`.
void WvDrawGrid(platform::DeviceContext& box, const WaveWindowRecord& view);

/// A small triangle under the grid at x = 0. Recorded readings have none.
void WvDrawTriggerMark(platform::DeviceContext& box, const WaveWindowRecord& view);
