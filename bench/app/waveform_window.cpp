// What a user waits for in a waveform window: a redraw, and the answer to a move of the mouse.
#include "app/shell/startup.h"
#include "app/waveforms/forms/hit_test.h"
#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"
#include "bench/yardstick.h"
#include "platform/shared_library.h"
#include "tests/basics.h"
#include "tests/support/made_waves.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TraceSamples = 54'000;
constexpr int RecordingSamples = 1 << 24;

/// Five periods of a noisy sine, over six divisions.
MadeCurve NoisySine(int samples, double phase)
{
    // The ripple runs through all of 0 to 10 in every 11 samples, but out of order: i = 1, 2, 3
    // add 7, 3, 10. So neighbouring samples differ even where the sine is flat.
    Levels levels(samples);
    for (int i = 0; i < samples; ++i)
        levels[i] = static_cast<int>(300 * std::sin(phase + 31.4 * i / samples)) + i % 11 * 7 % 11;
    return {.Blocks = {std::move(levels)}, .Interval = "1E-6", .XPerDiv = samples * 1e-7};
}

int WindowWith(const std::vector<MadeCurve>& curves)
{
    // The program is started once, by whichever benchmark gets here first, and the folder has to
    // be set before that. Later calls just add their waves to the running program.
    [[maybe_unused]] static const bool started = [] {
        platform::setProgramFolder(BuildFolder() / "enu");
        return PrjStartup("-s", "enu");
    }();
    return MakeWaves(curves);
}

void Redraw(benchmark::State& state)
{
    // The window outlives the call, so a benchmark that is run again draws the same one and making
    // the curves stays outside the timing. The lambda keeps its own count, which shifts each trace
    // by one radian from the last.
    static const int window = [] {
        std::vector<MadeCurve> curves(TracesPerWindow);
        std::ranges::generate(curves, [phase = 0]() mutable { return NoisySine(TraceSamples, phase++); });
        return WindowWith(curves);
    }();
    for ([[maybe_unused]] auto iteration : state)
        WinDraw(window, true);
}

void Polyline(benchmark::State& state)
{
    QImage picture(880, 480, QImage::Format_RGB32);
    QPolygon points;
    const MadeCurve curve = NoisySine(TraceSamples, 0);
    // The size before the append is the index of the new point, so x runs from 0 to 699 and about
    // 77 samples share a pixel column. Levels are halved around y = 220: a level of 300 lands on
    // 70.
    for (const int level : curve.Blocks[0])
        points.append(QPoint(static_cast<int>(points.size()) * 700 / TraceSamples, 220 - level / 2));
    for ([[maybe_unused]] auto iteration : state)
        QPainter(&picture).drawPolyline(points);
}

void MoveMouseAndCursor(benchmark::State& state)
{
    static const int window = WindowWith({NoisySine(RecordingSamples, 0)});
    int step = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // The place changes every round, in steps of 0.1 from 0 to 15.9: step 159 gives 15.9 and
        // step 160 starts again at 0.
        const double x = ++step % 160 * 0.1;
        benchmark::DoNotOptimize(HitTestTrace(WvRecord(window), PixelAt(window, x, 3.9)));
        WvCursorMoveTo(window, 1, x);
    }
}

void WalkRecording(benchmark::State& state)
{
    static const MadeCurve curve = NoisySine(RecordingSamples, 0);
    // The result is handed to DoNotOptimize so that the compiler can't drop a pass whose outcome
    // nobody uses.
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(*std::ranges::minmax_element(curve.Blocks[0]).max);
}

// The names repeat the counts as text, so a change to TracesPerWindow, TraceSamples or
// RecordingSamples has to be made here too.
const Comparison RedrawTarget{"Redraw of 8 traces of 54,000 samples", "one polyline", 2.5, Redraw, Polyline};
const Comparison MouseTarget{"Mouse and cursor on 16,777,216 samples", "one pass over them", 0.2, MoveMouseAndCursor,
                             WalkRecording};

}  // namespace
