// The user's changes to what a spectrum window shows. All but titles and zoom history also become the default for new
// windows.
#pragma once

#include "app/waveforms/scales/setters.h"
#include "app/waveforms/spectrum/spectrum.h"

#include <string_view>

// These do not draw. For a number, 0 means automatic.

ScaleResult SpScaleSetFirstBar(Spectrum& spectrum, int bar);
ScaleResult SpScaleSetLastBar(Spectrum& spectrum, int bar);
ScaleResult SpScaleSetFirstFreq(Spectrum& spectrum, double frequency);
ScaleResult SpScaleSetLastFreq(Spectrum& spectrum, double frequency);
ScaleResult SpScaleSetXMode(Spectrum& spectrum, SpXMode mode);
ScaleResult SpScaleSetYMode(Spectrum& spectrum, SpYMode mode);

/// For the present mode.
ScaleResult SpScaleSetYMax(Spectrum& spectrum, double maximum);

/// The cursors stay on their frequencies.
ScaleResult SpScaleSetType(Spectrum& spectrum, bool harmonicsOnly);

/// The fixed fundamental, or else the measured one.
double SpScaleFundamental(const Spectrum& spectrum);
/// A change computes the spectrum again, which may then have an error.
ScaleResult SpScaleSetFundamental(Spectrum& spectrum, double frequency);

// These draw a change if asked to.

void SpScaleSetShowXGrid(bool shown, int window, bool redraw);
void SpScaleSetShowYGrid(bool shown, int window, bool redraw);
void SpScaleSetVertYLabel(bool vertical, int window, bool redraw);

// An empty text restores the default.
void SpScaleSetXTitle(std::string_view text, int window, bool redraw);
void SpScaleSetYTitle(std::string_view text, int window, bool redraw);

// Zooming works on bar numbers, so a range that was given by frequencies overrides it on the frequency axis.

/// Halves or doubles the bars shown. Only zooming in is remembered.
void SpScaleZoomStep(int window, bool in);
/// Goes back one remembered step, or with `reset` all. Without any it zooms out.
void SpScaleZoomUndo(int window, bool reset);

bool SpScaleCanZoomIn(int window);
bool SpScaleCanZoomUndo(int window);
bool SpScaleHasZoomHistory(int window);
