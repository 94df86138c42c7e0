// Brings the view of a setup window to the display, the clipboard and paper.
#pragma once

#include "platform/device_context.h"

/// False when the window is not ready, or has been closed after a failure. `full` fits the view anew.
bool SuDraw(int window, bool full);

/// After a resize. Only a cascade changes the size of the form.
void SuFitWindow(int window);

/// Sizes `box` and draws the window into it as it is shown.
void SuRenderToPb(int window, platform::DeviceContext& box);

// Both draw the window as item `item` of a page. The window itself stays as it is.
void SuPrint(int window, int item, platform::DeviceContext& box);
void SuPreview(int window, int item, platform::DeviceContext& box);
