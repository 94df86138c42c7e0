/*
 * Builds windows with MakeWaves, changes them through the scale, cursor and size calls, and checks
 * the outcome in pixels, readout cells, table rows or the window's record. Positions are given in
 * axis units and turned into pixels by PixelAt, so most tests do not depend on the layout.
 * WvRecord, TraceTable and CurveTable are shared with the code under test: references to them show
 * later changes without being fetched again. Images, in contrast, must be copied before the next
 * drawing step.
 */
#include "app/waveforms/graph/axes.h"
#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/graph/data_table.h"
#include "app/waveforms/graph/drawing.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"

using testing::ElementsAre;

namespace {

using WaveGraph = AppTest;

// Reaches the drawing surface of the window's own graph control, so the pixels are those on show
// and not a separate rendering.
platform::DeviceContext& graphOf(int window)
{
    return WinBindForm(window).PbGraph->dc();
}

Color colorAt(int window, double x, double y)
{
    const Point pixel = PixelAt(window, x, y);
    return graphOf(window).pixel(pixel.X, pixel.Y);
}

/// The readout, with a line for each row.
std::vector<std::string> readoutOf(int window)
{
    std::vector<std::string> lines;
    for (const auto& row : WvReadoutCells(WvRecord(window))) {
        // One bracket for each cell, number and unit joined, so an empty cell still shows as []
        // and columns can be counted.
        std::string& line = lines.emplace_back();
        for (const ValueText& cell : row)
            line += '[' + cell.Number + cell.Unit + ']';
    }
    return lines;
}

// Labels run from the top down, half the divisions on each side of zero. Eight divisions of 1 give
// 4 to -4; seven divisions of 2 start at 3.5 * 2 = 7 and so never meet zero.
TEST_F(WaveGraph, LabelsStandForTheGridLines)
{
    const int trace = WavActiveTrace(MakeWaves({{.Blocks = {SquareLevels(500, 2)}, .LevelUnit = "1E0"}}));
    EXPECT_THAT(WavScaleYLabels(trace, 0), ElementsAre("4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"));

    CurveTable[WvCurrentCurve(trace)].YDivisions = 7;
    TraceTable[trace].YPerDiv = 2;
    EXPECT_THAT(WavScaleYLabels(trace, 0), ElementsAre("7", "5", "3", "1", "-1", "-3", "-5", "-7"));
}

// The second and third curves have the same levels and differ only in SourceClass, so they cover
// the same pixels and the colour found tells which was drawn last. Making the third one active
// lifts it above the second.
TEST_F(WaveGraph, TheActiveTraceLiesOnTopAndReferencesAtTheBottom)
{
    const MadeCurve flat{.Blocks = {FlatLevels(500, 150)}};
    const int window =
        MakeWaves({{.Blocks = {FlatLevels(500, -150)}}, flat, {.Blocks = flat.Blocks, .SourceClass = 8}});
    const auto traces = WvTraces(window);
    // A cursor line over a probed point would give its own colour instead of the trace's.
    WinSetCursors(CursorState::Hidden, window);
    EXPECT_EQ(colorAt(window, 0.012, -1.5), TraceTable[traces[0]].Color);
    EXPECT_EQ(colorAt(window, 0.012, 1.5), TraceTable[traces[1]].Color);
    WavSetActiveTrace(traces[2]);
    EXPECT_EQ(colorAt(window, 0.012, 1.5), TraceTable[traces[2]].Color);
}

// The wave is flat at 3.5 V, away from every probed point. At 5 ms per division, 0.0065 falls
// between two vertical lines, so only a horizontal one can colour it. The centre line stays as
// long as it carries the X ticks; the last check shows that the vertical lines are untouched.
TEST_F(WaveGraph, WithoutItsLinesTheGridKeepsTheOneThatCarriesTicks)
{
    const int window = MakeWaves({{.Blocks = {FlatLevels(500, 350)}}});
    const Color grid = WvRecord(window).GridColor;
    WavScaleSetShowYGrid(false, window, true);
    EXPECT_EQ(colorAt(window, 0.0065, 0), grid);
    EXPECT_EQ(colorAt(window, 0.0065, 2), White);
    WavScaleSetShowXTics(false, window, true);
    EXPECT_EQ(colorAt(window, 0.0065, 0), White);
    EXPECT_EQ(colorAt(window, 0.005, 1.1), grid);
}

TEST_F(WaveGraph, EverythingHasItsOwnPlaceAtAnySize)
{
    // Eight waves of two blocks each, to put the layout under pressure from a full table.
    const int window =
        MakeWaves(std::vector<MadeCurve>(8, {.Blocks = {SquareLevels(900, 150), SquareLevels(900, 200)}}));
    const WaveWindowRecord& view = WvRecord(window);
    for (const Point size : {Point{420, 300}, {880, 480}, {1500, 900}}) {
        SCOPED_TRACE(size.X);
        WinSetGraphSize(window, size.X, size.Y);
        platform::DeviceContext& graph = graphOf(window);
        // The text height depends on the font, so it is chosen before measuring.
        graph.setFont(view.Fonts[WaveGraphFont]);
        EXPECT_EQ(view.DrawRect, (Rect{0, 0, size.X - 1, size.Y - 1}));
        EXPECT_LE(WavScaleXTitleTop(view) + graph.textHeight(), size.Y);
        EXPECT_GE(view.PlotRect.width(), size.X / 3 - 5);
        // An odd height has a middle row: 301 rows leave 150 above it and 150 below.
        EXPECT_EQ(view.PlotRect.height() % 2, 1) << "the centre line lies on a pixel";
        EXPECT_LE(WavScaleVScrollLeft(view) + WavScaleVScrollWidth(view), view.TableRect.Left);
        EXPECT_LT(view.TableRect.Bottom, view.ReadoutRect.Top);
        EXPECT_LT(view.ReadoutRect.Bottom, size.Y);
    }
    // An absurdly small request must still leave a plot that can be drawn in.
    WinSetGraphSize(window, 1, 1);
    EXPECT_GT(view.PlotRect.height(), 10);
    EXPECT_GT(view.PlotRect.width(), 10);
}

// Ten divisions of 5 ms show 50 ms, which is 500 of the 1000 samples at 0.1 ms each. The second
// and third rows are present but their text is left open.
TEST_F(WaveGraph, TheTableTellsScalesPointsAndExtremes)
{
    const int trace = WavActiveTrace(MakeWaves({{.Blocks = {SquareLevels(1000, 150)}, .XOrigin = -0.01}}));
    std::vector<std::string> rows;
    for (const auto& [text, value] : WvTableValues(trace, false))
        rows.push_back(text + value.Number + value.Unit);
    EXPECT_THAT(rows, ElementsAre("Wave 1", testing::_, testing::_, "1V/div", "0.00V", "5ms/div", "-10.0ms",
                                  "500 (1000)", "1.50V", "-1.50V"));
}

TEST_F(WaveGraph, CursorsLeaveNoPixelBehind)
{
    const int window = MakeWaves({{.Blocks = {SquareLevels(500, 195), SquareLevels(500, 200)}}});
    WaveWindowRecord& view = WvRecord(window);
    WinColorSet(RgbColor(0, 160, 80), window, 12, true);
    // Reaches a little past the plot on the right and down to the bottom edge, to include the
    // parts of a cursor that stick out of the plot.
    const QRect plotWithHeads(0, 0, view.PlotRect.Right + 4, view.DrawRect.Bottom);
    const QImage withCursors = graphOf(window).image().copy();
    WvDrawCursors(graphOf(window), view, false);
    const QImage bare = graphOf(window).image().copy(plotWithHeads);
    // Without this check the test would also pass if no cursor had been drawn at all.
    EXPECT_NE(bare, withCursors.copy(plotWithHeads));
    WvDrawCursors(graphOf(window), view, true);
    EXPECT_EQ(graphOf(window).image(), withCursors);

    // Three positions close together make the new line fall on or beside the old one, and the last
    // two try the ends of the axis. Cursor 2 then follows to the same place, where drawing one
    // line over the other must not erase both.
    for (const double x : {0.0373, 0.0374, 0.0375, 0.0, 1.0})
        WvCursorMoveTo(window, 1, x);
    WvCursorMoveTo(window, 2, 1.0);
    EXPECT_NE(graphOf(window).image().copy(plotWithHeads), bare) << "two cursors in one place do not cancel out";
    WvDrawCursors(graphOf(window), view, false);
    EXPECT_EQ(graphOf(window).image().copy(plotWithHeads), bare);
}

TEST_F(WaveGraph, ACursorUnderTheTitleStaysClearOfIt)
{
    const int window = MakeWaves();
    platform::DeviceContext& graph = graphOf(window);
    graph.setFont(WvRecord(window).Fonts[WaveGraphFont]);
    const QRect titleBand(0, 0, WvRecord(window).PlotRect.Right, GraphMargin + graph.textHeight());
    const QImage before = graph.image().copy(titleBand);
    // The middle of the 50 ms on show, where the line comes up under the title.
    WvCursorMoveTo(window, 2, 0.025);
    EXPECT_EQ(graph.image().copy(titleBand), before);
}

TEST_F(WaveGraph, TheReadoutHasAColumnForEachBlockOnShow)
{
    Levels low = SquareLevels(500, 100);
    // Sample 160 lies at 160 * 0.1 ms = 16 ms, exactly where cursor 1 is placed below.
    low[160] = LvlNoValue;
    const int window = MakeWaves({{.Blocks = {low, SquareLevels(500, 200)}}});
    WvCursorMoveTo(window, 1, 0.016);
    WvCursorMoveTo(window, 2, 0.00104);
    // The rows are both positions, their difference, both levels and their difference, each taken
    // as cursor 2 less cursor 1: 1 - 16 = -15 ms and 2 - (-2) = 4 V. A difference with a missing
    // level stays blank.
    EXPECT_THAT(readoutOf(window),
                ElementsAre("[16.0ms]", "[1.0ms]", "[-15.0ms]", "[No value][-2.00V]", "[1.00V][2.00V]", "[][4.00V]"));
    WvSetSingleCurve(window, true);
    // A single curve shows the average of the blocks: (1 + 2) / 2 = 1.5 V.
    EXPECT_EQ(readoutOf(window)[ReadoutY2], "[1.50V]");
}

// The samples lie at 0, 4 and 8 ms on one trace and at 5 and 6 ms on the other, so the cursor
// walks through both sets in order. At the last sample a further step leaves it where it is.
TEST_F(WaveGraph, CursorsStepToTheNextSampleOfAnyTrace)
{
    const int window = MakeWaves({{.Blocks = {FlatLevels(3, 0)}, .Interval = "4E-3"},
                                  {.Blocks = {FlatLevels(2, 0)}, .Interval = "1E-3", .XOrigin = 0.005}});
    WvCursorMoveTo(window, 1, 0);
    for (const double expected : {0.004, 0.005, 0.006, 0.008, 0.008}) {
        WvCursorStep(window, 1, 1);
        EXPECT_DOUBLE_EQ(WvRecord(window).Cursor[0].Position, expected);
    }
    WvCursorStep(window, 1, -1);
    EXPECT_DOUBLE_EQ(WvRecord(window).Cursor[0].Position, 0.006);
}

// The cursor left behind is parked two pixels outside the plot. Hiding and showing it again places
// it a quarter of the way along the view: 0.1 + 2.5 * 0.005 = 0.1125.
TEST_F(WaveGraph, CursorsStayBehindWhenScrollingButComeAlongWhenSwitchedOn)
{
    const int window = MakeWaves({{.Blocks = {SquareLevels(2000, 200)}}});
    const WaveWindowRecord& view = WvRecord(window);
    WavScaleSetXStart(0.1, view.ActiveTrace, true);
    EXPECT_EQ(view.Cursor[0].PixelX, view.PlotRect.Left - 2);
    WinToggleCursors(window);
    WinToggleCursors(window);
    EXPECT_DOUBLE_EQ(view.Cursor[0].Position, 0.1125);
}

// The window is made smaller first, so the rendering has to lay itself out at the default size.
// The window's own PlotRect must survive that, or later cursor and pixel positions would belong to
// the other picture.
TEST_F(WaveGraph, DrawingElsewhereGivesTheSamePictureAndLeavesTheWindowAlone)
{
    const int window = MakeWaves({{}, {}});
    const QImage atDefaultSize = graphOf(window).image().copy();
    WinSetGraphSize(window, 400, 250);
    const Rect plot = WvRecord(window).PlotRect;

    platform::DeviceContext copy;
    WinRender(window, copy, true);
    EXPECT_EQ(copy.image(), atDefaultSize);
    EXPECT_EQ(WvRecord(window).PlotRect, plot);
}

}  // namespace
