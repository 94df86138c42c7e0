// The cross that marks where a measuring cursor meets a curve or a bar.
#pragma once

#include "platform/device_context.h"

#include <span>

/// Two diagonals that reach `reach` pixels from `centre`, in the box's fore colour and draw mode. What the crosses at
/// `others` have drawn of the same diagonals is left out, because an inverting pen would remove it.
void WvDrawCursorCross(platform::DeviceContext& box, Point centre, int reach, std::span<const Point> others);
