/*
 * Makes waveform windows from generated curves, sends mouse, scroll bar and key events to their
 * forms, and checks the trace table, the window records or the drawn image afterwards. PixelAt
 * turns a time and a level into a graph pixel, so gestures are given in the units of the curve,
 * while moved adds offsets in pixels. The hit tests call the geometry directly, without a gesture.
 */
#include "app/waveforms/forms/wave_form.h"

#include "app/shell/main_frame.h"
#include "app/waveforms/forms/hit_test.h"
#include "app/waveforms/scales/zoom.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/placement.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"

#include <QMenu>
#include <QTest>

namespace {

class WaveForm : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The tests drag to fixed pixels, so the frame gets a fixed size, and the pending layout
        // events are handled before a window is made.
        MfMain->resize(1300, 900);
        QApplication::processEvents();
    }
};

// Level 250 is drawn at 2.5, since the made curves count levels in hundredths unless LevelUnit
// says otherwise.
const MadeCurve Flat{.Blocks = {FlatLevels(500, 250)}};

Point moved(Point point, int right, int down)
{
    return {point.X + right, point.Y + down};
}

TEST_F(WaveForm, OnlyABoxOfSomeSizeZooms)
{
    const int window = MakeWaves({Flat});
    const Point corner = PixelAt(window, 0.02, -1);
    const QImage before = WvBindForm(window).PbGraph->dc().image().copy();
    // A box of 15 by 15 is too low and one of 9 by 40 too narrow, while the 10 by 20 below is
    // enough. The narrowest accepted width is thus 10 pixels.
    DragMouse(window, corner, moved(corner, 15, 15));
    DragMouse(window, corner, moved(corner, 9, 40));
    EXPECT_EQ(WvBindForm(window).PbGraph->dc().image(), before);

    DragMouse(window, corner, moved(corner, 10, 20));
    EXPECT_TRUE(WavScaleHasZoomHistory(window));
}

TEST_F(WaveForm, TheZoomBoxScalesEachTraceByItsOwnAxis)
{
    const int window = MakeWaves({Flat, {.Blocks = Flat.Blocks, .LevelUnit = "1E-1", .YPerDiv = 10}});
    // Dragged from right to left, as the order of the corners doesn't matter. The box spans 0.01
    // in time and 0 to 4 on the first trace's axis, which is 0 to 40 on the second's: hence a
    // centre of 20, and 5 per division over eight divisions. The start and the centre get a
    // tolerance because the mouse moves by whole pixels.
    DragMouse(window, PixelAt(window, 0.03, 0), PixelAt(window, 0.02, 4));
    const TraceRecord& second = TraceTable[WvTraces(window)[1]];
    EXPECT_DOUBLE_EQ(second.XPerDiv, 0.001);
    EXPECT_NEAR(second.XStart, 0.02, 0.00011);
    EXPECT_DOUBLE_EQ(second.YPerDiv, 5);
    EXPECT_NEAR(second.YCentre, 20, 0.2);
}

TEST_F(WaveForm, ACursorIsDraggedRatherThanTheTraceUnderIt)
{
    const int window = MakeWaves({Flat});
    const WaveWindowRecord& view = WvRecord(window);
    // The press lands 4 pixels beside the cursor, at the height of the flat trace, so both could
    // take it. The drag ends left of the graph, where the cursor stops at 0.
    DragMouse(window, moved(PixelAt(window, view.Cursor[0].Position, 2.5), 4, 0), {-100, 0});
    EXPECT_DOUBLE_EQ(view.Cursor[0].Position, 0);
    EXPECT_DOUBLE_EQ(TraceTable[view.ActiveTrace].YCentre, 0);
}

TEST_F(WaveForm, DraggingATraceActivatesAndMovesIt)
{
    const int window = MakeWaves({Flat, {.Blocks = {FlatLevels(500, -200)}}});
    // The drag covers 1.52 upwards, and the centre goes to exactly -1.5: moves are rounded to a
    // step, and raising a trace lowers the value at the centre.
    DragMouse(window, PixelAt(window, 0.02, -2), PixelAt(window, 0.02, -0.48));
    EXPECT_EQ(WavActiveTrace(window), WvTraces(window)[1]);
    EXPECT_DOUBLE_EQ(TraceTable[WavActiveTrace(window)].YCentre, -1.5);
}

TEST_F(WaveForm, ATraceDroppedOnTheBackgroundGetsAWindowOfItsOwn)
{
    const int window = MakeWaves({{.Blocks = Flat.Blocks, .History = 5}});
    // Stepping back first shows that the new window takes over the position on view.
    WvWinStepTo(-2, window);
    DragMouse(window, PixelAt(window, 0.02, 2.5), {1000, 600});

    ASSERT_EQ(WinCount(), 2);
    EXPECT_EQ(WvWinMinCurrentPos(LastCreatedWindow), -2);
    EXPECT_TRUE(WinIsModified(LastCreatedWindow));
}

TEST_F(WaveForm, ARightClickDuringADragOpensThePopUp)
{
    const int window = MakeWaves({Flat});
    const Point corner = PixelAt(window, 0.02, -1);
    SendMouse(window, QEvent::MouseButtonPress, corner);
    SendMouse(window, QEvent::MouseMove, moved(corner, 30, 30));

    bool shown = false;
    // Set up before the press, because the pop-up opens while the press is still being handled.
    onNextDialog<QMenu>([&](QMenu&) { shown = true; });
    QTest::mousePress(WvBindForm(window).PbGraph, Qt::RightButton, {}, {corner.X + 30, corner.Y + 30});
    EXPECT_TRUE(shown);
    SendMouse(window, QEvent::MouseButtonRelease, moved(corner, 30, 30));
}

TEST_F(WaveForm, TracesAreHitNearTheirLineAndWithinTheirBand)
{
    // A million samples of 5E-8 last 0.05, and sample 300,000 lies at 0.015. This one-sample spike
    // must still be hit there, 2 pixels off its column. The second trace fills the band from -3.5
    // to -1.5 and has its last sample at 0.04, so 0.045 misses it.
    Levels spike = FlatLevels(1'000'000, 0);
    spike[300'000] = 100;
    const int window = MakeWaves({{.Blocks = {spike}, .Interval = "5E-8"},
                                  {.Blocks = {FlatLevels(5, -350), FlatLevels(5, -150)}, .Interval = "1E-2"}});
    const auto traces = WvTraces(window);
    const auto hit = [&](Point point) { return HitTestTrace(WvRecord(window), point); };
    EXPECT_EQ(hit(moved(PixelAt(window, 0.04, 0), 0, 3)), traces[0]);
    EXPECT_EQ(hit(moved(PixelAt(window, 0.04, 0), 0, 4)), 0);
    EXPECT_EQ(hit(moved(PixelAt(window, 0.015, 0.7), 2, 0)), traces[0]);
    EXPECT_EQ(hit(PixelAt(window, 0.014, -2)), traces[1]);
    EXPECT_EQ(hit(PixelAt(window, 0.045, -2)), 0);
}

TEST(WaveBand, RunsStraightBetweenSlicesAndNarrowsWithinOneColumn)
{
    const BandSlice left{0, 100, 140};
    const BandSlice right{10, 120, 160};
    const BandSlice below{10, 100, 140};
    // Halfway from left to right the band runs from 110 to 150, both edges included. Where both
    // slices share column 10, 120 to 160 and 100 to 140 leave only their overlap, 120 to 140, and
    // a point one column away still counts.
    const struct {
        BandSlice from;
        BandSlice to;
        Point point;
        bool inside;
    } cases[] = {{left, right, {5, 109}, false}, {left, right, {5, 110}, true},    {left, right, {5, 150}, true},
                 {left, right, {5, 151}, false}, {right, below, {11, 119}, false}, {right, below, {11, 120}, true},
                 {right, below, {9, 140}, true}, {right, below, {9, 141}, false},  {below, below, {10, 100}, true}};
    for (const auto& [from, to, point, inside] : cases)
        EXPECT_EQ(BandHolds(from, to, point), inside) << from.X << " " << to.X << " " << point.X << "," << point.Y;
}

TEST_F(WaveForm, ScrollBarsMoveTheViewAndReturnToZero)
{
    const int window = MakeWaves({{.Blocks = {SquareLevels(2000, 200)}}, {.LevelUnit = "1E-1", .YPerDiv = 10}});
    MfWv& form = WvBindForm(window);
    const TraceRecord& second = TraceTable[WvTraces(window)[1]];

    // The bar springs back to 0 after use, so its value is an offset from the present view and not
    // a position in the curve.
    form.HsX->triggerAction(QScrollBar::SliderPageStepAdd);
    form.HsX->triggerAction(QScrollBar::SliderSingleStepAdd);
    EXPECT_DOUBLE_EQ(second.XStart, 0.0055);
    EXPECT_EQ(form.HsX->value(), 0);

    form.VsY->setSliderDown(true);
    // While the thumb is held the trace keeps its centre; the release applies the offset.
    form.VsY->setSliderPosition(25);
    EXPECT_DOUBLE_EQ(second.YCentre, 0) << "only the labels follow the thumb";
    form.VsY->setSliderDown(false);
    EXPECT_DOUBLE_EQ(second.YCentre, -25);
    EXPECT_EQ(form.VsY->sliderPosition(), 0);

    EXPECT_TRUE(WvBindForm(MakeWaves()).HsX->isHidden());
}

TEST_F(WaveForm, KeysZoomAndDelete)
{
    const int window = MakeWaves();
    QWidget* graph = WvBindForm(window).PbGraph;
    QTest::keyClick(graph, Qt::Key_Period, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(TraceTable[WavActiveTrace(window)].XPerDiv, 0.002);
    QTest::keyClick(graph, Qt::Key_Comma, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(TraceTable[WavActiveTrace(window)].XPerDiv, 0.005);

    // Deleting asks first, so the answer has to be waiting before the key is sent.
    answerNext(Answer::Yes);
    QTest::keyClick(graph, Qt::Key_Delete);
    EXPECT_TRUE(WvWinIsEmpty(window));
}

}  // namespace
