/*
 * Exercises the scale functions of waveform windows on curves that MakeWaves makes up, and reads
 * the outcome from TraceTable or from the formatted texts. The X scale, its start and its title
 * are shared by a window's traces, so some tests set them through one trace and read them from
 * another, while the Y centre stays with its own trace. Zooming adds a history of views, which
 * undo takes back one at a time or all at once.
 */
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/scales/zoom.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"

namespace {

using Scales = AppTest;

/// Four screens long.
const MadeCurve LongRecord{.Blocks = {SquareLevels(2000, 200)}};

TEST_F(Scales, TypedValuesAreRoundedAndKeptWithinTheirLimits)
{
    const int window = MakeWaves({LongRecord, {}});
    const int trace = WavActiveTrace(window);
    const TraceRecord& other = TraceTable[WvTraces(window)[1]];

    // 0.00304 is rounded to 0.003, so setting 0.003 afterwards changes nothing. Ten divisions of
    // 0.02 s span the whole 0.2 s record, which makes 0.021 too wide.
    EXPECT_EQ(WavScaleSetXDiv(0.00304, trace, true), ScaleResult::Changed);
    EXPECT_DOUBLE_EQ(other.XPerDiv, 0.003);
    EXPECT_EQ(WavScaleSetXDiv(0.003, trace, true), ScaleResult::Unchanged);
    EXPECT_EQ(WavScaleSetXDiv(0.021, trace, true), ScaleResult::OutOfRange);
    // A view of 0.03 s from 0.171 s runs past the end of the record, so fewer than its 300
    // intervals are visible.
    EXPECT_EQ(WavScaleSetXStart(0.171, trace, true), ScaleResult::Changed);
    EXPECT_EQ(WavScaleSetXStart(0.172, trace, true), ScaleResult::OutOfRange);
    EXPECT_EQ(WavScaleVisibleCount(trace), 289);

    WavScaleSetXDiv(0.02, trace, true);
    EXPECT_DOUBLE_EQ(other.XStart, 0) << "a wider view pulls the start back";
    // Too fine a scale is raised to one sample interval a division, 0.0001 s, instead of being
    // refused.
    WavScaleSetXDiv(1e-9, trace, true);
    EXPECT_DOUBLE_EQ(other.XPerDiv, 0.0001);
    EXPECT_FALSE(WavScaleCanZoomIn(window));

    EXPECT_EQ(WavScaleSetYCentre(6.01, trace, true), ScaleResult::OutOfRange);
    EXPECT_EQ(WavScaleSetYCentre(6, trace, true), ScaleResult::Changed);
    EXPECT_DOUBLE_EQ(other.YCentre, 0);
}

TEST_F(Scales, TheFinestResolutionCountsEvenWhenItsExponentIsZero)
{
    const int window = MakeWaves({{.Interval = "1E0", .XPerDiv = 50}, {.Interval = "1E1", .XPerDiv = 50}});
    // The curves have intervals of 1 s and 10 s. The finer one sets the limit, although its
    // exponent of 0 could be mistaken for a missing value.
    WavScaleSetXDiv(1, WavActiveTrace(window), true);
    EXPECT_DOUBLE_EQ(TraceTable[WavActiveTrace(window)].XPerDiv, 1);
}

TEST_F(Scales, FitModePinsTheStartUntilTheScaleChanges)
{
    const int window = MakeWaves({LongRecord});
    const int trace = WavActiveTrace(window);
    EXPECT_FALSE(WavScaleAllFit(window));
    EXPECT_EQ(WavScaleFit(window, true), ScaleResult::Changed);
    EXPECT_DOUBLE_EQ(TraceTable[trace].XPerDiv, 0.02);
    // The fitted view already spans the record, which leaves no room to move the start.
    EXPECT_EQ(WavScaleSetXStart(0.01, trace, true), ScaleResult::OutOfRange);

    EXPECT_EQ(WavScaleXDefault(trace, true), ScaleResult::Changed);
    EXPECT_TRUE(WavScaleXIsDefault(window));
    EXPECT_EQ(WavScaleSetXStart(0.01, trace, true), ScaleResult::Changed);
}

TEST_F(Scales, AFullZoomHistoryKeepsTheFirstView)
{
    const int window = MakeWaves({{.Blocks = {SquareLevels(100'000, 200)}, .Interval = "1E-6", .XPerDiv = 0.01}});
    const TraceRecord& trace = TraceTable[WavActiveTrace(window)];
    // Eleven steps lead from 0.01 through 0.005, 0.002, 0.001 and so on to 2e-6. The history keeps
    // the views before the first ten steps, so the first undo skips 5e-6 and lands on 1e-5.
    for (int step = 0; step < 11; ++step)
        WavScaleZoomStep(window, true);
    EXPECT_DOUBLE_EQ(trace.XPerDiv, 2e-6);
    EXPECT_NEAR(trace.XStart + 5 * trace.XPerDiv, 0.05, 1e-9) << "the middle stays";

    WavScaleZoomUndo(window, false);
    EXPECT_DOUBLE_EQ(trace.XPerDiv, 1e-5) << "the eleventh view was not kept";
    WavScaleZoomUndo(window, true);
    EXPECT_DOUBLE_EQ(trace.XPerDiv, 0.01);
    EXPECT_DOUBLE_EQ(trace.XStart, 0);
    EXPECT_FALSE(WavScaleCanZoomUndo(window));
}

TEST_F(Scales, WindowsWithoutCurvesIgnoreZooming)
{
    const int empty = MakeWaves({});
    const int loaded = MakeWaves();
    // This window keeps its trace but loses its curves, unlike the other one, which is made from
    // an empty list.
    TraceTable[WavActiveTrace(loaded)].CurveCount = 0;
    for (const int window : {empty, loaded}) {
        WavScaleZoomStep(window, true);
        WavScaleZoomUndo(window, false);
        EXPECT_TRUE(WinDraw(window, true));
        EXPECT_FALSE(WavScaleHasZoomHistory(window));
    }
}

TEST_F(Scales, TextsShareAPrefixAndTurnIntoClockTimes)
{
    const int fast = WavActiveTrace(MakeWaves({{.LevelUnit = "1E-4", .YPerDiv = 0.01}}));
    // Values take the prefix of their axis, so that 1.5 V reads 1500.0 mV at 10 mV a division,
    // while the text for a division picks its own prefix.
    EXPECT_EQ(WavScaleXValueText(0.0123, fast), "12.3 ms");
    EXPECT_EQ(WavScaleYValueText(1.5, fast), "1500.0 mV");
    EXPECT_EQ(WavScaleYValueTextDiv(1.5, fast, true), "1.5 V/div");
    EXPECT_EQ(WavScaleLevelText(LvlNoValue, fast), (ValueText{"No value", ""}));

    const int slow = WavActiveTrace(MakeWaves({{.Interval = "1E1", .XPerDiv = 600}}));
    // 3725 s are 1 h, 2 min and 5 s.
    EXPECT_EQ(WavScaleXValueText(3725, slow), "01:02:05");
    EXPECT_EQ(WavScaleXTitle(slow), "10 m/div");
}

TEST_F(Scales, AUsersTitleFollowsTheDefaultThroughItsPlaceholder)
{
    const int window = MakeWaves({{}, {}});
    const auto traces = WvTraces(window);
    // Just %s stands for the default title. The lone percent sign and %d must come through as
    // typed.
    WavScaleSetXTitle("100% of %d time (%s)", traces[0], true);
    WavScaleZoomStep(window, true);
    EXPECT_EQ(WavScaleXTitle(traces[1]), "100% of %d time (2 ms/div)");
    WavScaleSetXTitle("", traces[1], true);
    EXPECT_EQ(WavScaleXTitle(traces[0]), "2 ms/div");
}

}  // namespace
