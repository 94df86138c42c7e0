/*
 * Drives the window layer through its functions and through simulated keys, mouse presses and
 * dialogs, then checks the shared window table, the captions, the geometry of the forms and the
 * questions that were asked. Windows are known by their number in that table, and 0 stands for no
 * window. A test first makes sample windows, the last one made being the active one, and then acts
 * on them. Answers and dialog handlers are queued before the action that needs them, and
 * takeMessages afterwards tells which questions came up. Tests that depend on age move the clock
 * by hand between two windows.
 */
#include "app/files/document.h"
#include "app/services/forms.h"
#include "app/services/main_window.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "app/shell/menus.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/commands.h"
#include "app/windows/description/description.h"
#include "app/windows/dialogs/grid_dialog.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/selection.h"
#include "app/windows/stepping.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <climits>
#include <map>
#include <numeric>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Windows = AppTest;

QSize GraphSize(int window)
{
    return {WinGraphWidth(window), WinGraphHeight(window)};
}

/// Asks for a window like this one.
WindowRequest RequestLike(int window)
{
    const auto sources = WinOps(window)->TraceSources;
    WindowRequest request{.Kind = WinKind(window), .CurveType = WinCurveType(window), .Reuse = true};
    // A kind may have no TraceSources, and the request then names no sources. Otherwise each
    // source goes in less the curve type: with curve type 2, source 7 is asked for as 5.
    for (const int source : sources ? sources(window) : std::vector<int>())
        request.Sources.push_back(source - request.CurveType);
    return request;
}

TEST_F(Windows, AFullKindOverwritesItsOldestWindowAfterOneQuestion)
{
    for (int made = 0; made < WinKindMax(WindowKind::Waveform); ++made) {
        SampleWaveform();
        // The second between two windows gives each its own time of creation, so that window 1 is
        // the oldest and window 2 the next.
        platform::Clock::advance(1s);
    }
    Describe(1, {"old"});
    WinCaptionSet("Mine", 1);

    answerNext(Answer::No);
    // A result of 0 means that no window was made. One No serves for both requests: only one
    // answer is queued, and the list of messages below holds one question for this round and one
    // for the next.
    EXPECT_EQ(WinCreate({.Kind = WindowKind::Waveform}).Window, 0);
    EXPECT_EQ(WinCreate({.Kind = WindowKind::Waveform}).Window, 0);
    EXPECT_THAT(DescrLines(1), ElementsAre("old"));

    // The No would otherwise go on standing. After the reset the question comes once more, and its
    // Yes again covers both windows that follow.
    MsgAskOnceReset();
    answerNext(Answer::Yes);
    EXPECT_EQ(SampleWaveform(), 1);
    // Window 1 has just been made anew and is now the youngest, so the turn passes to window 2.
    EXPECT_EQ(SampleWaveform(), 2);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskOverwriteOldest, Text::AskOverwriteOldest));
    EXPECT_EQ(WindowTable[1].Caption, WinDefaultCaption());
    EXPECT_FALSE(WinHasDescr(1));
    // The lines of a description add to the height of the form, so equal heights show that the old
    // description no longer takes up room.
    EXPECT_EQ(WinForm(1)->clientHeight(), WinGraphHeight(1));
}

TEST_F(Windows, ANewWindowShowsTheIconOfItsKindBeforeItIsDrawn)
{
    const std::pair<WindowKind, const char*> kinds[] = {{WindowKind::Waveform, "windows/waveform"},
                                                        {WindowKind::Spectrum, "windows/spectrum"},
                                                        {WindowKind::Screen, "windows/screen"},
                                                        {WindowKind::Setup, "windows/setup"}};
    for (const auto& [kind, icon] : kinds) {
        const int window = WinCreate({.Kind = kind}).Window;
        ASSERT_NE(window, 0) << icon;
        // The form is bound but nothing has been drawn in it yet. QIcon has no comparison of its
        // own, so both icons are turned into images of 16 pixels and these are compared.
        EXPECT_EQ(WinBindForm(window).windowIcon().pixmap(16).toImage(), FrmIcon(icon).pixmap(16).toImage()) << icon;
    }
}

// WinCreate is asked for a window like `first`, each time with another preference. A preferred
// window is taken if it matches, otherwise another matching one, and a new slot is used if there
// is none.
TEST_F(Windows, ReuseTakesOnlyAMatchingWindowAndKeepsItsTexts)
{
    const int stepping = SampleWaveform(3);
    const int first = SampleWaveform();
    const int second = SampleWaveform();
    Describe(first, {"kept"});
    WinCaptionSet("Mine", first);

    WindowRequest request = RequestLike(first);
    request.Preferred = second;
    EXPECT_EQ(WinCreate(request).Window, second);
    // The window with three records to step through does not match the request. The preference is
    // dropped and `first` is reused, with its caption and description untouched.
    request.Preferred = stepping;
    const WindowSlot slot = WinCreate(request);
    EXPECT_EQ(slot.Window, first);
    EXPECT_TRUE(slot.Reused);
    EXPECT_EQ(WindowTable[first].Caption, "Mine");
    EXPECT_THAT(DescrLines(first), ElementsAre("kept"));

    // Naming one source twice makes the list longer than that of either plain waveform, so nothing
    // matches and a fourth slot is used. It has no form yet and is given back with WinRelease,
    // which leaves the three windows from before.
    request.Sources.push_back(request.Sources.front());
    const WindowSlot fresh = WinCreate(request);
    EXPECT_FALSE(fresh.Reused);
    WinRelease(fresh.Window);
    EXPECT_EQ(WinCount(), 3);
}

// Stepping in either window of a linked pair moves both. The link ends when one of the two slots
// is given to a new request, and the other window then steps alone.
TEST_F(Windows, APairStepsTogetherUntilOneIsOverwritten)
{
    const int waveform = SampleWaveform(12);
    const int screen = SampleScreen(12);
    WinPairLink(screen, waveform);

    // Left, Up and PageUp each go back by one record, so the three keys lead from position 0 to
    // -3, which both captions show although only the screen received the keys.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp})
        QTest::keyClick(WinForm(screen)->PbGraph, key);
    EXPECT_THAT(WinCaptionGet(screen), HasSubstr("[-03 of 12]"));
    EXPECT_THAT(WinCaptionGet(waveform), HasSubstr("[-03 of 12]"));
    QTest::keyClick(WinForm(waveform)->PbGraph, Qt::Key_Home);
    // Twelve records have the positions 0 down to -11. Home in the waveform takes the screen along
    // to -11, and from there no previous record is left.
    EXPECT_EQ(WinCurrentPos(screen), -11);
    EXPECT_NE(WinStep(screen, Step::Previous), StepResult::Stepped);

    WindowRequest request = RequestLike(waveform);
    // The request matches the waveform and takes over its slot, which breaks the link. The screen
    // can then step to the last record while the slot of the waveform stays at -11.
    request.MultiCurve = true;
    ASSERT_EQ(WinCreate(request).Window, waveform);
    EXPECT_EQ(WinStep(screen, Step::Last), StepResult::Stepped);
    EXPECT_EQ(WinCurrentPos(waveform), -11);
}

// A slot is used again after its window is closed, so whatever the keys depend on must not pass
// from the old window to the new one.
TEST_F(Windows, AScreenInTheSlotOfAWaveformWithCursorsSteps)
{
    const int waveform = SampleWaveform(2);
    WinSetCursors(CursorState::BringIntoView, waveform);
    QTest::keyClick(WinForm(waveform)->PbGraph, Qt::Key_Left);
    // With the cursors shown, the Left key does not step, and the position stays at 0.
    EXPECT_EQ(WinCurrentPos(waveform), 0);
    WinClose(waveform);

    // The screen must land in the very slot that the waveform left, or the test would prove
    // nothing. Cursors left over from there would hold the position at 0, whereas the key now
    // steps to -1.
    ASSERT_EQ(SampleScreen(2), waveform);
    QTest::keyClick(WinForm(waveform)->PbGraph, Qt::Key_Left);
    EXPECT_EQ(WinCurrentPos(waveform), -1);
}

TEST_F(Windows, TheActiveWindowOutlastsTheFocusAndPassesOnWhenClosed)
{
    const int first = SampleWaveform();
    const int second = SampleSetup();
    const int third = SampleScreen();
    WinSetFocus(first);

    QWidget other;
    other.show();
    other.activateWindow();
    // The change of focus reaches the program through the event loop, so it has to be waited for
    // before the check means anything.
    ASSERT_TRUE(waitUntil([] { return !WinMainIsActive(); }));
    EXPECT_EQ(ActiveWindow, first);

    // WinCmdClose acts on the active window, so `first` goes in the first round. Activity then
    // passes to `third`, from there to `second`, and to 0 once no window is left.
    for (const int next : {third, second, 0}) {
        WinCmdClose();
        EXPECT_EQ(ActiveWindow, next);
    }
}

TEST_F(Windows, ClosingAsksAboutUnsavedChanges)
{
    const int window = SampleWaveform();
    // QPointer turns null when its object is deleted, which lets the end of the test see whether
    // the form has really gone.
    const QPointer form = WinForm(window);
    WinSetModified(true, window);
    {
        // While a CommandScope lives, a request to close the form is not followed and asks
        // nothing. The window has to survive this, since the same form is closed again below.
        const CommandScope transfer;
        form->close();
    }
    EXPECT_THAT(takeMessages(), IsEmpty());

    answerNext(Answer::Yes);
    // The handler picks no file, so the Yes leads to no saving and the question is put a second
    // time. The Cancel queued after it answers that one and keeps the window open.
    onNextDialog<QFileDialog>([](QFileDialog&) {});
    answerNext(Answer::Cancel);
    form->close();
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskSaveWindow, Text::AskSaveWindow));
    ASSERT_TRUE(WinInUse(window));
    EXPECT_TRUE(form->isVisible());

    answerNext(Answer::No);
    form->close();
    EXPECT_FALSE(WinInUse(window));
    EXPECT_THAT(MfMain->Client->subWindowList(), IsEmpty());
    // Objects given to deleteLater live on until the event loop handles their deletion. No loop
    // runs here, so these events are delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(Windows, CloseAllAsksOnceAndTheProgramNever)
{
    const int first = SampleWaveform();
    SampleScreen();
    SampleSetup();
    WinSetModified(true, 0);
    // WinClose, called from the program, asks nothing: the messages at the end hold only the two
    // questions of WinCmdCloseAll.
    WinClose(first);

    // One question stands for both remaining windows. Cancel keeps the two of them, and the No of
    // the second round closes them together.
    answerNext(Answer::Cancel);
    WinCmdCloseAll();
    EXPECT_EQ(WinCount(), 2);
    answerNext(Answer::No);
    WinCmdCloseAll();
    EXPECT_EQ(WinCount(), 0);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskSaveAllWindows, Text::AskSaveAllWindows));
}

TEST_F(Windows, TheOnlyWindowIsOfferedForSavingEvenWhenNoneIsActive)
{
    WinSetModified(true, SampleSetup());
    WinActiveSet(0);
    answerNext(Answer::Yes);
    onNextDialog<QFileDialog>([](QFileDialog&) {});
    answerNext(Answer::Cancel);
    // No window is active, yet the queued answers are used up on the only one there is. The false
    // comes from the final Cancel and tells the caller not to go on.
    EXPECT_FALSE(WinQuerySave(0));
}

TEST_F(Windows, AllSavedMeansExactlyTheWindowsOfTheDocument)
{
    const std::array windows{SampleWaveform(), SampleSetup()};
    ASSERT_TRUE(KwfSave(folder / "two.kwf", windows));
    EXPECT_TRUE(WinAllSaved());
    // The document still holds two windows but only one is open, so the two sets differ even
    // though nothing was edited.
    WinClose(windows[1]);
    EXPECT_FALSE(WinAllSaved());

    ASSERT_TRUE(KwfSave(folder / "one.kwf", std::span(windows).first(1)));
    // Taking the mark away again does not bring back the saved state. Once a window has been
    // marked as modified, WinAllSaved stays false although the set of windows still equals the
    // document.
    WinSetModified(true, windows[0]);
    WinSetModified(false, windows[0]);
    EXPECT_FALSE(WinAllSaved());
}

TEST_F(Windows, DefaultSizesComeBack)
{
    const int setup = SampleSetup();
    EXPECT_EQ(GraphSize(setup), QSize(425, 132));
    EXPECT_EQ(GraphSize(SampleScreen()), QSize(256, 256));

    Describe(setup, {"one", "two"});
    WinSetState(WindowState::Maximized, setup, true);
    EXPECT_FALSE(WinIsDefaultSize(setup));
    WinRestoreSize(setup);
    EXPECT_EQ(GraphSize(setup), QSize(425, 132));
    // The graph returns to its own 132 pixels and the description comes on top: two lines of text
    // and 2 pixels more.
    EXPECT_EQ(WinForm(setup)->clientHeight(), 132 + 2 * DescrLineHeight(setup) + 2);
}

TEST_F(Windows, TilingFillsTheClientAreaInBothDirections)
{
    const std::array windows{SampleWaveform(), SampleWaveform(), SampleSetup()};
    // One window starts out maximised, so the arrangement also has to bring it back to a normal
    // frame before it can share the area.
    WinSetState(WindowState::Maximized, windows[2], true);
    const QSize area = MfMain->Client->maximumViewportSize();

    for (const Arrangement mode : {Arrangement::TileHorizontal, Arrangement::TileVertical}) {
        WinCmdArrange(mode);
        QRegion covered;
        for (const int window : windows) {
            const DocumentForm& form = *WinForm(window);
            // No form may touch the region covered so far, and at the end that region must equal
            // the whole area. Together the two checks rule out both overlaps and gaps.
            EXPECT_FALSE(covered.intersects(form.geometry()));
            // Horizontal tiles are strips of full width lying one above the other. Vertical ones
            // stand side by side, so each is narrower than the area.
            EXPECT_EQ(form.width() == area.width(), mode == Arrangement::TileHorizontal);
            EXPECT_EQ(GraphSize(window), QSize(form.clientWidth(), form.clientHeight()));
            covered += form.geometry();
        }
        EXPECT_EQ(covered, QRegion(QRect(QPoint(), area)));
    }

    WinSetState(WindowState::Minimized, windows[0]);
    WinCmdArrange(Arrangement::Cascade);
    // The bottom of a QRect is its last row, not the one after it: in an area 600 pixels high, a
    // form resting on the lower edge ends at 599.
    EXPECT_EQ(WinForm(windows[0])->geometry().bottomLeft(), QPoint(0, area.height() - 1));
    EXPECT_TRUE(WinIsDefaultSize(windows[2]));
    EXPECT_NE(WinForm(windows[1])->pos(), WinForm(windows[2])->pos());
}

/// Each window that is drawn shows its name at once, which must not paint the windows still waiting for their places.
TEST_F(Windows, AnArrangementPaintsEachWindowOnce)
{
    // Installed on the application, the filter sees the events of every object before they are
    // delivered. It counts paints by object and returns false, so that each event still reaches
    // its receiver.
    struct PaintCounter : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The close box alone repaints when the command begins and ends.
            const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
            // The title bar covers the rows from 0 to its height less 1. With a height of 20, a
            // paint that ends at row 19 stays within it and is left out, and one that reaches row
            // 20 counts.
            if (event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->rect().bottom() >= titleBar)
                ++paints[watched];
            return false;
        }
    };
    std::vector<int> windows;
    for (int made = 0; made < 12; ++made)
        windows.push_back(made % 2 ? SampleWaveform() : SampleScreen());

    for (const Arrangement mode : {Arrangement::TileHorizontal, Arrangement::TileVertical, Arrangement::Cascade}) {
        // Paints still waiting from making the windows or from the previous arrangement are worked
        // off first, or they would be counted as paints of this one.
        QApplication::processEvents();
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        WinCmdArrange(mode);
        QApplication::processEvents();
        qApp->removeEventFilter(&counter);
        // A cascade may put a window wholly under later ones.
        for (const int window : windows) {
            // A form that was never painted has no entry yet; the lookup adds one with the value
            // 0.
            const int paints = counter.paints[WinForm(window)];
            EXPECT_TRUE(paints == 1 || (paints == 0 && mode == Arrangement::Cascade))
                << paints << " paints of window " << window << " in arrangement " << static_cast<int>(mode);
        }
    }
}

TEST_F(Windows, PlacementSurvivesADocumentAlsoWhenMinimised)
{
    const QRect place(30, 40, 500, 260);
    for (const WindowState state : {WindowState::Normal, WindowState::Minimized}) {
        const int window = SampleWaveform();
        WinForm(window)->setGeometry(place);
        // The detour through maximised shows that the remembered place is the normal one, 500
        // pixels wide, and not the size the window has at the moment.
        WinSetState(WindowState::Maximized, window, true);
        EXPECT_EQ(WinPlacementGet(window).Width, place.width());
        WinSetState(state, window, true);
        ASSERT_TRUE(KwfSave(folder / "placed.kwf", std::array{window}));
        WinClose(window);

        // The slot has just been freed, so the loaded window gets the same number again, and the
        // checks below can go on using `window`.
        KwfLoad(folder / "placed.kwf");
        EXPECT_EQ(WinStateGet(window), state);
        WinForm(window)->showNormal();
        EXPECT_EQ(WinForm(window)->geometry(), place);
        EXPECT_EQ(WinGraphWidth(window), WinForm(window)->clientWidth());
        WinClose(window);
    }
}

TEST_F(Windows, ADamagedPlacementGivesTheDefaults)
{
    const int window = SampleSetup();
    const QRect before = WinForm(window)->geometry();
    // The first placement holds extremes whose sums would not fit an int. The second has no
    // position and mixes zero and negative values with small ones.
    for (const WindowPlacement& placement : {
             WindowPlacement{INT_MAX, INT_MIN, INT_MAX, INT_MAX, 30000, 30000, 0, 77},
             WindowPlacement{NoPosition, NoPosition, -5, 10, 10, 0, -1, -1},
         }) {
        // The bad values come in by both ways, once written straight into the table and applied,
        // once through WinPlacementSet. Either way the window has to keep its default place and
        // size.
        WindowTable[window].Placement = placement;
        WinApplyPlacement(window);
        WinPlacementSet(placement, window);
        EXPECT_EQ(WinForm(window)->geometry(), before);
        EXPECT_TRUE(WinIsDefaultSize(window));
    }
}

TEST_F(Windows, DraggingTheBorderDefersTheRedraw)
{
    const int window = SampleWaveform();
    DocumentForm& form = *WinForm(window);
    // The press near the right border of the main window makes the left button count as held,
    // which is what a drag looks like to the redraw.
    QTest::mousePress(MfMain->windowHandle(), Qt::LeftButton, {}, QPoint(MfMain->width() - 2, MfMain->height() / 2));
    form.resize(400, 300);
    // These are 24 ticks, during which the graph keeps its old width. The 25th, called after the
    // loop, draws it in the new one.
    for (int tick = 1; tick < 25; ++tick)
        WinServePendingRedraw();
    EXPECT_NE(WinGraphWidth(window), form.clientWidth());
    WinServePendingRedraw();
    EXPECT_EQ(WinGraphWidth(window), form.clientWidth());

    form.resize(450, 300);
    // Once the button is up there is no waiting for 25 ticks: the very next one redraws.
    QTest::mouseRelease(MfMain->windowHandle(), Qt::LeftButton);
    WinServePendingRedraw();
    EXPECT_EQ(WinGraphWidth(window), form.clientWidth());
}

TEST_F(Windows, DropTargetsArePlotsOfTheSameKindAndTheBackground)
{
    const int source = SampleWaveform();
    const int target = SampleWaveform();
    const int setup = SampleSetup();
    WinForm(source)->setGeometry(0, 0, 300, 200);
    WinForm(target)->setGeometry(310, 0, 300, 200);
    WinForm(setup)->setGeometry(0, 210, 300, 100);
    const Rect plot = WinGraphOps(target)->PlotRect(target);

    // Points are given in the client area, where the target begins at x = 310. The plot can be hit
    // up to 3 pixels left of its edge: with a plot.Left of 40, x = 347 still counts and 346 does
    // not. At the lower end, plot.Bottom itself is already outside.
    EXPECT_EQ(WinDropTarget(source, {310 + plot.Left - 3, plot.Top + 1}), target);
    EXPECT_EQ(WinDropTarget(source, {310 + plot.Left - 4, plot.Top + 1}), NoDropTarget);
    EXPECT_EQ(WinDropTarget(source, {310 + plot.Left, plot.Bottom}), NoDropTarget);
    // This point lies in the setup window, which is of another kind and takes no drop. The next
    // one, at x = 400, is right of that window and below the target, on the bare background.
    EXPECT_EQ(WinDropTarget(source, {100, 250}), NoDropTarget);
    EXPECT_EQ(WinDropTarget(source, {400, 250}), DropOnBackground);
}

TEST_F(Windows, CopyTakesGraphAndDescriptionOrLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText("before");
    // WinCreate alone gives a slot without a form. There is nothing to copy from it, and the text
    // already on the clipboard must survive the attempt.
    const int formless = WinCreate({.Kind = WindowKind::Waveform}).Window;
    WinCopyToClipboard(formless);
    WinRelease(formless);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    const int window = SampleWaveform();
    Describe(window, {"A note"});
    WinCmdCopy();
    const QImage picture = QApplication::clipboard()->image();
    const DocumentForm& form = *WinForm(window);
    EXPECT_EQ(picture.size(), QSize(form.clientWidth(), form.clientHeight()));
    // The picture is as large as the whole client area, description included. Its upper left part
    // must equal the graph pixel for pixel.
    EXPECT_EQ(picture.copy(form.PbGraph->rect()), form.PbGraph->dc().image());
    EXPECT_FALSE(StatIsBusy());
}

/// The buttons of a window's title bar, or the menu bar's, which stand in for them while the window is maximised.
QImage ButtonsOf(DocumentForm& form)
{
    if (form.isMaximized())
        return MfWindow->menuBar()->cornerWidget(Qt::TopRightCorner)->grab().toImage();
    return form.grab(QRect(0, 0, form.width(), form.style()->pixelMetric(QStyle::PM_TitleBarHeight))).toImage();
}

/// How far the grey values spread: the sum of their squared distances from their mean.
double SpreadOf(const std::vector<int>& greys)
{
    // The list must not be empty, or this would divide by zero; the caller makes sure of that
    // first. The values 100 and 200 have the mean 150 and a spread of 5000, while 140 and 160 have
    // only 200.
    const double mean = std::accumulate(greys.begin(), greys.end(), 0.0) / static_cast<double>(greys.size());
    return std::transform_reduce(greys.begin(), greys.end(), 0.0, std::plus(),
                                 [mean](int grey) { return (grey - mean) * (grey - mean); });
}

/// Only the close box, the last of the buttons, has changed, and it has faded: the pixels that changed lie closer
/// together.
void ExpectOnlyTheCloseBoxGrey(const QImage& idle, const QImage& busy)
{
    ASSERT_EQ(idle.size(), busy.size());
    // The box is taken to begin one and a half heights from the right edge: in a strip of 400 by
    // 20 pixels that is x = 370. A changed pixel left of it counts as changed elsewhere.
    const int closeBox = idle.width() - idle.height() * 3 / 2;
    std::vector<int> before;
    std::vector<int> after;
    int changedElsewhere = 0;
    for (int y = 0; y < idle.height(); ++y) {
        for (int x = 0; x < idle.width(); ++x) {
            if (idle.pixel(x, y) == busy.pixel(x, y))
                continue;
            changedElsewhere += x < closeBox;
            before.push_back(qGray(idle.pixel(x, y)));
            after.push_back(qGray(busy.pixel(x, y)));
        }
    }
    EXPECT_EQ(changedElsewhere, 0);
    // Without a single changed pixel the box has not turned grey at all, and SpreadOf would have
    // no values to work on.
    ASSERT_FALSE(before.empty()) << "the close box is not grey";
    EXPECT_LT(SpreadOf(after), SpreadOf(before) / 2) << "the close box is not grey";
}

TEST_F(Windows, TheCloseBoxIsGreyWhileACommandRunsOrADialogIsOpenAlsoWhenMaximised)
{
    DocumentForm& form = *WinForm(SampleWaveform());
    for (const WindowState state : {WindowState::Normal, WindowState::Maximized}) {
        SCOPED_TRACE(state == WindowState::Normal ? "normal" : "maximised");
        WinSetState(state, ActiveWindow);
        // The picture for comparison is taken only after the change of state has been drawn, as
        // every later check is measured against it.
        QApplication::processEvents();
        const QImage idle = ButtonsOf(form);
        {
            SCOPED_TRACE("a command runs");
            const CommandScope command;
            MnUpdateAll();
            ExpectOnlyTheCloseBoxGrey(idle, ButtonsOf(form));
        }
        // The scope has ended, and after this update the buttons must look exactly as they did
        // before the command.
        MnUpdateAll();
        EXPECT_EQ(ButtonsOf(form), idle);

        // The handler is queued before the command because it has to look at the buttons while
        // WinCmdGrid has the dialog open.
        onNextDialog<FmGrid>([&](FmGrid& dialog) {
            SCOPED_TRACE("a dialog is open");
            ExpectOnlyTheCloseBoxGrey(idle, ButtonsOf(form));
            dialog.BtCancel->click();
        });
        WinCmdGrid();
        EXPECT_EQ(ButtonsOf(form), idle);
    }
}

TEST_F(Windows, ListsAreNewestFirstAndLeavePicturesOut)
{
    const int screen = SampleScreen();
    platform::Clock::advance(1s);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int picture = SamplePicture(image, folder / "small.bmp");
    platform::Clock::advance(1s);
    const int setup = SampleSetup();

    EXPECT_THAT(WinSelectList(WindowKind::All), ElementsAre(setup, picture, screen));
    // A picture is listed under All but not under Screen.
    EXPECT_THAT(WinSelectList(WindowKind::Screen), ElementsAre(screen));
    // The setup window was made last and is the active one, so no active window of the kind Screen
    // is found.
    EXPECT_THAT(WinSelectActive(WindowKind::Screen), IsEmpty());
}

TEST_F(Windows, ListsPutWindowsOfTheSameMomentInExchangeOrder)
{
    // Two windows made at the same moment and a third one later: the exchanges turn the first two round.
    const int first = SampleSetup();
    const int second = SampleSetup();
    WindowTable[second].Created = WindowTable[first].Created;
    platform::Clock::advance(1s);
    const int third = SampleSetup();
    // Bringing the newest to the front of first, second, third exchanges `third` with `first`,
    // which leaves `second` ahead of `first`. A stable sort would give third, first, second
    // instead.
    EXPECT_THAT(WinSelectList(WindowKind::Setup), ElementsAre(third, second, first));
}

}  // namespace
