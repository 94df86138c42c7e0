// The two measuring cursors, numbered 1 and 2. Each stands on a sample of one of the window's curves. Their marks
// invert the picture, so they can be taken off and moved without drawing the graph again.
#pragma once

#include "app/waveforms/graph/cursor_marks.h"
#include "kw47/wave_records.h"
#include "platform/device_context.h"

#include <optional>
#include <vector>

/// Places both cursors and draws them with their readout, if the window shows cursors; or takes them off.
void WvDrawCursors(platform::DeviceContext& box, WaveWindowRecord& view, bool show);

/// Draws a cursor at its `Position`, which it first gives a start value or moves onto a sample as needed.
void WvCursorPlace(platform::DeviceContext& box, WaveWindowRecord& view, int number);

/// Draws or removes the marks of a cursor at its stored pixels.
void WvCursorMarks(platform::DeviceContext& box, WaveWindowRecord& view, int number, bool want);

std::vector<CursorMark> WvDrawnCursors(const WaveWindowRecord& view);

/// The picture has been cleared, and the marks with it.
void WvCursorsWiped(WaveWindowRecord& view);

/// As far as the window's data reach.
void WvCursorMoveTo(int window, int number, double x);
/// To the nearest sample on the left (`direction` below 1) or on the right.
void WvCursorStep(int window, int number, int direction);

/// The x of the nearest sample of any trace; nothing when there is none.
std::optional<double> WvSnapToSample(double x, int window, bool withinView);
