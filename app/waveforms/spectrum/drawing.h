// Drawing a spectrum window: on the screen, and into other pictures for the clipboard, the preview and the printer.
#pragma once

#include "platform/device_context.h"

/// With `full`, fonts and layout are worked out anew. False for a window that is not ready, and after a failure, which
/// closes it.
bool SpDraw(int window, bool full);

/// In the printer's colours. Leaves the window as it is.
void SpGraphToPb(int window, platform::DeviceContext& box, const Rect& rect);

// These size `box` themselves.
void SpPrint(int window, int item, platform::DeviceContext& box);
void SpPreview(int window, int item, platform::DeviceContext& box);
