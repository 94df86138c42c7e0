/*
 * Turns the rms magnitude of a bar into a value of the present y mode, and finds both ends of the
 * axis. SpScaleYValue converts and clamps to the limits of the mode. SpScaleYMax takes the maximum
 * chosen for the mode or derives one, then rounds it up to suit the labels. Derived maxima pass
 * through SpScaleYValue as magnitudes, so one conversion serves them and the bars.
 */
#include "app/waveforms/spectrum/y_axis.h"

#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/texts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::sqrt2;

constexpr double FullScale = 100;

double WithinLimits(const Spectrum& spectrum, double value)
{
    return std::clamp(value, SpScaleYLower(spectrum), SpScaleYUpper(spectrum));
}

/// A maximum that was chosen for a linear mode also serves the modes that have none.
double AutomaticMaximum(const Spectrum& spectrum)
{
    const SpViewRecord& view = spectrum.View;
    const double largestBar = SpLargestBar(spectrum);
    // Each candidate is first turned into an rms magnitude, and the first above 0 wins. In percent
    // mode with a largest bar of 20, a YMaxVrms of 10 gives 50.
    for (const double chosen : {view.YMaxVrms, view.YMaxV / sqrt2, largestBar * view.YMaxPerc / FullScale}) {
        if (chosen > 0)
            return SpScaleYValue(spectrum, chosen, largestBar);
    }
    return SpScaleYValue(spectrum, SpMaxMagnitude(spectrum, SpScaleFirstShown(spectrum), SpScaleLastShown(spectrum)),
                         largestBar);
}

/// The value of the last digit of a label.
double LabelResolution(const Spectrum& spectrum)
{
    if (SpIsRelative(spectrum.View.YMode))
        return 1;
    return std::pow(10.0, std::min(spectrum.Data.Curve.YDigits, SpScaleYPrefixExp(spectrum)));
}

}  // namespace

double SpViewRecord::* SpYMaxField(SpYMode mode)
{
    switch (mode) {
    case SpYMode::Decibel:
        return &SpViewRecord::YMaxDb;
    case SpYMode::Rms:
        return &SpViewRecord::YMaxVrms;
    case SpYMode::Peak:
        return &SpViewRecord::YMaxV;
    case SpYMode::Percent:
    case SpYMode::Count:
        break;
    }
    return &SpViewRecord::YMaxPerc;
}

double SpScaleYLower(const Spectrum& spectrum)
{
    if (spectrum.View.YMode != SpYMode::Decibel)
        return 0;
    // The curve's dynamic range, but at most that of eight bits, in whole steps of 10 dB.
    const int levels = std::clamp(spectrum.Data.Curve.LevelSpan, 2, 255);
    // 255 levels give 2 * 2.41 = 4.81, hence -50 dB; 2 levels give -10 dB.
    return -10 * std::ceil(2 * std::log10(levels));
}

double SpScaleYUpper(const Spectrum& spectrum)
{
    constexpr double LargestRms = 1e10;
    const SpYMode mode = spectrum.View.YMode;
    if (SpIsRelative(mode))
        return mode == SpYMode::Percent ? FullScale : 0;
    return mode == SpYMode::Rms ? LargestRms : sqrt2 * LargestRms;
}

double SpScaleYValue(const Spectrum& spectrum, double magnitude, double largestBar)
{
    switch (spectrum.View.YMode) {
    case SpYMode::Decibel:
        // For a magnitude of 0 the logarithm is minus infinity, which the clamp turns into the
        // lower limit.
        return WithinLimits(spectrum, 20 * std::log10(magnitude / largestBar));
    case SpYMode::Rms:
        return WithinLimits(spectrum, magnitude);
    case SpYMode::Peak:
        return WithinLimits(spectrum, sqrt2 * magnitude);
    case SpYMode::Percent:
    case SpYMode::Count:
        break;
    }
    return WithinLimits(spectrum, magnitude / largestBar * FullScale);
}

double SpScaleYMax(const Spectrum& spectrum)
{
    if (spectrum.failed())
        return FullScale;
    const double chosen = spectrum.View.*SpYMaxField(spectrum.View.YMode);
    // 0 means that nothing was chosen, whereas a negative maximum is a valid choice in decibels.
    const double top = std::abs(chosen) > 0 ? WithinLimits(spectrum, chosen) : AutomaticMaximum(spectrum);

    // A top that is a multiple already must not go up a step because of the division's rounding.
    constexpr double Tolerance = 1e-12;
    // One last digit for each division: in percent mode the step is 10, so a top of 43 becomes 50,
    // with divisions 5 apart.
    const double step = SpYDivisions * LabelResolution(spectrum);
    const double steps = std::ceil(top / step - std::abs(top / step) * Tolerance);
    // Keeps the axis at least one step high when the top lies at the lower limit.
    return std::max(steps * step, SpScaleYLower(spectrum) + step);
}
