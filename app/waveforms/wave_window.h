// Waveform windows as a whole: making one, stepping through its curves, and its view flags.
#pragma once

#include "app/windows/kind_ops.h"
#include "app/windows/window_table.h"

/// A new or refilled waveform window with its form and one trace, `FirstTrace`, which has no curve yet. The request's
/// `Kind` need not be set. The window is 0 when none was obtained; the user has then been told.
WindowSlot WvWinGet(WindowRequest request);

/// Frees the window's traces. Unless it is `reused`, it takes the default look.
void WvWinInit(int window, bool reused);

/// Without asking.
void WvWinClose(int window);

/// Forgets the scales and cursors that new windows would inherit, and the meter readings.
void WvNewProject();

/// Shorter traces stop at their oldest curve. Does not draw.
StepResult WvWinStepTo(int position, int window);

/// The day number of the active trace's curve; 0 when there is none.
double WvCurveTime(int window);

/// The window holds recorded meter readings.
bool WvIsSpecialCurve(int window);

/// An envelope is drawn as its middle or average curve alone.
bool WvSingleCurveView(int window);
void WvSetSingleCurve(int window, bool on);
void WvCmdSingleCurve();

/// Every trace has its own y scale beside the grid, and not only the active one.
bool WavScaleAllY(int window);
void WavScaleSetAllY(int window, bool on);
void WavScaleToggleAllY(int window);
void WavScaleCmdAllY();

// The lines and tick marks of the grid. Like the flags above, each also becomes the default.

void WavScaleSetShowXGrid(bool on, int window, bool redraw);
void WavScaleSetShowYGrid(bool on, int window, bool redraw);
void WavScaleSetShowXTics(bool on, int window, bool redraw);
void WavScaleSetShowYTics(bool on, int window, bool redraw);
