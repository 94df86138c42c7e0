/*
 * Writes the frequencies, magnitudes and axis titles of a spectrum as text. SpFreqFormat settles
 * one prefix and one number of decimals from the line spacing and the fundamental; the frequency
 * texts, their rounding and the unit in the x title rest on it. The y texts take their prefix from
 * the largest bar, so that values and axis title share one unit. A failed spectrum still gets
 * titles and a frequency format, from the plain y unit and the Nyquist frequency.
 */
#include "app/waveforms/spectrum/texts.h"

#include "app/services/language.h"
#include "app/services/string_tools.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/compute.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "texts/spectrum.h"
#include "texts/units.h"

#include <cmath>

namespace {

/// A value that was meant to be a power of ten may have come out a little below it.
bool Reaches(double value, double power)
{
    // The margin is relative, so it works alike for 1, 10 and 100. Without it a rounding error in
    // InPrefixUnits could cost a prefix step or add a decimal.
    return value > power * (1 - 1e-14);
}

double InPrefixUnits(double value, int exponent)
{
    return value * std::pow(10.0, -exponent);
}

}  // namespace

std::string SpScaleXTitle(const Spectrum& spectrum)
{
    const std::string standard = SpScaleXTitleDefault(spectrum);
    return spectrum.View.XTitleCustom ? WvFmtTitle(spectrum.View.XTitle, standard) : standard;
}

std::string SpScaleYTitle(const Spectrum& spectrum)
{
    const std::string standard = SpScaleYTitleDefault(spectrum);
    return spectrum.View.YTitleCustom ? WvFmtTitle(spectrum.View.YTitle, standard) : standard;
}

std::string SpScaleXTitleDefault(const Spectrum& spectrum)
{
    if (spectrum.View.XMode == SpXMode::Frequency)
        return LangStr(Text::SpTitleFrequency) + StrBracketText(SpScaleFreqText(spectrum, 0).Unit);
    return LangStr(spectrum.View.SpectrumType ? Text::SpTitleHarmonic : Text::SpTitleLine);
}

std::string SpScaleYTitleDefault(const Spectrum& spectrum)
{
    const SpYMode mode = spectrum.View.YMode;
    if (SpIsRelative(mode))
        return LangStr(mode == SpYMode::Percent ? Text::SpUnitPercent : Text::SpUnitDecibel);
    return SpScaleYUnitText(spectrum) + LangStr(mode == SpYMode::Rms ? Text::SpUnitRms : Text::SpUnitPeak);
}

FrequencyFormat SpFreqFormat(const Spectrum& spectrum)
{
    constexpr int Nano = -9;
    constexpr int Mega = 6;
    constexpr int Tera = 12;
    constexpr double RoundsToThousand = 999.5;

    const SpDataRecord& data = spectrum.Data;
    const double spacing = spectrum.failed() ? SpNyquist(data) : data.LineSpacing;
    const double fundamental = spectrum.failed() ? SpNyquist(data) : data.Fundamental;

    FrequencyFormat format{.Exponent = Mega};
    // Steps down from mega until the spacing reaches 1. A spacing of 0 never does, and ends at
    // nano.
    while (format.Exponent > Nano && !Reaches(InPrefixUnits(spacing, format.Exponent), 1))
        format.Exponent -= 3;

    // The line spacing gets three digits, unless that would give the fundamental four before the separator.
    double shown = InPrefixUnits(spacing, format.Exponent);
    while (format.Exponent < Tera && InPrefixUnits(fundamental, format.Exponent) >= RoundsToThousand) {
        // Starts the decimals afresh at 1, so that the fundamental gets four digits. A spacing of
        // 50 Hz with a fundamental of 1000 Hz gives exponent 3 and 1 + 2 decimals, hence 0.050 and
        // 1.000 kHz; with a fundamental of 50 Hz it stays at 50.0 Hz.
        format = {.Exponent = format.Exponent + 3, .Decimals = 1};
        shown = InPrefixUnits(fundamental, format.Exponent);
    }
    format.Decimals += Reaches(shown, 100) ? 0 : Reaches(shown, 10) ? 1 : 2;
    return format;
}

ValueText SpScaleFreqText(const Spectrum& spectrum, double frequency)
{
    const FrequencyFormat format = SpFreqFormat(spectrum);
    return {StrFormatNumber(InPrefixUnits(frequency, format.Exponent), format.Decimals),
            StrExpPrefix(format.Exponent) + LangStr(Text::UnitHertz)};
}

double SpScaleFreqRound(const Spectrum& spectrum, double frequency)
{
    const FrequencyFormat format = SpFreqFormat(spectrum);
    // The step is the last digit of the text: 3 decimals in kHz give 10^(3 - 3), or 1 Hz.
    return GenMultiple(frequency, std::pow(10.0, format.Exponent - format.Decimals));
}

std::string SpLongText(int value)
{
    return (value < 0 ? "" : " ") + std::to_string(value);
}

ValueText SpScalePosText(const Spectrum& spectrum, int bar)
{
    if (spectrum.View.XMode == SpXMode::Frequency)
        return SpScaleFreqText(spectrum, SpScaleBarFreq(spectrum, bar));
    return {SpLongText(bar), {}};
}

int SpScaleYPrefixExp(const Spectrum& spectrum)
{
    // A unit text equal to the plain one carries no prefix, so the exponent of the largest bar
    // must not be reported for it.
    if (spectrum.failed() || SpIsRelative(spectrum.View.YMode) || SpScaleYUnitText(spectrum) == spectrum.View.YUnitText)
        return 0;
    return EngExponent(SpLargestBar(spectrum));
}

std::string SpScaleYUnitText(const Spectrum& spectrum)
{
    return spectrum.failed() ? spectrum.View.YUnitText : SpScaleYValueText(spectrum, 0).Unit;
}

ValueText SpScaleYValueText(const Spectrum& spectrum, double value)
{
    if (spectrum.failed())
        return {};
    return StrValPrefixText(value, spectrum.Data.Curve.YDigits, EngExponent(SpLargestBar(spectrum)),
                            spectrum.View.YUnitText);
}

ValueText SpScaleThdText(const Spectrum& spectrum, double percent)
{
    return spectrum.failed() ? ValueText{} : ValueText{StrFormatNumber(percent, 2), LangStr(Text::SpUnitThd)};
}

ValueText SpScaleYText(const Spectrum& spectrum, double value, YTextForm form)
{
    // In the absolute modes the unit already holds the prefix by which the number was scaled,
    // since both come from SpScaleYValueText.
    return {SpIsRelative(spectrum.View.YMode) ? StrFormatNumber(value, form == YTextForm::Readout ? 1 : 0)
                                              : SpScaleYValueText(spectrum, value).Number,
            SpScaleYTitleDefault(spectrum)};
}
