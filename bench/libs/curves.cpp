// Drawing and transforming curves.
#include "bench/fftw_yardstick.h"
#include "bench/yardstick.h"
#include "kw47/fft.h"
#include "kw47/wav.h"
#include "platform/device_context.h"
#include "tests/libs/test_curve.h"

#include <QPainter>

#include <cmath>
#include <random>

namespace {

constexpr int Download = 54'000;
constexpr int Recording = 1 << 24;
constexpr Rect Plot{0, 0, 1199, 699};

/// Made once for each count: every round of a comparison asks for them again.
template <int Count>
const LevelList& NoisySine()
{
    static const LevelList levels = [] {
        std::mt19937 random(1);
        LevelList made(Count);
        for (int i = 0; i < Count; ++i)
            made[i] = static_cast<int>(3000 * std::sin(30.0 * i / Count)) + static_cast<int>(random() % 1600) - 800;
        return made;
    }();
    return levels;
}

TraceRecord WholeOf(const TestCurve& curve)
{
    return {.YPerDiv = 1000, .XPerDiv = curve.SampleCount / 10.0};
}

/// Made once as well. A curve made anew for each round would have just been written, and the round would pay for
/// writing those 64 MB back to the memory while it reads them.
template <int Count>
const TestCurve& NoisyCurve()
{
    static const TestCurve curve({NoisySine<Count>()});
    return curve;
}

template <int Count>
void Draw(benchmark::State& state)
{
    const TestCurve& curve = NoisyCurve<Count>();
    const TraceRecord trace = WholeOf(curve);
    platform::DeviceContext context(Plot.width(), Plot.height());
    for ([[maybe_unused]] auto iteration : state)
        WvCvsDraw(context, curve, trace, Plot, 10, 8, Black, {0, 1});
}

void DrawPolyline(benchmark::State& state)
{
    const TestCurve curve({NoisySine<Download>()});
    const TraceRecord trace = WholeOf(curve);
    QPolygon points;
    for (int i = 0; i < Download; ++i)
        points << QPoint(WvSmpXcoor(i, trace, curve, Plot, 10), WvSmpYcoor(i, 0, trace, curve, Plot, 8));
    QImage image(Plot.width(), Plot.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    for ([[maybe_unused]] auto iteration : state)
        painter.drawPolyline(points);
}

/// The levels of the curve that the drawing is timed on, in its own block. The passes that it is measured against read
/// them there, so that both read the same memory on the same pages: huge ones, as the library asks for on long blocks.
LockedElems<const std::int32_t> LevelsOf(const TestCurve& curve)
{
    return {curve.Blocks[0].LevelBlock, curve.Blocks[0].Count};
}

/// The pass that drawing a recording was first measured against: two halves walked side by side, built for the
/// baseline instructions of x86-64 as this file is. Those have no minimum of 32-bit integers, so the pass is bound by
/// computation rather than by the memory.
void FindExtremesOnTheBaseline(benchmark::State& state)
{
    const LockedElems<const std::int32_t> levels = LevelsOf(NoisyCurve<Recording>());
    const std::size_t half = levels.size() / 2;
    for ([[maybe_unused]] auto iteration : state) {
        std::int32_t low = levels.back();
        std::int32_t high = low;
        std::int32_t upperLow = low;
        std::int32_t upperHigh = low;
        for (std::size_t i = 0; i < half; ++i) {
            low = std::min(low, levels[i]);
            high = std::max(high, levels[i]);
            upperLow = std::min(upperLow, levels[half + i]);
            upperHigh = std::max(upperHigh, levels[half + i]);
        }
        benchmark::DoNotOptimize(std::max(high, upperHigh) - std::min(low, upperLow));
    }
}

/// The span of the levels in one plain loop: four parts walked side by side, each with extremes of its own, so that
/// four streams come from the memory at once. The compiler builds it for AVX2 and for the baseline, and the processor
/// picks when the program loads.
[[gnu::target_clones("avx2", "default")]] std::int32_t SpanOfLevels(std::span<const std::int32_t> levels)
{
    const std::size_t part = levels.size() / 4;
    std::int32_t low0 = levels.back();
    std::int32_t high0 = low0;
    std::int32_t low1 = low0;
    std::int32_t high1 = low0;
    std::int32_t low2 = low0;
    std::int32_t high2 = low0;
    std::int32_t low3 = low0;
    std::int32_t high3 = low0;
    for (std::size_t i = 0; i < part; ++i) {
        low0 = std::min(low0, levels[i]);
        high0 = std::max(high0, levels[i]);
        low1 = std::min(low1, levels[part + i]);
        high1 = std::max(high1, levels[part + i]);
        low2 = std::min(low2, levels[2 * part + i]);
        high2 = std::max(high2, levels[2 * part + i]);
        low3 = std::min(low3, levels[3 * part + i]);
        high3 = std::max(high3, levels[3 * part + i]);
    }
    for (std::size_t i = 4 * part; i < levels.size(); ++i) {
        low0 = std::min(low0, levels[i]);
        high0 = std::max(high0, levels[i]);
    }
    return std::max({high0, high1, high2, high3}) - std::min({low0, low1, low2, low3});
}

/// The quickest pass over the levels that this processor can make.
void FindExtremes(benchmark::State& state)
{
    const LockedElems<const std::int32_t> levels = LevelsOf(NoisyCurve<Recording>());
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(SpanOfLevels(levels));
}

void Transform(benchmark::State& state)
{
    const LevelList levels = NoisySine<TransformPoints>();
    const std::vector<double> input(levels.begin(), levels.end());
    const ScopedBlock real(TestCurve::blockOf(input));
    const ScopedBlock imaginary(TestCurve::blockOf(input));
    for ([[maybe_unused]] auto iteration : state) {
        std::ranges::copy(input, LockedElems<double>(real.handle()).begin());
        FftCalc(real.handle(), imaginary.handle(), TransformPoints);
    }
}

const Comparison Targets[] = {
    {"WvCvsDraw, 54,000 noisy samples", "QPainter::drawPolyline", 0.25, Draw<Download>, DrawPolyline},
    {"WvCvsDraw, 16,777,216 samples", "an AVX2 minimum/maximum pass", 1.5, Draw<Recording>, FindExtremes},
    {"WvCvsDraw, 16,777,216 samples", "a baseline minimum/maximum pass", InformationOnly, Draw<Recording>,
     FindExtremesOnTheBaseline},
    {"FftCalc, 16,384 points", "FFTW", 4, Transform, FftwTransform},
};

}  // namespace
