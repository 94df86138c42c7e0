// Which bars a spectrum has, and which of them are shown. Bars count from 1; each is a harmonic, or a single line.
#pragma once

#include "app/waveforms/spectrum/spectrum.h"

/// The highest number that a range may name.
inline constexpr int SpScaleMaxBar = 1'000'000;

int SpLinesPerBar(const Spectrum& spectrum);
int SpScaleBarCount(const Spectrum& spectrum);

/// The RMS value of a bar that exists.
double SpBarMagnitude(const Spectrum& spectrum, int bar);
/// The largest of these, and never quite 0.
double SpMaxMagnitude(const Spectrum& spectrum, int firstBar, int lastBar);
double SpLargestBar(const Spectrum& spectrum);

double SpScaleBarFreq(const Spectrum& spectrum, int bar);
/// The nearest bar; 1 for a spectrum with an error.
int SpScaleFreqBar(const Spectrum& spectrum, double frequency);

// The range in effect, by numbers and by frequencies. Its end may lie beyond the bars that exist.
int SpScaleFirstBar(const Spectrum& spectrum);
int SpScaleLastBar(const Spectrum& spectrum);
double SpScaleFirstFreqShown(const Spectrum& spectrum);
double SpScaleLastFreqShown(const Spectrum& spectrum);

// What the graph shows of the range that goes with its x axis.
int SpScaleFirstShown(const Spectrum& spectrum);
int SpScaleLastShown(const Spectrum& spectrum);
/// At least 1.
int SpScaleBarsShown(const Spectrum& spectrum);
