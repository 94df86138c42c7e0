/*
 * Builds waveform windows by writing straight into the program's trace and curve tables, then
 * plays mouse events on their graphs. MakeWaves gives a window one trace for each requested curve,
 * and fill copies units and levels into the slots of that trace. PixelAt turns values into pixels
 * by the trace's scales, so that a test can aim SendMouse and DragMouse at a value.
 */
#include "tests/support/made_waves.h"

#include "app/waveforms/curves.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "platform/numbers.h"

#include <QApplication>

#include <algorithm>
#include <new>

namespace {

void fill(WaveDataRecord& curve, const MadeCurve& made)
{
    curve.XUnit = "s";
    curve.YUnit = "V";
    curve.XPerDiv = made.XPerDiv;
    curve.YPerDiv = made.YPerDiv;
    curve.XOrigin = curve.XStart = made.XOrigin;
    curve.YOffset = 0;
    curve.SourceClass = made.SourceClass;
    WavRegXUnitParse(made.Interval, curve);
    WavRegYUnitParse(made.LevelUnit, curve);
    for (std::size_t i = 0; i < made.Blocks.size(); ++i) {
        CurveBlock& block = curve.Blocks.at(i);
        if (!WavRegBlockAlloc(block, static_cast<int>(made.Blocks[i].size()), true))
            throw std::bad_alloc();
        std::ranges::copy(made.Blocks[i], LockedElems<std::int32_t>(block.LevelBlock).begin());
    }
    WavRegCurveFinish(curve, CurveOrigin::Instrument);
    WavRegLevelSpan(curve);
}

}  // namespace

Levels FlatLevels(int count, int level)
{
    return Levels(count, level);  // NOLINT(modernize-return-braced-init-list): braces would make two levels
}

Levels SquareLevels(int count, int amplitude)
{
    Levels levels(count);
    // Samples 0 to 49 are high and 50 to 99 low, then it repeats: 500 samples make five periods.
    for (int sample = 0; sample < count; ++sample)
        levels[sample] = sample % 100 < 50 ? amplitude : -amplitude;
    return levels;
}

int MakeWaves(const std::vector<MadeCurve>& curves)
{
    const int window = WvWinGet({.Placement = WinDefaultPlacement(WindowKind::Waveform)}).Window;
    // Whatever traces the window came with are freed, which leaves it with those made below.
    WvWinFreeTraces(window, false);
    for (const MadeCurve& made : curves) {
        const int trace = WvTraceAlloc(window);
        WvTraceInit(trace);
        TraceRecord& record = TraceTable[trace];
        record.CurveCount = made.History;
        record.FirstCurve = WvCurveBase(trace);
        record.CurrentCurve = WvLastCurve(trace);
        for (int slot = record.FirstCurve; slot <= record.CurrentCurve; ++slot) {
            WavRegCurveInit(CurveTable[slot], trace, slot, 0);
            // The number is the window's trace count at this moment, so the curves in one trace's
            // history share a name.
            CurveTable[slot].Name = "Wave " + std::to_string(WvTraceCount(window));
            fill(CurveTable[slot], made);
        }
        WvTraceScaleFromCurve(trace, record.CurrentCurve);
    }
    WinDrawNew(window);
    WinBindForm(window).activate();
    return window;
}

Point PixelAt(int window, double x, double y)
{
    const TraceRecord& trace = TraceTable[WavActiveTrace(window)];
    const Rect& grid = WvRecord(window).GridRect;
    // The grid is 10 divisions wide and 8 high. With YCentre 0 and 1 V per division, 2 V gives 2 /
    // 8 = 0.25, a quarter of the grid's height above its middle; it is subtracted below because
    // pixel rows count downwards.
    const double across = (x - trace.XStart) / (10 * trace.XPerDiv);
    const double up = (y - trace.YCentre) / (8 * trace.YPerDiv);
    return {grid.Left + platform::roundToInt(across * (grid.Right - grid.Left)),
            (grid.Top + grid.Bottom) / 2 - platform::truncateToInt(up * (grid.Bottom - grid.Top))};
}

void SendMouse(int window, QEvent::Type type, Point point)
{
    QWidget* graph = WinBindForm(window).PbGraph;
    const QPointF position(point.X, point.Y);
    // Qt wants the button that changed, then the buttons held afterwards: a move has none and
    // left, a release left and none.
    QMouseEvent event(type, position, graph->mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &event);
}

void DragMouse(int window, Point from, Point to)
{
    SendMouse(window, QEvent::MouseButtonPress, from);
    SendMouse(window, QEvent::MouseMove, to);
    SendMouse(window, QEvent::MouseButtonRelease, to);
}
