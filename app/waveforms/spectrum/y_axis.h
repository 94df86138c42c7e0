// How the magnitude of a bar becomes a value on the y axis, and where that axis ends.
#pragma once

#include "app/waveforms/spectrum/spectrum.h"

inline constexpr int SpYDivisions = 10;

/// The values compare a bar with the largest one, and do not have the curve's unit.
constexpr bool SpIsRelative(SpYMode mode)
{
    return mode == SpYMode::Percent || mode == SpYMode::Decibel;
}

/// The field with the maximum that the user has chosen for a mode.
double SpViewRecord::* SpYMaxField(SpYMode mode);

// The values that the present mode can have. The lower is also the bottom of the axis.
double SpScaleYLower(const Spectrum& spectrum);
double SpScaleYUpper(const Spectrum& spectrum);

/// Within those limits. `largestBar` is what `SpLargestBar` gives.
double SpScaleYValue(const Spectrum& spectrum, double magnitude, double largestBar);

/// The top of the axis, rounded up so that its labels are exact.
double SpScaleYMax(const Spectrum& spectrum);
