// What a window shows besides its graph, and what the menus need to know about it.
#pragma once

#include "kw47/window_record.h"
#include "platform/graphics.h"

// The setters draw the window. Cursors and data table also become the default of its kind.

bool WinCursorsShown(int window);
void WinSetCursors(CursorState state, int window);
void WinToggleCursors(int window);

bool WinViewDb(int window);
void WinSetViewDb(bool shown, int window);
void WinToggleViewDb(int window);

/// A description without a line counts as hidden.
bool WinDescrVisible(int window);
bool WinHasDescr(int window);
/// Showing a description that has no line gives it an empty one.
void WinSetDescrVisible(bool shown, int window);
void WinToggleDescr(int window);

bool WinCanScale(int window);
bool WinCanColor(int window);
bool WinCanZoomIn(int window);
bool WinCanZoomOut(int window);
bool WinCanZoomReset(int window);

/// The window shows the screen of a model that can be displayed at 4:3.
bool WinRatioAvail(int window);
bool WinRatio43Get(int window);

inline constexpr int NoDropTarget = 0;
inline constexpr int DropOnBackground = -1;

/// What lies under `point`, given in the graph of `window`: the plot of a window of the same kind (its number), the
/// main frame's background, or neither.
int WinDropTarget(int window, Point point);
