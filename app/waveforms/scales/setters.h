// Changing the scales of a trace within their limits. A change of the x scale applies to all traces of the window.
#pragma once

/// A value that only misses a limit by less than the texts show is taken as that limit.
enum class ScaleResult { Changed = 0, Unchanged = 1, OutOfRange = 2 };

ScaleResult WavScaleSetXDiv(double value, int trace, bool redraw);
ScaleResult WavScaleSetXStart(double value, int trace, bool redraw);
ScaleResult WavScaleSetYDiv(double value, int trace, bool redraw);
/// With `allTraces`, the others move by the same number of divisions.
ScaleResult WavScaleSetYCentre(double value, int trace, bool redraw, bool allTraces = false);

// The scales that came with the curve.

bool WavScaleXIsDefault(int window);
bool WavScaleYIsDefault(int trace);
ScaleResult WavScaleXDefault(int trace, bool redraw);
ScaleResult WavScaleYDefault(int trace, bool redraw);

/// Shows all data, and keeps doing so for new curves until the x scale is changed. Nothing happens if they are in view.
ScaleResult WavScaleFit(int window, bool redraw);
