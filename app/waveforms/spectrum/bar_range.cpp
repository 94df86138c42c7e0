/*
 * Turns the range chosen in the view, given by numbers or by frequencies, into bars of the
 * computed spectrum. Lines are grouped into bars first, and the other conversions build on that
 * grouping. The range in effect comes next, and from it the `Shown` functions take the part that
 * exists, by frequency or by number as the x axis asks. Nothing is stored, so results follow the
 * view and the data at once.
 */
#include "app/waveforms/spectrum/bar_range.h"

#include "app/services/general.h"
#include "app/waveforms/spectrum/compute.h"
#include "kw47/fft.h"
#include "platform/numbers.h"

#include <algorithm>

namespace {

constexpr int AutomaticLastBar = 25;

/// A bar given by its number, else by its frequency, else the automatic one.
int ChosenBar(const Spectrum& spectrum, int bar, double frequency, int automatic)
{
    if (bar != 0)
        return bar;
    return frequency != 0 ? SpScaleFreqBar(spectrum, frequency) : automatic;
}

int ExistingBar(const Spectrum& spectrum, int bar)
{
    return ClampLong(bar, 1, SpScaleBarCount(spectrum));
}

double FirstExistingFreq(const Spectrum& spectrum)
{
    const double highest = SpScaleBarFreq(spectrum, SpScaleBarCount(spectrum));
    // The outer limit wins, so the result is never below the frequency of bar 1.
    return std::max(std::min(SpScaleFirstFreqShown(spectrum), highest), SpScaleBarFreq(spectrum, 1));
}

}  // namespace

int SpLinesPerBar(const Spectrum& spectrum)
{
    // A harmonic lies as many lines up as there are periods in the transform. The lower limit of 1
    // keeps the result fit to divide by.
    return spectrum.View.SpectrumType ? std::max(spectrum.Data.Periods, 1) : 1;
}

int SpScaleBarCount(const Spectrum& spectrum)
{
    return spectrum.Data.Lines / SpLinesPerBar(spectrum);
}

double SpBarMagnitude(const Spectrum& spectrum, int bar)
{
    return SpRmsN(spectrum.Data, bar * SpLinesPerBar(spectrum));
}

double SpMaxMagnitude(const Spectrum& spectrum, int firstBar, int lastBar)
{
    constexpr double LeastReference = 1.25e-16;
    const double largest = FftCalcMaxRMS(spectrum.Data.MagBlock, firstBar, lastBar, SpLinesPerBar(spectrum));
    return largest < SpNegligible ? LeastReference : largest;
}

double SpLargestBar(const Spectrum& spectrum)
{
    return SpMaxMagnitude(spectrum, 1, SpScaleBarCount(spectrum));
}

double SpScaleBarFreq(const Spectrum& spectrum, int bar)
{
    // The conversion comes first so that the product is not formed in `int`: bar 1,000,000 with
    // 4096 lines each would overflow 32 bits.
    return static_cast<double>(bar) * SpLinesPerBar(spectrum) * spectrum.Data.LineSpacing;
}

int SpScaleFreqBar(const Spectrum& spectrum, double frequency)
{
    if (spectrum.failed())
        return 1;
    const double spacing = SpScaleBarFreq(spectrum, 1);
    // With bars 50 Hz apart, 120 Hz gives 2.4 and so bar 2. Without a spacing to divide by, the
    // highest number stands in.
    return spacing > 0 ? std::min(platform::roundToInt(frequency / spacing), SpScaleMaxBar) : SpScaleMaxBar;
}

int SpScaleFirstBar(const Spectrum& spectrum)
{
    return ExistingBar(spectrum, ChosenBar(spectrum, spectrum.View.FirstBar, spectrum.View.FirstFreq, 1));
}

int SpScaleLastBar(const Spectrum& spectrum)
{
    const int bar = ChosenBar(spectrum, spectrum.View.LastBar, spectrum.View.LastFreq, AutomaticLastBar);
    // Not limited to the bars that exist: the automatic 25 stays 25 in a spectrum of 10 bars, and
    // `SpScaleLastShown` brings it down to 10.
    return std::max(bar, SpScaleFirstBar(spectrum));
}

double SpScaleFirstFreqShown(const Spectrum& spectrum)
{
    const double chosen = spectrum.View.FirstFreq;
    // Here a chosen frequency goes before a chosen bar number, the reverse of `ChosenBar`.
    return chosen != 0 ? chosen : SpScaleBarFreq(spectrum, SpScaleFirstBar(spectrum));
}

double SpScaleLastFreqShown(const Spectrum& spectrum)
{
    const double chosen = spectrum.View.LastFreq;
    return std::max(chosen != 0 ? chosen : SpScaleBarFreq(spectrum, SpScaleLastBar(spectrum)),
                    FirstExistingFreq(spectrum));
}

int SpScaleFirstShown(const Spectrum& spectrum)
{
    if (spectrum.View.XMode == SpXMode::Frequency)
        return ExistingBar(spectrum, SpScaleFreqBar(spectrum, FirstExistingFreq(spectrum)));
    return SpScaleFirstBar(spectrum);
}

int SpScaleLastShown(const Spectrum& spectrum)
{
    if (spectrum.View.XMode == SpXMode::Frequency)
        return ExistingBar(spectrum, SpScaleFreqBar(spectrum, SpScaleLastFreqShown(spectrum)));
    return ExistingBar(spectrum, SpScaleLastBar(spectrum));
}

int SpScaleBarsShown(const Spectrum& spectrum)
{
    return std::max(SpScaleLastShown(spectrum) - SpScaleFirstShown(spectrum) + 1, 1);
}
