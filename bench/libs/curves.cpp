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

template <int Count>
void Draw(benchmark::State& state)
{
    const TestCurve curve({NoisySine<Count>()});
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

/// The quickest pass that finds the extremes: this file is compiled for vector units as the waveform library is, and
/// of the plain loops tried, two halves walked side by side came out quickest, about a fifth ahead of a single stream
/// and further ahead of three or four.
void FindExtremes(benchmark::State& state)
{
    const LevelList& levels = NoisySine<Recording>();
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
    {"WvCvsDraw, 16,777,216 samples", "a minimum/maximum pass", 1.5, Draw<Recording>, FindExtremes},
    {"FftCalc, 16,384 points", "FFTW", 4, Transform, FftwTransform},
};

}  // namespace
