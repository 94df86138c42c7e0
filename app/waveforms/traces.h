// The life of a trace: taking one for a window, giving it its first scales, and freeing it.
#pragma once

#include "kw47/wave_records.h"

#include <string_view>

/// Appends a free trace to the window's list, and makes it active if none is. 0 when the window has eight.
int WvTraceAlloc(int window);

/// In place of a source code: the trace takes the colour of its place in the window.
inline constexpr int NoColorSource = -1;

/// Leaves an allocated trace without curves and zoom history. Unless `keepSettings` is set, it takes the default
/// settings and the colour that belongs to the instrument's `source`.
void WvTraceInit(int trace, bool keepSettings = false, int source = NoColorSource);

/// Titles, units, scales, colour and zoom history. The target keeps its window, its place and its curves.
void WvTraceCopySettings(const TraceRecord& from, int to);

/// With all its curves.
void WvTraceFree(int trace);
/// Spectra that are not detached stay linked to the trace numbers, and follow whatever is put there next.
void WvWinFreeTraces(int window, bool detachSpectra);

/// After a download: name, units and scales come from the curve, and the window's x range widens to hold it.
void WvTraceScaleFromCurve(int trace, int slot);
/// After loading: makes the stored scales and titles valid for the curve.
void WvTraceFixScales(int trace, int slot);

/// Draws the window if that is a change.
void WavSetActiveTrace(int trace);
/// An empty title stands for the name of the current curve.
void WvSetTraceTitle(std::string_view title, int trace, bool redraw);

/// Recomputes the spectra that follow the window's traces.
void WvTracesSpectrumUpdate(int window);
