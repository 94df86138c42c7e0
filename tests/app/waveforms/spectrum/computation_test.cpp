/*
 * Checks the figures of a spectrum against signals whose harmonics are known in closed form. Each
 * test fills the source curve, opens a spectrum window on it through analyse, and then reads the
 * records or the header rows, in some cases after changing the view or the curve and calling
 * SpRecompute. Failures show up as an error code in the data, a message and an empty window. The
 * window keeps its own curve data, so it can be computed again after its source is gone.
 */
#include "app/waveforms/spectrum/compute.h"
#include "app/waveforms/spectrum/setters.h"
#include "app/waveforms/spectrum/side_panel.h"
#include "app/windows/closing.h"
#include "app/windows/stepping.h"
#include "tests/app/waveforms/spectrum/spectrum_test.h"
#include "texts/spectrum.h"

#include <gmock/gmock.h>

using std::numbers::pi;
using std::numbers::sqrt2;
using testing::ElementsAre;

namespace {

using SpectrumComputation = SpectrumTest;

TEST_F(SpectrumComputation, FindsTheHarmonicsOfADistortedSine)
{
    const Spectrum& spectrum = analyse();
    const SpDataRecord& data = spectrum.Data;
    // 1001 samples at 100 a period hold ten whole periods. Their 1000 values give 500 lines.
    EXPECT_EQ(std::pair(data.Periods, data.Lines), std::pair(10, 500));
    EXPECT_EQ(shown(), std::pair(1, 25));
    EXPECT_NEAR(SpBarMagnitude(spectrum, 1), 0.707, 5e-4);
    EXPECT_NEAR(SpBarMagnitude(spectrum, 3), 0.0705, 5e-5);
    EXPECT_TRUE(WinIsModified(window));

    std::vector<std::string> values;
    for (const SpTableRow& row : SpHeaderTexts(spectrum))
        values.push_back(row.Text + row.Value.Number + row.Value.Unit);
    // The third harmonic is negative at the crest of the sine, so the peak is 1 - 0.1 = 0.9 V, and
    // 0.9 / 0.7104 gives the 1.27 at the end. The two percentages relate 0.0705 to the total of
    // 0.7104 and to the fundamental of 0.707.
    EXPECT_THAT(values, ElementsAre("Input A", testing::_, testing::_, "50.00Hz", "710.4mV", "900.0mV", "0.0mV",
                                    "9.92%", "9.97%", "1.08", "1.27"));
}

TEST_F(SpectrumComputation, GivesTheFourierSeriesOfSquareAndTriangle)
{
    // Half a sample of shift keeps the samples off the zero crossings, where rounding would decide
    // the sign. Neither 1234 nor 777 samples make whole periods, so the rest has to be left out.
    const Spectrum& square = analyse({[](double phase) { return sine(phase + 0.005) > 0 ? 1 : -1; }}, 1234);
    const Spectrum& triangle = analyse({[](double phase) { return std::asin(sine(phase)) * 2 / pi; }}, 777);
    for (int n = 1; n <= 9; ++n) {
        // The product starts with n % 2, which makes the expected value 0 for even harmonics. Both
        // spectra are read after the second analysis, so each must hold its own results.
        EXPECT_NEAR(SpBarMagnitude(square, n), n % 2 * 4 / (pi * n) / sqrt2, 3e-3) << n;
        EXPECT_NEAR(SpBarMagnitude(triangle, n), n % 2 * 8 / (pi * pi * n * n) / sqrt2, 3e-4) << n;
    }
}

TEST_F(SpectrumComputation, TakesTheMiddleOfAnEnvelope)
{
    const auto times = [](double factor) { return [factor](double phase) { return factor * sine(phase) - 0.25; }; };
    const Spectrum& pair = analyse({times(1), times(2)});
    EXPECT_NEAR(SpBarMagnitude(pair, 1), 1.5 / sqrt2, 1e-3);
    EXPECT_NEAR(SpRmsN(pair.Data, 0), -0.25, 1e-3);
    // With three blocks the second one counts: 2, not the 3 halfway between 1 and 5.
    EXPECT_NEAR(SpBarMagnitude(analyse({times(1), times(2), times(5)}), 1), 2 / sqrt2, 1e-3);
}

TEST_F(SpectrumComputation, AnalysesAtMost4096Periods)
{
    // A period is ten samples long here, so the record holds 5000 periods, more than are analysed.
    // A peak half a sample off is pi / 10 away from the nearest samples, which lowers it to 0.951.
    Spectrum& spectrum = analyse({[](double phase) { return sine(10 * phase); }}, 50001);
    EXPECT_EQ(std::pair(spectrum.Data.Periods, spectrum.Data.Lines), std::pair(4096, 8192));
    EXPECT_NEAR(spectrum.Data.Fundamental, 500, 1e-6);
    // Four values are left of a period, and the peaks fall midway between two samples.
    EXPECT_NEAR(SpBarMagnitude(spectrum, 1), std::cos(pi / 10) / sqrt2, 1e-3);

    EXPECT_EQ(SpScaleSetFundamental(spectrum, 1000), ScaleResult::Changed);
    EXPECT_EQ(std::tuple(spectrum.Data.ErrorCode, spectrum.Data.Periods, spectrum.Data.Fundamental),
              std::tuple(SpError::None, 4096, 1000));
}

TEST_F(SpectrumComputation, AGivenFundamentalIsCheckedOverItsFirst4096Periods)
{
    // One whole period, whose second rising edge comes at sample 8193.
    const auto step = [](double phase) {
        // The phase is the sample number divided by 100. Rounding recovers the exact number, on
        // which the edges depend.
        const long sample = std::lround(phase * 100);
        return sample == 0 || (sample > 4000 && sample <= 8192) ? -1.0 : 1.0;
    };
    Spectrum& spectrum = analyse({step}, 8300);
    const double interval = spectrum.Data.Curve.SampleInterval;
    // 8192.5 sample steps for 4096 periods: the check takes 8193 samples, which miss that edge.
    const double fundamental = 4096 / (8192.5 * interval);
    // The half step must be exact, since an error in the division could change how many samples
    // the check takes.
    ASSERT_EQ(4096 / fundamental / interval, 8192.5);
    spectrum.View.FixedFundamental = fundamental;
    SpRecompute(window);
    EXPECT_EQ(spectrum.Data.ErrorCode, SpError::NoFundamental);
}

TEST_F(SpectrumComputation, SaysWhyThereIsNoSpectrum)
{
    // Sample 200 has a phase of exactly 2, so one single value goes out of range.
    const Signal clipped = [](double phase) { return phase == 2 ? 1e9 : sine(phase); };
    const std::tuple<std::vector<Signal>, int, TextId> cases[] = {
        {{[](double) { return 1; }}, 1001, Text::SpNoFundamental},
        {{sine}, 90, Text::SpNoFundamental},
        {{clipped}, 1001, Text::SpSpecialLevels},
        {{sine, clipped}, 1001, Text::SpSpecialLevels},
        {{}, 0, Text::SpNoSamples},
    };
    for (const auto& [signals, samples, message] : cases) {
        analyse(signals, samples);
        EXPECT_THAT(takeMessages(), ElementsAre(message));
        EXPECT_TRUE(WinIsEmpty(window));
    }
}

TEST_F(SpectrumComputation, AFailedSpectrumTellsOnlyWhereItCameFrom)
{
    const Spectrum& spectrum = analyse({[](double) { return 1; }});
    takeMessages();
    std::vector<std::string> texts;
    std::vector<std::string> values;
    for (const SpTableRow& row : SpHeaderTexts(spectrum)) {
        texts.push_back(row.Text);
        values.push_back(row.Value.Number + row.Value.Unit);
    }
    EXPECT_THAT(texts, ElementsAre("Input A", testing::Not(""), testing::Not(""), "", "", "", "", "", "", "", ""));
    // The tenth row, which shows 1.08 for a good spectrum, holds three blanks here instead of
    // nothing.
    EXPECT_THAT(values, ElementsAre("", "", "", "", "", "", "", "", "", "   ", ""));
}

TEST_F(SpectrumComputation, SurvivesWhatAFileMayHold)
{
    Spectrum& spectrum = analyse();
    // Without a source, SpRecompute works on the window's own curve, so the changes made to it
    // below take effect.
    SpDetachSource(trace());
    // At 5000 samples a second, 4000 Hz is above the 2500 Hz that the samples can represent.
    spectrum.View.FixedFundamental = 4000;
    SpRecompute(window);
    EXPECT_EQ(std::pair(spectrum.Data.ErrorCode, spectrum.Data.Lines), std::pair(SpError::NoFundamental, 0));

    spectrum.View.FixedFundamental = 50;
    // 300 samples still hold three periods of 50 Hz.
    spectrum.Data.Curve.Blocks[0].Count = 300;
    SpRecompute(window);
    EXPECT_FALSE(spectrum.failed());

    WavRegCurveFreeBlocks(spectrum.Data.Curve);
    SpRecompute(window);
    EXPECT_EQ(spectrum.Data.ErrorCode, SpError::SpecialLevels);
}

TEST_F(SpectrumComputation, FollowsItsTraceAndOutlivesIt)
{
    wave = SampleWaveform(2);
    const Spectrum& spectrum = analyse();
    fill({sine});
    SpSourceChanged(trace());
    EXPECT_LT(spectrum.Data.ThdFund, 0.1);

    // Stepping the waveform window updates the spectrum without a call from the test.
    WinStepTo(wave, -1);
    EXPECT_NEAR(spectrum.Data.Fundamental, 100, 1e-6);

    WinClose(wave);
    // Zero makes fill open a new waveform window. Its 50 Hz signal must not reach the spectrum,
    // which stays at the 100 Hz it had when its source closed.
    wave = 0;
    fill({sine});
    SpRecompute(window);
    EXPECT_NEAR(spectrum.Data.Fundamental, 100, 1e-6);

    // Asking for a spectrum of a spectrum window opens nothing.
    SpCreate(window);
    EXPECT_EQ(WinCount(WindowKind::Spectrum), 1);
}

}  // namespace
