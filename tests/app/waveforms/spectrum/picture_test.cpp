/*
 * Checks what a spectrum window paints and how its cursors react, mostly by comparing pixels of
 * the graph's device context. The tests open a window through analyse, change it through commands,
 * setters or mouse events, and compare the picture or the layout records. Layout references stay
 * valid across redraws, so the tests read them again after each change. Cursor positions are kept
 * as bar numbers, and the X positions follow from the bars in view.
 */
#include "app/services/status.h"
#include "app/waveforms/spectrum/cursors.h"
#include "app/waveforms/spectrum/drawing.h"
#include "app/waveforms/spectrum/geometry.h"
#include "app/waveforms/spectrum/setters.h"
#include "app/waveforms/spectrum/side_panel.h"
#include "app/windows/commands.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "tests/app/waveforms/spectrum/spectrum_test.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <gmock/gmock.h>

namespace {

class SpectrumPicture : public SpectrumTest {
protected:
    PictureBox& graph() const { return *WinBindForm(window).PbGraph; }

    std::pair<int, int> cursorBars() const
    {
        const auto& cursors = SpRecords(window).Layout.Cursors;
        return {cursors[0].Bar, cursors[1].Bar};
    }

    /// The height of what has the bars' colour in the middle of a bar.
    int barHeight(int bar) const
    {
        const Spectrum& spectrum = SpRecords(window);
        // One column of pixels is enough, but anything drawn over the bar in another colour is
        // missing from the count.
        const int x = BarGeometry(spectrum).SpBarCentreX(bar);
        int height = 0;
        for (int y = 0; y < graph().height(); ++y)
            height += graph().dc().pixel(x, y) == spectrum.View.BarColour ? 1 : 0;
        return height;
    }
};

TEST_F(SpectrumPicture, BarsHaveTheHeightsOfTheirValues)
{
    Spectrum& spectrum = analyse();
    // Cursor lines could cover pixels of the bars that are counted below.
    WinSetCursors(CursorState::Hidden, window);
    const int plot = spectrum.Layout.PlotRect.height();
    EXPECT_EQ(barHeight(1), plot - 2);
    EXPECT_EQ(barHeight(2), 0);
    // The third harmonic has a tenth of the fundamental's amplitude.
    EXPECT_NEAR(barHeight(3), plot * 0.1, 1);

    SpScaleSetYMode(spectrum, SpYMode::Decibel);
    // The axis now runs from -50 to -10 dB. Bar 3 at -20 dB reaches (-20 + 50) / 40 = 0.75 of the
    // plot, and bar 1 at 0 dB goes past its top.
    SpScaleSetYMax(spectrum, -10);
    WinDraw(window, true);
    EXPECT_GT(barHeight(1), plot);
    EXPECT_NEAR(barHeight(3), plot * 0.75, 2);
}

TEST_F(SpectrumPicture, PlotAndTablesFitSideBySide)
{
    const SpLayoutRecord& layout = analyse().Layout;
    for (const auto& [width, height] : {std::pair{900, 600}, {480, 280}, {330, 220}}) {
        WinSetGraphSize(window, width, height);
        WinRedrawNow(window);
        // The checks below mean nothing unless the layout has taken the new size.
        ASSERT_EQ(layout.RenderRect.width(), width);
        EXPECT_GE(layout.PlotRect.width(), width / 2);
        EXPECT_LT(layout.PlotRect.Right, layout.HeaderRect.Left);
        EXPECT_LT(layout.HeaderRect.Bottom, layout.CursorRect.Top);
        EXPECT_TRUE(layout.RenderRect.contains({layout.CursorRect.Right, layout.CursorRect.Bottom}));
    }
    // Without the header table the cursor table moves up to the top of the plot, and without
    // cursors the plot takes over the width of the tables.
    WinSetViewDb(false, window);
    EXPECT_EQ(layout.CursorRect.Top, layout.PlotRect.Top);
    WinSetCursors(CursorState::Hidden, window);
    EXPECT_GE(layout.PlotRect.Right, layout.RenderRect.Right - 3);
}

TEST_F(SpectrumPicture, EachColourSlotIsItsPartOfThePicture)
{
    Spectrum& spectrum = analyse();
    // The order is that of the slot numbers, with the two cursors in slots 4 and 5. The functions
    // read the records anew, after the colour was set.
    const std::function<Color()> parts[] = {
        [&] { return spectrum.Layout.BackColour; },        [&] { return spectrum.View.BarColour; },
        [&] { return spectrum.Layout.GridColour; },        [&] { return spectrum.Layout.TextColour; },
        [&] { return spectrum.Layout.Cursors[0].Colour; }, [&] { return spectrum.Layout.Cursors[1].Colour; },
    };
    for (int slot = 0; slot < std::ssize(parts); ++slot) {
        // The blue part differs for each slot, so a colour that lands in the wrong slot is
        // noticed.
        const Color color = RgbColor(10, 20, 30 + slot);
        WinColorSet(color, window, slot, false);
        EXPECT_EQ(parts[slot](), color) << slot;
        EXPECT_EQ(WinColorGet(window, slot), color) << slot;
    }
}

TEST_F(SpectrumPicture, MovingCursorsLeavesNoTraces)
{
    analyse();
    WinColorSet(RgbColor(0, 128, 0), window, 5, true);
    // Each move starts where the last one ended, so the order matters: the cursors meet on bars 1
    // and 4, part again, and are sent to bars 40 and 41, beyond the 25 in view.
    for (const auto& [cursor, bar] : {std::pair{1, 1}, {2, 1}, {1, 3}, {2, 40}, {1, 41}, {2, 4}, {1, 4}, {2, 5}}) {
        SpCursorSet(window, cursor, bar);
        const QImage moved = graph().dc().image();
        // A full redraw is the reference. A difference means that the move left part of the old
        // cursor behind or wiped out something else.
        WinDraw(window, false);
        EXPECT_TRUE(moved == graph().dc().image()) << cursor << ' ' << bar;
    }
}

TEST_F(SpectrumPicture, CursorsStayClearOfTitleAndLabels)
{
    const SpLayoutRecord& layout = analyse().Layout;
    const Rect& plot = layout.PlotRect;
    // The text height depends on the font, so the graph's font has to be selected before the title
    // band is measured.
    graph().dc().setFont(layout.Fonts.Graph);
    const QRect title(0, 0, plot.Right, GraphMargin + graph().dc().textHeight());
    const QRect labels(0, plot.Bottom + 1, plot.Right, layout.XLabelHeight);
    const QImage before = graph().dc().image().copy();
    SpCursorSet(window, 2, 13);
    for (const QRect& band : {title, labels})
        EXPECT_TRUE(graph().dc().image().copy(band) == before.copy(band)) << band.top();
}

TEST_F(SpectrumPicture, TheReadoutComparesTheCursors)
{
    Spectrum& spectrum = analyse();
    // Cursors start a quarter and three quarters of the way across the 25 bars in view.
    EXPECT_EQ(cursorBars(), std::pair(7, 19));
    // A bar below the range is raised to the first one, hence the 50.00Hz in the readout.
    SpCursorSet(window, 1, -5);
    SpCursorSet(window, 2, 3);
    std::vector<std::string> values;
    for (const SpTableRow& row : SpCursorReadout(spectrum))
        values.push_back(row.Value.Number + row.Value.Unit);
    EXPECT_THAT(values, testing::ElementsAre("50.00Hz", "150.00Hz", "100.00Hz", "100.0%", "10.0%", "-90.0%"));

    SpScaleSetType(spectrum, false);
    // The other type of spectrum has other bars, so the cursors start afresh instead of staying on
    // 1 and 3.
    EXPECT_EQ(cursorBars(), std::pair(10, 30));
}

TEST_F(SpectrumPicture, CursorsOutOfViewWaitAtTheEdge)
{
    Spectrum& spectrum = analyse();
    WinCmdZoomIn();
    // Bars 1 to 12 are in view. Cursor 2 keeps its bar 19 and is merely drawn just outside the
    // plot.
    EXPECT_EQ(spectrum.Layout.Cursors[1].X, spectrum.Layout.PlotRect.Right + 2);
    SpCursorStep(window, 2, -1, false);
    EXPECT_EQ(cursorBars(), std::pair(7, 18));
    // This step brings the cursor from 18 to the last bar in view, where the plain step before
    // moved it by one bar, still out of sight.
    SpCursorStep(window, 2, -1, true);
    EXPECT_EQ(cursorBars(), std::pair(7, 12));

    WinCmdZoomIn();
    WinCmdCursors();
    WinCmdCursors();
    EXPECT_EQ(cursorBars(), std::pair(2, 5));

    // Bar numbers far outside the range, written straight into the records, are replaced when the
    // window is drawn.
    spectrum.Layout.Cursors[0].Bar = -7;
    spectrum.Layout.Cursors[1].Bar = 0x7FFFFFFF;
    WinDraw(window, true);
    EXPECT_EQ(cursorBars(), std::pair(2, 5));
}

TEST_F(SpectrumPicture, TheMouseDragsTheNearestCursor)
{
    const Spectrum& spectrum = analyse();
    const int y = spectrum.Layout.PlotRect.Top + 30;
    const auto drag = [&](int from, int to) {
        QTest::mousePress(&graph(), Qt::LeftButton, {}, {from, y});
        // The event is built by hand so that it reports the left button as held during the move.
        QMouseEvent move(QEvent::MouseMove, QPointF(to, y), QPointF(), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&graph(), &move);
        QTest::mouseRelease(&graph(), Qt::LeftButton, {}, {to, y});
    };
    // Five pixels beside the cursor is too far to catch it, four is near enough. The second drag
    // ends two pixels off the centre of bar 12 and still snaps to it.
    drag(spectrum.Layout.Cursors[1].X - 5, 0);
    EXPECT_EQ(cursorBars(), std::pair(7, 19));
    drag(spectrum.Layout.Cursors[1].X - 4, BarGeometry(spectrum).SpBarCentreX(12) - 2);
    EXPECT_EQ(cursorBars(), std::pair(7, 12));
    drag(spectrum.Layout.Cursors[0].X, 5000);
    // Cursor 1 stops at the last bar in view and may pass cursor 2 on its way.
    EXPECT_EQ(cursorBars(), std::pair(25, 12));
}

TEST_F(SpectrumPicture, ADragEndsOnlyWithAReleaseWhileIdle)
{
    const Spectrum& spectrum = analyse();
    const int y = spectrum.Layout.PlotRect.Top + 30;
    QTest::mousePress(&graph(), Qt::LeftButton, {}, {spectrum.Layout.Cursors[1].X, y});
    {
        // While a command runs the release goes unheeded, so the drag of cursor 2 is still on when
        // the scope ends.
        const CommandScope busy;
        QTest::mouseRelease(&graph(), Qt::LeftButton, {}, {0, y});
    }
    // There is no cursor at this place. The press must neither end the old drag nor start another,
    // and the next move still takes cursor 2 to bar 12.
    QTest::mousePress(&graph(), Qt::LeftButton, {}, {0, y});
    const int to = BarGeometry(spectrum).SpBarCentreX(12);
    QMouseEvent move(QEvent::MouseMove, QPointF(to, y), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&graph(), &move);
    QTest::mouseRelease(&graph(), Qt::LeftButton, {}, {to, y});
    EXPECT_EQ(cursorBars(), std::pair(7, 12));

    // The handler has to be in place before the right button opens the menu in the middle of a
    // drag.
    onNextDialog<QMenu>([](QMenu&) {});
    QTest::mousePress(&graph(), Qt::LeftButton, {}, {spectrum.Layout.Cursors[1].X, y});
    QTest::mousePress(&graph(), Qt::RightButton, {}, {spectrum.Layout.Cursors[1].X, y});
    QTest::mouseRelease(&graph(), Qt::LeftButton, {}, {spectrum.Layout.Cursors[1].X, y});
}

TEST_F(SpectrumPicture, PrintingStaysInItsRectangleAndLeavesTheWindowAlone)
{
    const Spectrum& spectrum = analyse();
    WinColorSet(RgbColor(255, 255, 0), window, 0, true);
    const QImage onScreen = graph().dc().image();
    const Rect plot = spectrum.Layout.PlotRect;

    platform::DeviceContext page(700, 500);
    const QImage blank = page.image();
    // The rectangle includes its last row and column, so rows 0 to 49 and 450 to 499 must stay
    // blank.
    SpGraphToPb(window, page, {0, 50, 699, 449});
    EXPECT_TRUE(page.image() != blank);
    for (const int top : {0, 450})
        EXPECT_TRUE(page.image().copy(0, top, 700, 50) == blank.copy(0, top, 700, 50));

    EXPECT_EQ(spectrum.Layout.PlotRect, plot);
    WinDraw(window, false);
    EXPECT_TRUE(graph().dc().image() == onScreen);
}

TEST_F(SpectrumPicture, AMaximisedWindowShowsItsGraph)
{
    const Spectrum& spectrum = analyse();
    // As the title bar's button does it, and with a hint painted while the toolkit changes the state.
    WinForm(window)->showMaximized();
    StatShowText("A hint");
    const auto shown = [&] {
        // The graph's part of the screen is compared with what was drawn for it. Both are cut to
        // the area on the screen and brought to one pixel format, as a difference in format alone
        // would make them unequal.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint origin = graph().mapToGlobal(QPoint());
        const QRect box = QRect(origin, graph().size()) & screen.rect();
        const QImage drawn = graph().dc().image().copy(box.translated(-origin));
        return screen.copy(box).convertToFormat(QImage::Format_RGB32) == drawn.convertToFormat(QImage::Format_RGB32);
    };
    // The window system changes the state in its own time, so the comparison is repeated until it
    // holds.
    EXPECT_TRUE(waitUntil(shown));
    // Two blank pictures would be equal as well, so the bar has to be there too.
    EXPECT_GT(barHeight(1), spectrum.Layout.PlotRect.height() / 2);
}

}  // namespace
