// Drawing a waveform window: on the screen, and into other pictures for the clipboard, the preview and the printer.
#pragma once

#include "kw47/wave_records.h"
#include "platform/device_context.h"

/// With `full`, fonts and layout are worked out anew. A failure closes the window and gives false.
bool WvDraw(int window, bool full);

/// Everything, into `view.DrawRect` of a picture that has been cleared.
void WvDrawGraph(platform::DeviceContext& box, WaveWindowRecord& view, bool full);
/// Only the curves, over what is there. The cursors are taken off first.
void WvDrawCurves(platform::DeviceContext& box, WaveWindowRecord& view);

/// Leaves the window as it is. `printColors` gives black on white, unless the printer has colours.
void WvGraphToPb(int window, platform::DeviceContext& box, const Rect& rect, bool printColors);

void WvPrint(int window, int item, platform::DeviceContext& box);
void WvPreview(int window, int item, platform::DeviceContext& box);
/// Sizes `box` and fills it with the window as shown, or with `fresh` with its graph alone at the default size.
void WvRenderWithDescr(int window, platform::DeviceContext& box, bool fresh);
