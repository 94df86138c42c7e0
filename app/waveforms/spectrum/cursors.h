// The two measuring cursors, numbered 1 and 2. Each stands on a bar. They are drawn with an inverting pen, so that they
// can move without the bars being drawn again.
#pragma once

#include "app/waveforms/spectrum/spectrum.h"
#include "platform/device_context.h"

/// The picture has been drawn anew, without them.
void SpCursorsReset(SpLayoutRecord& layout);

/// Brings both and their readout up to date, if the window shows them. One that stands on no bar gets its default
/// place.
void SpCursorsShow(platform::DeviceContext& box, Spectrum& spectrum);

/// Moves a cursor to the nearest bar that exists.
void SpCursorSet(int window, int cursor, int bar);

/// With `clampToView`, a cursor that lies behind the bars shown jumps to the first that it would reach.
void SpCursorStep(int window, int cursor, int bars, bool clampToView);

/// Moves a cursor towards column `x`, within the bars shown.
void SpCursorDragTo(int window, int cursor, int x);

/// The cursor that the mouse can take hold of at `point`; 0 for none.
int SpCursorHit(int window, Point point);
