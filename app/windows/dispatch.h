// Operations on a window of any kind. With an unused number they do nothing, and give 0 or false.
#pragma once

#include "app/windows/form_state.h"
#include "kw47/window_record.h"
#include "platform/device_context.h"

// Drawing.

/// False when drawing failed.
bool WinDraw(int window, bool full);
/// For new content: the window becomes ready and is drawn in full.
bool WinDrawNew(int window);
/// For content that has just come from the instrument or been computed: `WinDrawNew`, and the window, which is not
/// saved yet, comes to the front.
bool WinShowNew(int window);

/// Lays graph and description out anew, and draws them.
void WinRedrawNow(int window);
/// `WinRedrawNow`, or later when the user is still dragging the border.
void WinOnResize(int window);
/// Draws the windows whose redraw waits for the end of a drag; called by the main frame's housekeeping tick.
void WinServePendingRedraw();

/// Sizes `box` and draws the window into it, for the clipboard or a picture file.
void WinRender(int window, platform::DeviceContext& box, bool atDefaultSize);
/// What all kinds share of that: a copy of `PbGraph` with the description under it.
void WinRenderShown(int window, platform::DeviceContext& box);

/// Both size `box` and draw the window into it as page item `item`.
void WinPrint(int window, int item, platform::DeviceContext& box);
void WinPreview(int window, int item, platform::DeviceContext& box);

/// Makes a window for loaded data, never by reusing a matching one. `curveType` tells where the data come from.
/// 0 when there is none to be had; the user has been asked or told.
int KwfMakeWindow(WindowKind kind, int curveType, WindowState state, const WindowPlacement& placement);

/// The day number of what the window shows.
double WinCurveTime(int window);

// Colours. Each kind numbers the elements that have one:
//   waveform  0 background, 1..8 the traces in order, 9 grid, 10 text, 11 and 12 the cursors
//   spectrum  0 background, 1 bars, 2 grid, 3 text, 4 and 5 the cursors
//   screen    0 background, 1 foreground, 2 middle, 3 text, 4..8 the pens
//   setup     0 background, 3 text

Color WinColorGet(int window, int slot);
/// Also makes it the default of the window's kind. False, and nothing done, for the present colour or `NoColor`.
bool WinColorSet(Color color, int window, int slot, bool redraw);

Color WinBackColor(int window);
Color WinTextColor(int window);
/// Gives the form's inner area the window's background colour.
void WinApplyBackColor(int window);
