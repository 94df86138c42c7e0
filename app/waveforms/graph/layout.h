// Fits the fonts of a waveform graph to its picture, and places the plot with what stands around it.
#pragma once

#include "kw47/wave_records.h"
#include "platform/device_context.h"

/// Starts from `view.DrawRect`, and sets the fonts and all other rectangles but `GridRect`.
void WvLayoutGraph(platform::DeviceContext& box, WaveWindowRecord& view);
