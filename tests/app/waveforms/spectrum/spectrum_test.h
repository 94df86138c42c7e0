// Spectrum windows of signals that a test makes up.
#pragma once

#include "app/waveforms/curves.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "platform/numbers.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <cmath>
#include <functional>
#include <numbers>

class SpectrumTest : public AppTest {
protected:
    /// Volts at a phase, which counts periods of 50 Hz.
    using Signal = std::function<double(double phase)>;

    static double sine(double phase) { return std::sin(2 * std::numbers::pi * phase); }
    static double withThirdHarmonic(double phase) { return sine(phase) + 0.1 * sine(3 * phase); }

    /// Replaces the source curve, with a block for each signal, at 100 samples a period and 0.1 mV a level.
    WaveDataRecord& fill(const std::vector<Signal>& signals, int samples = 1001)
    {
        if (wave == 0)
            wave = SampleWaveform();
        WaveDataRecord& curve = CurveTable[WvCurrentCurve(trace())];
        WavRegCurveFreeBlocks(curve);
        WavRegXUnitParse("2E-4", curve);
        WavRegYUnitParse("1E-4", curve);
        for (std::size_t block = 0; block < signals.size(); ++block) {
            EXPECT_TRUE(WavRegBlockAlloc(curve.Blocks[block], samples, true));
            for (int i = 0; i < samples; ++i)
                GenElemsLongSet(curve.Blocks[block].LevelBlock, i,
                                platform::roundToInt(signals[block](i / 100.0) * 1e4));
        }
        WavRegCurveFinish(curve, CurveOrigin::Instrument);
        WavRegLevelSpan(curve);
        return curve;
    }

    /// Opens the spectrum of these signals.
    Spectrum& analyse(const std::vector<Signal>& signals = {withThirdHarmonic}, int samples = 1001)
    {
        fill(signals, samples);
        SpCreate(wave);
        window = LastCreatedWindow;
        return SpRecords(window);
    }

    int trace() const { return WavActiveTrace(wave); }
    std::pair<int, int> shown() const
    {
        return {SpScaleFirstShown(SpRecords(window)), SpScaleLastShown(SpRecords(window))};
    }

    int wave = 0;
    int window = 0;
};
