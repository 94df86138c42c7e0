// What is written around the grid: a column of y labels with its title for each trace that shows one, the graph's title
// above, and the line with the x start and the x title below.
#pragma once

#include "kw47/wave_records.h"
#include "platform/device_context.h"

#include <string>
#include <vector>

/// All traces, or only the active one.
std::vector<int> WavScaleTracesWithYScale(const WaveWindowRecord& view);

/// Sets `YScaleRect` of these traces, and `ScalesRight`.
void WavScaleLayoutYScales(platform::DeviceContext& box, WaveWindowRecord& view);
/// Enough for every value that scrolling can bring into view, so that scrolling never changes the layout.
int WavScaleYLabelWidth(platform::DeviceContext& box, const WaveWindowRecord& view, int trace);
/// The room that the y title takes `across` its column, or else along the axis.
int WavScaleYTitleExtent(platform::DeviceContext& box, const WaveWindowRecord& view, int trace, bool across);
/// The most that any y title takes along the axis.
int WavScaleYTitleWidthMax(platform::DeviceContext& box, const WaveWindowRecord& view);

/// One for each horizontal grid line, from the top down.
std::vector<std::string> WavScaleYLabels(int trace, double centre);

void WavScaleDrawYScales(platform::DeviceContext& box, const WaveWindowRecord& view);
void WavScaleDrawYTitle(platform::DeviceContext& box, const WaveWindowRecord& view, int trace);
void WavScaleDrawXTitle(platform::DeviceContext& box, const WaveWindowRecord& view, int trace);
void WvDrawTitle(platform::DeviceContext& box, const WaveWindowRecord& view, int trace);

// These clear their place first, so that they can also show where a drag would lead.

void WavScaleDrawYScale(platform::DeviceContext& box, const WaveWindowRecord& view, int trace, double centre);
void WavScaleDrawXStartText(platform::DeviceContext& box, const WaveWindowRecord& view, int trace, double start);
