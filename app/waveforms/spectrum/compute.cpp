/*
 * Finds the fundamental of a curve, resamples a whole number of its periods to the length of the
 * transform, and derives magnitudes, RMS value, K factor and distortion from the result.
 * `SpAllocResults` must have made the blocks before `SpCalc1` runs. `SpCalc1` picks the samples
 * and hands them to `Analyse`, where each stage needs the fields set by the one before. The error
 * is returned and not stored in the record, and after one the record may be partly filled.
 */
#include "app/waveforms/spectrum/compute.h"

#include "app/services/guard.h"
#include "app/services/messages.h"
#include "app/waveforms/curves.h"
#include "kw47/fft.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int MostPeriods = 4096;
// With the most periods, 4096, this still leaves 8192 lines, enough for two harmonics.
constexpr int LongestTransform = 16384;
constexpr double Hysteresis = 0.5;

int TransformLength(int samples)
{
    return GenPower2GE(std::clamp(samples, 0, LongestTransform));
}

/// The whole periods in the first `points`.
int SpPeriods(const WaveDataRecord& curve, int points, double fundamental)
{
    // Without it, exactly ten periods could come out as nine.
    constexpr double Tolerance = 1e-9;
    // Samples span one interval fewer than their number: 1001 samples at 10 kHz last 0.1 s, which
    // holds 5 periods of 50 Hz.
    return platform::truncateToInt((points - 1) * fundamental / WavRegSampleRate(curve) + Tolerance);
}

double MeasureFundamental(const WaveDataRecord& curve, const CurveBlock& block, int points, LevelRange levels)
{
    return FftCalcFundFreq(block, points, curve.SampleInterval, levels.Min, levels.Max, Hysteresis);
}

/// Looks for a beginning of the record that holds exactly `MostPeriods`, and returns the fundamental there.
std::optional<double> FundamentalOfFirstPeriods(const WaveDataRecord& curve, const CurveBlock& block)
{
    int low = MostPeriods;
    int high = curve.SampleCount;
    // Halves the range of lengths, taking it that a longer beginning holds more periods. The
    // fundamental is measured anew for each length, as it may differ from that of the whole
    // record. From 4096 and 20000 the first try is 12048 points.
    do {
        const int points = low + (high - low) / 2;
        const double fundamental = MeasureFundamental(curve, block, points, {curve.MinLevel, curve.MaxLevel});
        const int periods = SpPeriods(curve, points, fundamental);
        if (periods == MostPeriods)
            return fundamental;
        if (periods > MostPeriods)
            high = points - 1;
        else
            low = points + 1;
    } while (low < high);
    return std::nullopt;
}

/// Sets `Fundamental` and `Periods`.
SpError FindPeriods(const CurveBlock& block, double fixed, SpDataRecord& data)
{
    const WaveDataRecord& curve = data.Curve;
    data.Fundamental =
        fixed != 0 ? fixed : MeasureFundamental(curve, block, curve.SampleCount, WavRegLevelMinMax(block));
    // A fixed fundamental gets the same test: less than one whole period in the record is an
    // error.
    const int periods = SpPeriods(curve, curve.SampleCount, data.Fundamental);
    if (periods < 1 || fixed > SpNyquist(data))
        return SpError::NoFundamental;
    data.Periods = std::min(periods, MostPeriods);
    if (periods <= MostPeriods)
        return SpError::None;

    // The fixed value stays in force. The measurement only checks that the part to be transformed
    // holds at least one period of the signal: at 1000 Hz and 10 µs per sample, that part is
    // 409601 points.
    if (fixed != 0) {
        const int points = platform::roundToInt(MostPeriods / fixed / curve.SampleInterval) + 1;
        const double measured = MeasureFundamental(curve, block, points, {curve.MinLevel, curve.MaxLevel});
        return SpPeriods(curve, points, measured) < 1 ? SpError::NoFundamental : SpError::None;
    }
    // Only the beginning of the record will be transformed, so the fundamental must be the one
    // that holds there, not the average over the whole.
    const std::optional<double> fundamental = FundamentalOfFirstPeriods(curve, block);
    data.Fundamental = fundamental.value_or(data.Fundamental);
    return fundamental ? SpError::None : SpError::TooManyPeriods;
}

void SpCalcThd(SpDataRecord& data)
{
    // Works with powers, and leaves out both the mean and the lines between harmonics. A
    // fundamental of 3 and one harmonic of 4 give 133.3% of the fundamental and 80% of the total,
    // since the total is 5.
    const double fundamental = std::pow(SpHarmonicMagnitude(data, 1), 2);
    double others = 0;
    for (int harmonic = 2; harmonic <= data.Lines / data.Periods; ++harmonic)
        others += std::pow(SpHarmonicMagnitude(data, harmonic), 2);

    const auto percentOf = [others](double power) {
        return power > 0 ? 100 * std::sqrt(others / power) : ThdUndefined;
    };
    data.ThdFund = percentOf(fundamental);
    data.ThdRms = percentOf(fundamental + others);
}

SpError Analyse(const CurveBlock& block, double fixedFundamental, SpDataRecord& data)
{
    if (block.LevelBlock == 0 || !block.AllValid)
        return SpError::SpecialLevels;
    if (const SpError error = FindPeriods(block, fixedFundamental, data); error != SpError::None)
        return error;
    data.LineSpacing = data.Fundamental / data.Periods;
    if (data.LineSpacing < SpNegligible)
        return SpError::Failed;

    const WaveDataRecord& curve = data.Curve;
    const double duration = data.Periods / data.Fundamental;
    // Counts the sample intervals in those periods. The limit keeps the `steps + 1` points read
    // below within the record.
    const int steps = std::clamp(platform::roundToInt(duration / curve.SampleInterval), 0, curve.SampleCount - 1);
    const int length = TransformLength(steps);
    // Resampling to a greater length adds no information, so the lines follow the smaller number:
    // 1000 steps transformed at length 1024 give 500 lines.
    const int lines = std::min(length, steps) / 2;
    if (lines < data.Periods)
        return SpError::NoFundamental;

    data.Rms = FftCalcRMS(block, steps, curve.LevelUnit, curve.YOffset);
    // The new points are `duration / length` apart, so the last one falls one spacing short of the
    // end. The end would repeat the first point of the next period.
    FftResample(block, curve.LevelUnit, curve.YOffset, steps + 1, length, curve.SampleInterval, duration / length,
                data.ReBlock);
    if (!FftCalc(data.ReBlock, data.ImBlock, length))
        return SpError::OutOfMemory;
    // Must be set before `SpCalcThd`, which reads magnitudes through `SpRmsN`, and that refuses
    // lines above this number.
    data.Lines = lines;
    FftCalcMag(data.ReBlock, data.ImBlock, data.MagBlock, lines + 1);
    data.KFactor = FftCalcKfactor(data.MagBlock, lines, data.Periods);
    SpCalcThd(data);
    return SpError::None;
}

SpError AnalyseAverage(double fixedFundamental, SpDataRecord& data)
{
    CurveBlock average;
    const AverageResult result = WvCvsAverage(data.Curve.Blocks[0], data.Curve.Blocks[1], average);
    const ScopedBlock owner(average.LevelBlock);
    // An average with special levels is passed on as well, and `Analyse` judges it by the block
    // itself.
    const bool averaged = result == AverageResult::AllValid || result == AverageResult::SpecialLevels;
    return averaged ? Analyse(average, fixedFundamental, data) : SpError::OutOfMemory;
}

}  // namespace

void SpResetResults(SpDataRecord& data)
{
    // 1 and not 0, because the number of lines is divided by it.
    data.Periods = 1;
    data.Lines = 0;
    data.Fundamental = data.LineSpacing = data.Rms = data.KFactor = data.ThdRms = data.ThdFund = 0;
    data.ErrorCode = SpError::None;
}

bool SpAllocResults(SpDataRecord& data)
{
    // `Analyse` takes its length from at most `SampleCount - 1` steps, so blocks sized for the
    // full count serve its transform.
    const int size = TransformLength(data.Curve.SampleCount);
    return std::ranges::all_of(std::array{&data.ReBlock, &data.ImBlock, &data.MagBlock},
                               [size](ElemBlock* block) { return GenElemsAllocDbl(*block, size, false) == 0; });
}

SpError SpCalc1(const SpViewRecord& view, SpDataRecord& data)
{
    SpResetResults(data);
    if (data.Curve.SampleCount <= 0)
        return SpError::NoSamples;
    try {
        const int curves = WvCurves(data.Curve);
        if (curves == 2)
            return AnalyseAverage(view.FixedFundamental, data);
        return Analyse(data.Curve.Blocks[curves == 3 ? 1 : 0], view.FixedFundamental, data);
    } catch (const std::exception& failure) {
        ReportFailure("SpCalc1", failure);
        return SpError::Failed;
    }
}

double SpRmsN(const SpDataRecord& data, int line)
{
    if (line < 0 || line > data.Lines) {
        MsgProcError("SpRmsN", 0, "No such spectral line");
        return 1;
    }
    return GenElemsDblGet(data.MagBlock, line);
}

double SpHarmonicMagnitude(const SpDataRecord& data, int harmonic)
{
    return SpRmsN(data, harmonic * data.Periods);
}

double SpNyquist(const SpDataRecord& data)
{
    return WavRegSampleRate(data.Curve) / 2;
}
