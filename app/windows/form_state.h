// The state of a window's form: activation, focus, show state and sizes. None of these makes a form; without one the
// queries give 0 or false.
#pragma once

void WinOnActivate(int window);
void WinOnDeactivate();

/// Gives the keyboard focus to a window, or with 0 to the active one.
void WinSetFocus(int window);
/// Only while the main frame is the desktop's active window. Lets pending events run.
void WinBringToFront(int window);

/// Files hold these values. `Count` follows the last state and is none.
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2, Count };

WindowState WinStateGet(int window);
/// Unless `redraw` is set, the window ignores the resize events that this causes.
void WinSetState(WindowState state, int window, bool redraw = false);

bool WinIsMaximized(int window);
bool WinIsMinimized(int window);
bool WinAnyMinimized();
bool WinAnyNotMinimized();

/// Pixels of `PbGraph`.
int WinGraphWidth(int window);
int WinGraphHeight(int window);
/// Pixels of a screen window's picture at its own size; for the other kinds the same as above.
int WinGraphBoxWidth(int window);
int WinGraphBoxHeight(int window);
