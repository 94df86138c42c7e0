/*
 * Works out how much of the plot the grid covers, and draws its frame, lines, ticks and the
 * trigger's triangle. The result of WvGridRect must be stored in `view.GridRect` before either
 * drawing function runs, as both place their strokes by it. One template rules both axes, called
 * with the directions swapped.
 */
#include "app/waveforms/graph/grid.h"

#include "app/services/drawing.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/tables.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>

using platform::DeviceContext;

namespace {

constexpr int TicksPerDivision = 5;
constexpr int TriggerMarkHeight = 4;

// Both ends are part of the stroke: a fill from y to y is one pixel thick.
struct Span {
    int First;
    int Last;
};

/// The lines and ticks that divide one axis. They stand at places `Along` it, and run `Across`.
struct Ruling {
    Span Along;
    Span Across;
    int Divisions;
    bool Lines;
    bool CentreLine;  ///< it carries the ticks of the other axis
    bool Ticks;
};

/// `stroke(place, span)` draws one line or tick.
template <typename Stroke>
void rule(const Ruling& ruling, int tickLength, Stroke stroke)
{
    const auto [first, last] = ruling.Across;
    const int middle = (first + last) / 2;
    const int steps = ruling.Divisions * TicksPerDivision;
    const double length = ruling.Along.Last - ruling.Along.First;

    // The outer edges are left out, as the frame already draws them.
    for (int step = 1; step < steps; ++step) {
        // Each place is rounded from the full length, so rounding errors do not add up.
        const int place = ruling.Along.First + platform::roundToInt(length * step / steps);
        // With 10 divisions there are 50 steps, and step 25 is the centre line. An odd number of
        // divisions has no line in the middle, so none is drawn for the ticks.
        if (step % TicksPerDivision == 0 && (ruling.Lines || (ruling.CentreLine && 2 * step == steps))) {
            stroke(place, ruling.Across);
        } else if (ruling.Ticks) {
            // Ticks stand at both edges and in the middle; the limits keep those at the edges
            // inside the grid.
            for (const int centre : {first, middle, last})
                stroke(place, {std::max(centre - tickLength, first), std::min(centre + tickLength, last)});
        }
    }
}

}  // namespace

Rect WvGridRect(const WaveWindowRecord& view)
{
    Rect grid = view.PlotRect;
    const TraceRecord& active = TraceTable[view.ActiveTrace];
    if (active.FitPending) {
        const double data = WavRegWinXSpan(view.Window);
        const double divided = WavXDivisions(view.Window, GraphAxis::X) * active.XPerDiv;
        // With data over 12 units, 10 divisions of 1 and a plot 600 wide, 2 / 12 * 600 = 100 is
        // cut off, leaving 50 for each division. The test also rules out a division by zero.
        if (data > divided && divided > 0)
            grid.Right -= platform::roundToInt((data - divided) / data * (grid.Right - grid.Left));
    }
    return grid;
}

void WvDrawGrid(DeviceContext& box, const WaveWindowRecord& view)
{
    const Rect& grid = view.GridRect;
    PbGroupFrame(box, grid, view.BackColor, view.GridColor, view.TextColor, {});

    const Span horizontal{grid.Left, grid.Right};
    const Span vertical{grid.Top, grid.Bottom};
    const int tickLength = WvLayoutFit(view, 100, 80);
    // Horizontal lines divide the Y axis, but the middle one carries the ticks of X, hence
    // ShowXTics as the centre line.
    rule({vertical, horizontal, WavXDivisions(view.Window, GraphAxis::Y), view.ShowYGrid, view.ShowXTics,
          view.ShowYTics},
         tickLength, [&](int y, Span span) { box.fillRect({span.First, y, span.Last, y}, view.GridColor); });
    rule({horizontal, vertical, WavXDivisions(view.Window, GraphAxis::X), view.ShowXGrid, view.ShowYTics,
          view.ShowXTics},
         tickLength, [&](int x, Span span) { box.fillRect({x, span.First, x, span.Last}, view.GridColor); });
}

void WvDrawTriggerMark(DeviceContext& box, const WaveWindowRecord& view)
{
    const auto* curve = WvShownCurve(view.ActiveTrace);
    if (!curve || WvIsMeterCurveType(curve->SourceCode))
        return;
    const int x = WvXvalXcoor(0, TraceTable[view.ActiveTrace], view.GridRect, WavXDivisions(view.Window, GraphAxis::X));
    // Tested against the plot, since in fit mode x = 0 may lie right of the grid and still be
    // visible.
    if (x < view.PlotRect.Left || x > view.PlotRect.Right)
        return;
    // Each row is two pixels wider than the last: a height of 4 gives 1, 3, 5 and 7, with the tip
    // just under the grid.
    for (int row = 0; row < WvLayoutY(view, TriggerMarkHeight); ++row) {
        const int y = view.GridRect.Bottom + 1 + row;
        box.fillRect({x - row, y, x + row, y}, view.TextColor);
    }
}
