/*
 * Checks how a screen window handles its frames, shape, description, colors and stored settings.
 * Nearly all sizes rest on the sample screen of 336 by 256 pixels that the model chosen in SetUp
 * gives, and tests that need a square screen change the model before they open one. The client
 * area is the picture with the description below it, so the tests compare ClientSize, ShownPicture
 * and DescrHeightPx with one another.
 */
#include "app/screens/screen_window.h"

#include "app/link/connection.h"
#include "app/shell/main_frame.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "tests/app/screens/shown.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <QMdiArea>

#include <functional>

namespace {

/// Calls back on every event of one type that the object receives.
class EventSpy : public QObject {
public:
    // Qt drops the filter when the spy is destroyed, so a local spy needs no clean-up. Whatever
    // the callback refers to must live as long as the spy.
    EventSpy(QObject& watched, QEvent::Type type, std::function<void()> seen) : m_type(type), m_seen(std::move(seen))
    {
        watched.installEventFilter(this);
    }

protected:
    // Runs before the watched object handles the event, so the callback sees the state that the
    // object's own handler will find.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == m_type)
            m_seen();
        // False passes the event on, and the object behaves as if nobody were watching.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

class ScreenWindow : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Tiled and maximized sizes depend on the main frame, so it gets a fixed size.
        MfMain->resize(1000, 800);
        InsSetModel(InstrumentType::Brask557C);
    }
};

TEST_F(ScreenWindow, StepsOnlyThroughTheFramesThatItHolds)
{
    // The newest frame is number 0 and older ones count down, so three frames allow 0, -1 and -2.
    // Stepping to the frame already shown is told apart from stepping outside the range.
    const int window = SampleScreen(3);
    EXPECT_EQ(ScOldestFrameRel(window), -2);
    EXPECT_EQ(ScSetCurFrameRel(0, window), StepResult::Unchanged);
    EXPECT_EQ(ScSetCurFrameRel(1, window), StepResult::OutOfRange);
    EXPECT_EQ(ScSetCurFrameRel(-3, window), StepResult::OutOfRange);
    EXPECT_EQ(ScSetCurFrameRel(-2, window), StepResult::Stepped);
    EXPECT_EQ(ScCurFrame(window), 97);
    // A negative frame number wraps round to a valid slot instead of giving a negative index.
    EXPECT_EQ(ScFrameSlot(-100), 0);
}

TEST_F(ScreenWindow, ClosingFreesEveryFrame)
{
    const int window = SampleScreen(100);
    // A copy, taken while the window is open, because the handles are needed after it has closed.
    const auto frames = ScRecord(window).Frames;
    WinClose(window);
    for (const ScreenFrame& frame : frames)
        EXPECT_TRUE(frame.ImageBlock != 0 && LockedElems<char>(frame.ImageBlock).empty());
}

TEST_F(ScreenWindow, KeepsItsShapeWhicheverSideIsDragged)
{
    const int window = SampleScreen();
    DocumentForm& form = WinBindForm(window);
    ASSERT_EQ(ClientSize(window), QSize(336, 256));

    // Only the width changes, to twice 336, so the height follows to twice 256.
    form.setClientSize(672, 256);
    EXPECT_EQ(ClientSize(window), QSize(672, 512));
    // The width shrinks by 12 and the height by 128. The larger change leads, and 384 * 336 / 256
    // gives the width 504.
    form.setClientSize(660, 384);
    EXPECT_EQ(ClientSize(window), QSize(504, 384));
    EXPECT_EQ(ShownPicture(window).size(), QSize(504, 384));

    Describe(window, {"one", "two"});
    for (const QSize size : {QSize(504, 600), QSize(300, 600), QSize(1, 1), QSize(400, 1)}) {
        form.setClientSize(size.width(), size.height());
        // Lets pending resize and layout events run before anything is measured.
        QCoreApplication::processEvents();
        const QSize graph = ShownPicture(window).size();
        EXPECT_EQ(graph.height() + DescrHeightPx(window), ClientSize(window).height());
        // One row leaves no room for a picture in proportion, so there only the sum of the heights
        // is checked.
        if (size.height() > 1) {
            EXPECT_NEAR(graph.width(), graph.height() * 336.0 / 256, 1);
            EXPECT_LE(DescrLineWidthPx(window), graph.width());
        }
    }
}

TEST_F(ScreenWindow, FitsIntoItsTileAndCascadesAtItsOwnSize)
{
    const std::array windows{SampleScreen(), SampleScreen(), SampleScreen()};
    for (const Arrangement tiling : {Arrangement::TileHorizontal, Arrangement::TileVertical}) {
        WinArrange(tiling);
        for (const int window : windows) {
            EXPECT_NEAR(ClientSize(window).width(), ClientSize(window).height() * 336.0 / 256, 1);
            EXPECT_TRUE(MfMain->Client->rect().contains(WinBindForm(window).geometry()));
        }
        EXPECT_FALSE(WinBindForm(windows[0]).geometry().intersects(WinBindForm(windows[1]).geometry()));
    }
    WinArrange(Arrangement::Cascade);
    // Cascading undoes the tile size instead of keeping it.
    EXPECT_EQ(ClientSize(windows[1]), QSize(336, 256));
}

TEST_F(ScreenWindow, MaximizedItGivesTheDescriptionAFifthAtMost)
{
    const int window = SampleScreen();
    // Ten lines would take more than their share, so the limit comes into play. The lower bound of
    // a seventh shows that the description is not cut further than needed.
    Describe(window, std::vector<std::string>(10, "text"));
    WinSetState(WindowState::Maximized, window, true);
    EXPECT_GT(DescrHeightPx(window), ClientSize(window).height() / 7);
    EXPECT_LE(DescrHeightPx(window), ClientSize(window).height() / 5);
    // The picture fills all that the description leaves, here without regard to its ratio.
    EXPECT_EQ(ShownPicture(window).size(), ClientSize(window) - QSize(0, DescrHeightPx(window)));
}

TEST_F(ScreenWindow, IsRenderedAsShownOrAtItsOwnSize)
{
    const int window = SampleScreen();
    // Taken before the description is added and the picture doubled, as the measure for its own
    // size.
    const QImage natural = ShownPicture(window);
    Describe(window, {"text"});
    WinSetGraphSize(window, 672, 512);

    platform::DeviceContext box;
    // With true, the picture is rendered at its own size and without the description. With false,
    // it comes as the window shows it, description included.
    WinRender(window, box, true);
    EXPECT_EQ(box.image(), natural);
    WinRender(window, box, false);
    EXPECT_EQ(box.image().size(), QSize(672, 512 + DescrHeightPx(window)));
}

TEST_F(ScreenWindow, OnlyASquareScreenTakesTheRatio)
{
    const int wide = SampleScreen();
    ASSERT_TRUE(ScRecord(wide).Ratio43);
    ScToggleRatio(wide);
    EXPECT_FALSE(ScGetRatio43(wide));
    // Where the ratio does not apply, the request still ends as "no" in the window and the default.
    EXPECT_FALSE(ScRecord(wide).Ratio43);
    EXPECT_FALSE(ScreenDefaults.Ratio43);
    // The toggle above has switched the default off. It must be on again, or the square screen
    // would open without the ratio and the toggle would stretch it.
    ScreenDefaults.Ratio43 = true;

    InsSetModel(InstrumentType::Brask551);
    const int square = SampleScreen();
    WinSetGraphSize(square, 672, 512);
    ScToggleRatio(square);
    // The height of 512 stays and the width gives way. The next window opens square, since the
    // toggle changed the default too.
    EXPECT_EQ(ShownPicture(square).size(), QSize(512, 512));
    EXPECT_EQ(ClientSize(SampleScreen()), QSize(256, 256));
}

TEST_F(ScreenWindow, IsNotReadyWhileItsWidthFollowsTheRatio)
{
    InsSetModel(InstrumentType::Brask551);
    const int window = SampleScreen();
    std::vector<bool> readyWhileResized;
    // The spy has to be in place before the toggle, which resizes the window while it runs.
    const EventSpy spy(*WinForm(window), QEvent::Resize, [&] { readyWhileResized.push_back(WinReady(window)); });
    ScToggleRatio(window);
    // Each also accepts an empty list, so without this check the test would pass if no resize
    // came.
    ASSERT_FALSE(readyWhileResized.empty());
    EXPECT_THAT(readyWhileResized, testing::Each(false));
    EXPECT_TRUE(WinReady(window));
}

TEST_F(ScreenWindow, AnOverwrittenPictureLeavesNothingOfItsShape)
{
    QImage tall(200, 600, QImage::Format_RGB32);
    tall.fill(Qt::red);
    const int oldest = SamplePicture(tall, folder / "tall.bmp");
    // Opens screens until no number of this kind is free. The next one can then only replace an
    // existing window.
    while (WinFreeKindIndex(WindowKind::Screen) != 0)
        SampleScreen();

    // The answer must be waiting before the call that asks whether to overwrite.
    answerNext(Answer::Yes);
    ASSERT_EQ(SampleScreen(), oldest);
    // The neighbour was the first sample opened after the tall picture and never held anything
    // else, so equal pictures mean that no size or color was left over.
    EXPECT_EQ(ShownPicture(oldest), ShownPicture(oldest + 1));
}

TEST_F(ScreenWindow, TheLastChoicesAreKeptInTheSettings)
{
    const int window = SampleScreen();
    // Slot 1 sets the foreground, and the text color follows it, as the values read back show.
    // Slot 8 is the fifth pen, ColPn[4].
    ScSetColor(0x123456, window, 1, false);
    ScSetColor(0x654321, window, 8, false);
    ScSetColor(0x111111, window, 9, false);
    ScSetPalNr(1, window, false);

    IniFile file;
    ScWriteIni(file);
    // Colors are written in decimal: 6636321 is 0x654321. The key counts pens from 1, the array
    // from 0.
    EXPECT_EQ(IniGetStr(file, "Screen", "ColPn5", ""), "6636321");
    // Clearing the defaults makes sure that the values checked below come from the settings.
    ScreenDefaults = {};
    ScReadIni(file);

    const ScreenWindowRecord& next = ScRecord(SampleScreen());
    EXPECT_THAT((std::array{next.ColBg, next.ColFg, next.ColMg, next.ColTx, next.ColPn[4]}),
                testing::ElementsAre(White, 0x123456, 0xC0C0C0, 0x123456, 0x654321));
    EXPECT_EQ(next.PalNr, 1);
}

}  // namespace
