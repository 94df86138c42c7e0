// Zooming, with a history of ten views. Nothing here touches a window that has no curve to show.
#pragma once

#include "kw47/wave_records.h"

#include <span>

/// One rung of the x ladder, about the middle of the grid. Only zooming in adds to the history.
void WavScaleZoomStep(int window, bool in);

/// One state for each trace in display order; one whose `XPerDiv` is 0 leaves its trace alone. With `push` the old view
/// joins the history, unless that is full. Without it, states that change nothing fit the window to its data.
void WavScaleZoomApply(int window, std::span<const TraceZoomState> states, bool push);

/// Back to the previous view, or with `reset` to the first. Without a history, undoing zooms out one rung.
void WavScaleZoomUndo(int window, bool reset);

bool WavScaleCanZoomIn(int window);
bool WavScaleCanZoomUndo(int window);
bool WavScaleHasZoomHistory(int window);
