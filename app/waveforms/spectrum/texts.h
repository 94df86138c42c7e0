// A spectrum's numbers and axis titles as text.
#pragma once

#include "app/services/number_text.h"
#include "app/waveforms/spectrum/spectrum.h"

#include <string>

// The titles in effect, in which "%s" has become the default title.
std::string SpScaleXTitle(const Spectrum& spectrum);
std::string SpScaleYTitle(const Spectrum& spectrum);

std::string SpScaleXTitleDefault(const Spectrum& spectrum);
/// Also the unit of the y axis.
std::string SpScaleYTitleDefault(const Spectrum& spectrum);

/// All frequencies of a spectrum are written alike, finely enough to tell its lines apart.
struct FrequencyFormat {
    int Exponent = 0;  ///< of the unit's prefix
    int Decimals = 0;
};

FrequencyFormat SpFreqFormat(const Spectrum& spectrum);
ValueText SpScaleFreqText(const Spectrum& spectrum, double frequency);
/// The frequency that its text stands for.
double SpScaleFreqRound(const Spectrum& spectrum, double frequency);

/// With a blank where a minus sign would be.
std::string SpLongText(int value);
/// The number or the frequency of a bar, as the x axis has it.
ValueText SpScalePosText(const Spectrum& spectrum, int bar);

/// The exponent of the prefix in the unit of the y axis.
int SpScaleYPrefixExp(const Spectrum& spectrum);
/// The y unit with that prefix.
std::string SpScaleYUnitText(const Spectrum& spectrum);

// These are empty for a spectrum with an error.

/// A value in the curve's unit, with the prefix that suits the largest bar.
ValueText SpScaleYValueText(const Spectrum& spectrum, double value);
ValueText SpScaleThdText(const Spectrum& spectrum, double percent);

/// Percent and dB have a decimal in the readout, but not on the axis.
enum class YTextForm { Axis, Readout };

/// A value on the y axis.
ValueText SpScaleYText(const Spectrum& spectrum, double value, YTextForm form);
