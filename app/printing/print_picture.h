// What a kind of window needs in order to draw itself on a page. Its print routine calls `PrtPictRect` and its preview
// routine `PrvPictFrame`; it then draws its graph into the rectangle returned. The picture is stretched over the page
// item afterwards, and title, description and frame are added for it.
#pragma once

#include "platform/device_context.h"

/// False for a printer that wants black on white.
bool PrtIsColor();

/// Width over height of a page item's whole picture: title, graph and description.
float PrtPictAspect(int item);
/// The height that gives a picture of this width that shape.
int PrtHeightFor(int width, int item);

/// The usual size of the picture of the item that is being printed.
int PrtPictWidth();
int PrtPictHeight();

/// Sizes `box` (within sensible limits), gives it the window's colours or black on white, and clears it.
Rect PrtPictRect(platform::DeviceContext& box, int width, int height, int item);

/// The same for the preview, where it also draws the title and the description.
Rect PrvPictFrame(platform::DeviceContext& box, int width, int height, int item);
