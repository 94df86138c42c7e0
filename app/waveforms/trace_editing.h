// Copying, deleting and moving traces.
#pragma once

#include "app/windows/selection.h"

/// In place of a window to copy into.
inline constexpr int NewWaveWindow = 0;

/// With all its curves. False when the window is full, or none could be made, or memory ran out.
bool WvCopyTrace(int trace, int window);
void WavCmdCopyTrace(int trace, int window);
/// Lets the user choose the window into which the active trace is copied.
void WvCmdCopyTraceTo();

/// The other waveform windows, newest first.
WindowSelection WvCopyTargetList(int window);
/// The window has a trace, and there is somewhere to copy it to.
bool WvOtherWindowExists(int window);

void WvTraceDelete(int trace);
/// Of the active trace.
void WvCmdDeleteTrace(bool ask);

/// Brings scales and cursors back within their limits after traces or curves have changed. Does not draw.
void WvRescale(int window);

/// Moves a trace up by `pixels`, in tenths of a division. Without `apply`, only its y labels show the result.
void WvTraceDragOffset(int trace, int pixels, bool apply);

/// Lets the user choose the active trace of the active window.
void WvActDialog();
