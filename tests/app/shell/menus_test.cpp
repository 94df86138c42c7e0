/*
 * Checks which menus, buttons, hints and tooltips are on offer in a given state. A test sets the
 * state by opening sample windows, pretending a connection or starting a series, then calls
 * `MnUpdateAll` where the menus do not follow by themselves, and compares the enabled items. User
 * actions are sent as real mouse and key events, or by triggering the action. Popup menus are
 * handled through `onNextDialog`, which has to be set before the menu opens.
 */
#include "app/shell/menus.h"

#include "app/link/connection.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/services/status_bar.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/settings_file.h"
#include "app/shell/startup.h"
#include "app/shell/toolbar.h"
#include "app/shell/tooltips.h"
#include "app/windows/commands.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/frame.h"
#include "texts/menus.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWhatsThis>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Fixture with helpers that read the menus and the toolbar back as plain lists, so that a whole
// state is compared at once.
class Menus : public AppTest {
protected:
    /// The rules look only at the state, so no instrument needs to answer.
    static void pretendConnected(InstrumentType type)
    {
        MfMain->TmTips.stop();
        FirmwareVersion = 7.04;
        InsSetModel(type);
        ComState.Connected = true;
        // Has to come last, since it derives the menus from the model and the connection set
        // above.
        MnUpdateAll();
    }

    // Buttons are numbered from 1 to ToolCount, both included, and the result is in rising order.
    static std::vector<int> enabledButtons()
    {
        std::vector<int> numbers;
        for (int number = 1; number <= ToolCount; ++number) {
            if (MfMain->PbToolbar->Cm[number]->isEnabled())
                numbers.push_back(number);
        }
        return numbers;
    }

    static std::vector<MenuItem> enabledMenus()
    {
        // Holds the top-level menus in the order of the menu bar; the disabled ones are taken out.
        std::vector menus{MnFile, MnEdit, MnView, MnInstr, MnTools, MnOptions, MnWindow, MnHelp};
        std::erase_if(menus, [](MenuItem menu) { return !MnAction(menu).isEnabled(); });
        return menus;
    }

    // The name must exist in `menu`: the search gives null otherwise, and the result is
    // dereferenced.
    static QAction& item(QMenu& menu, const char* name) { return *menu.findChild<QAction*>(name); }

    /// The text of the tooltip after so many ticks on a button, or away from all with 0.
    static QString tipAfter(int ticks, int button)
    {
        // Moves the pointer to the middle of the button, then calls the timer's function by hand.
        // The result thus depends on the number of ticks and not on the speed of the machine.
        const QWidget* target = button == 0 ? static_cast<QWidget*>(MfMain->Client) : MfMain->PbToolbar->Cm[button];
        QCursor::setPos(target->mapToGlobal(target->rect().center()));
        QCoreApplication::processEvents();  // the enter and leave events of the move
        for (int tick = 0; tick < ticks; ++tick)
            TipTimer();
        // The tip window may not exist yet, which counts as no tip, just like a hidden one.
        const auto* tip = MfMain->findChild<QLabel*>("FmTip");
        return tip && tip->isVisible() ? tip->text() : "none";
    }
};

TEST_F(Menus, FollowTheActiveWindow)
{
    // Without a window there is nothing to edit and no option to set, so Edit, Tools and Options
    // are off.
    EXPECT_THAT(enabledMenus(), ElementsAre(MnFile, MnView, MnInstr, MnWindow, MnHelp));
    EXPECT_THAT(enabledButtons(), ElementsAre(1, 2));
    EXPECT_FALSE(MnAction(MnFileSaveAs).isEnabled());

    SampleScreen();
    MnUpdateAll();
    // A screen picture turns on Edit and Options, but Tools stays off until there is a waveform.
    EXPECT_THAT(enabledMenus(), ElementsAre(MnFile, MnEdit, MnView, MnInstr, MnOptions, MnWindow, MnHelp));
    EXPECT_THAT(enabledButtons(), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(MnAction(MnEditCopyData).isEnabled());
    EXPECT_EQ(MnItemText(MnAction(MnOptionsTitle)), Text::MenuTitle);

    const int window = SampleWaveform();
    MnUpdateAll();
    for (const MenuItem on : {MnTools, MnToolsSpectrum, MnEditCopyData, MnEditDelWv, MnViewZoomIn, MnOptionsScale})
        EXPECT_TRUE(MnAction(on).isEnabled()) << on;
    for (const MenuItem off : {MnEditCopyWv, MnViewZoomOut, MnViewRatio, MnViewReplay, MnWindowArrangeIcons})
        EXPECT_FALSE(MnAction(off).isEnabled()) << off;
    EXPECT_EQ(MnItemText(MnAction(MnOptionsTitle)), Text::MenuTitles);

    // Minimised by its title bar, the window offers to arrange the icons at once.
    WinForm(window)->showMinimized();
    // No `MnUpdateAll` comes before this: the change of the window's own state must update the
    // menu.
    EXPECT_TRUE(MnAction(MnWindowArrangeIcons).isEnabled());
    WinForm(window)->showNormal();
    EXPECT_FALSE(MnAction(MnWindowArrangeIcons).isEnabled());

    const bool cursors = WinCursorsShown(window);
    // The command switches the cursors of the window and its tick together, whichever way they
    // stood before.
    MnAction(MnViewCursors).trigger();
    EXPECT_NE(WinCursorsShown(window), cursors);
    EXPECT_NE(MnAction(MnViewCursors).isChecked(), cursors);
}

TEST_F(Menus, FollowTheConnectedModel)
{
    // The lists differ only in three buttons: 17 is missing for the first model, while 11 and 12
    // belong to the third and the fourth.
    const std::pair<InstrumentType, std::vector<int>> models[] = {
        {InstrumentType::Brask311, {1, 2, 7, 8, 9, 10, 13, 15, 18}},
        {InstrumentType::Brask557C, {1, 2, 7, 8, 9, 10, 13, 15, 17, 18}},
        {InstrumentType::Brask540_329, {1, 2, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18}},
        {InstrumentType::Brask540_319, {1, 2, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18}},
        {InstrumentType::Brask540_317, {1, 2, 7, 8, 9, 10, 13, 15, 17, 18}},
    };
    for (const auto& [type, buttons] : models) {
        pretendConnected(type);
        EXPECT_THAT(enabledButtons(), ElementsAreArray(buttons)) << static_cast<int>(type);
    }
    EXPECT_TRUE(MfMain->PbStatusBar->ImConnect->isVisible());
    EXPECT_EQ(MnItemText(MnAction(MnInstrConnect)), Text::MenuDisconnect);

    // The hints name the model connected now; a click on the icon opens the connection dialog.
    pretendConnected(InstrumentType::Brask557C);
    for (const auto& [target, hint] : {
             std::pair<QWidget*, const char*>{MfMain->PbStatusBar->ImConnect,
                                              " The BRASK557C is connected. Click to change or end the connection."},
             {MfMain->PbToolbar->Cm[ToolConnect], " Disconnect the BRASK557C, or change the connection."},
         }) {
        QTest::mouseMove(MfMain->windowHandle(), target->mapTo(MfMain, target->rect().center()));
        EXPECT_EQ(StatText(), hint);
    }

    // Ending the connection must bring back the icon and both menu texts, not just disable the
    // commands.
    ComState.Connected = false;
    MnUpdateAll();
    EXPECT_TRUE(MfMain->PbStatusBar->ImNoConnect->isVisible());
    EXPECT_EQ(MnItemText(MnAction(MnInstrConnect)), Text::MenuConnect);
    EXPECT_EQ(MnItemText(MnAction(MnInstrDispSc)), Text::MenuReadScreens);
}

TEST_F(Menus, DuringASeriesOnlyStoppingWorks)
{
    SampleWaveform();
    QApplication::clipboard()->setText("untouched");
    // Keeps the program busy to the end of the test, as it would be during a series.
    const CommandScope command;
    MnSetStopState(StopState::Stoppable);
    EXPECT_THAT(enabledButtons(), ElementsAre(ToolStop));
    EXPECT_THAT(enabledMenus(), testing::IsEmpty());

    // With the menus off, their shortcuts must be dead too. The checks below would notice an
    // opened or closed window, or a changed clipboard.
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_C, Qt::Key_G, Qt::Key_F4})
        QTest::keyClick(MfMain->focusWidget(), key, Qt::ControlModifier);
    QTest::mouseClick(MfMain->PbStatusBar->ImNoConnect, Qt::LeftButton);
    QTest::mouseClick(MfMain->PbStatusBar, Qt::RightButton);
    // Closing is refused before the settings are written, which the missing settings file
    // confirms.
    EXPECT_FALSE(MfMain->close());
    EXPECT_FALSE(StatIsReady());
    EXPECT_EQ(WinCount(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
    EXPECT_FALSE(std::filesystem::exists(IniFileName()));

    // Escape does the work of the Stop button. The request is only noted, and the button goes off
    // so that it cannot be made twice.
    QTest::keyClick(MfMain->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(MnStopState(), StopState::Requested);
    EXPECT_THAT(enabledButtons(), testing::IsEmpty());
}

TEST_F(Menus, ShortcutsWinOverTextBoxesAndAreDeadUnderADisabledMenu)
{
    const int window = SampleWaveform();
    MnUpdateAll();
    // A text box has its own use for Ctrl+U and similar keys. Placed in the window with the focus
    // on it, it shows that the menu gets them first.
    auto* box = new QLineEdit("text", WinForm(window)->Client);
    box->show();
    box->setFocus();
    const bool cursors = WinCursorsShown(window);
    QTest::keyClick(box, Qt::Key_U, Qt::ControlModifier);
    EXPECT_NE(WinCursorsShown(window), cursors);
    EXPECT_EQ(box->text(), "text");
    // Ctrl+W leads to no closing here, unlike Ctrl+F4 below.
    QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(WinCount(), 1);

    // An unsaved window would ask a question before closing.
    WinSetModified(false, window);
    QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(WinCount(), 0);
    // The item itself is still enabled and only its menu is off. Without this premise the key
    // press below would prove nothing about disabled menus.
    ASSERT_TRUE(MnAction(MnOptionsTitle).isEnabled());
    QTest::keyClick(MfMain, Qt::Key_T, Qt::ControlModifier);

    QTest::keyClick(MfMain, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
}

TEST_F(Menus, CancellingTheCloseStillWritesTheSettings)
{
    WinSetModified(true, SampleWaveform());
    // Answers the question about the unsaved window. Cancel keeps the program open, but the
    // settings are already written by then, and no command is left running.
    answerNext(Answer::Cancel);
    EXPECT_FALSE(PrjQueryClose(CloseRequest::ByUser));
    EXPECT_TRUE(std::filesystem::exists(IniFileName()));
    EXPECT_TRUE(PrjIsIdle());
}

TEST_F(Menus, AServerAsksWhetherToCloseButNeverToSave)
{
    WinSetModified(true, SampleWaveform());
    StartMode = RunMode::Server;
    MfMain->showMinimized();
    // Only one answer is prepared and only one question is recorded: the user's close asks, the
    // one by the other program does not. Neither mentions the unsaved waveform.
    answerNext(Answer::No);
    EXPECT_FALSE(PrjQueryClose(CloseRequest::ByUser));
    EXPECT_TRUE(PrjQueryClose(CloseRequest::ByOtherProgram));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskCloseServer));
}

TEST_F(Menus, RightClicksOfferWhatSuitsThePlace)
{
    onNextDialog<QMenu>([](QMenu& menu) { item(menu, "TbMnHide").trigger(); });
    // Clicks near the right end of the toolbar, 20 pixels from the window's edge.
    QTest::mouseClick(MfMain->PbToolbar, Qt::RightButton, {}, QPoint(MfMain->width() - 20, 10));
    EXPECT_FALSE(MfMain->PbToolbar->isVisible());
    EXPECT_FALSE(MnAction(MnViewToolbar).isChecked());

    onNextDialog<QMenu>([](QMenu& menu) {
        EXPECT_FALSE(item(menu, "ClMnInstrDispWv").isEnabled());
        EXPECT_TRUE(item(menu, "ClMnViewStatusbar").isChecked());
        // The toolbar was hidden by the first menu; this one, from the empty client area, brings
        // it back.
        item(menu, "ClMnViewToolbar").trigger();
    });
    QTest::mouseClick(MfMain->Client->viewport(), Qt::RightButton);
    EXPECT_TRUE(MfMain->PbToolbar->isVisible());
    QTest::mouseClick(MfMain->PbStatusBar->ImNoConnect, Qt::RightButton);

    const int window = SampleWaveform();
    const bool table = WinViewDb(window);
    // The state is read before the menu opens, so the test holds whichever way the default stands.
    onNextDialog<QMenu>([table](QMenu& menu) {
        EXPECT_FALSE(item(menu, "WvMnViewZoomOut").isEnabled());
        EXPECT_EQ(item(menu, "WvMnViewDatablock").isChecked(), table);
        item(menu, "WvMnViewDatablock").trigger();
    });
    MnPopupWave(window);
    EXPECT_NE(WinViewDb(window), table);
}

TEST_F(Menus, TheWindowMenuListsTheWindows)
{
    const int first = SampleWaveform();
    SampleScreen();
    MnUpdateAll();
    QMenu& windows = *MnAction(MnWindow).menu();
    for (int showing = 0; showing < 2; ++showing) {
        onNextDialog<QMenu>([showing](QMenu& menu) {
            // The window entries begin two places after Close All, as one more entry stands
            // between.
            const auto entries = menu.actions().sliced(menu.actions().indexOf(&MnAction(MnWindowCloseAll)) + 2);
            ASSERT_EQ(entries.size(), 2);
            // In the first round the newer window, entry 1, is active; choosing entry 0 makes the
            // older one active, so the second round finds the tick at 0. The order of the entries
            // does not change with the active window.
            EXPECT_TRUE(entries[1 - showing]->isChecked());
            entries[0]->trigger();
        });
        windows.exec();
        EXPECT_EQ(WinActiveGet(), first);
    }

    // The tick follows the setting also when the command comes by another way than the menu item.
    for (const bool on : {true, false}) {
        WinCmdAutoTile();
        EXPECT_EQ(ViewPrefs.AutoTile, on);
        EXPECT_EQ(MnAction(MnWindowAutotile).isChecked(), on);
    }
}

TEST_F(Menus, TooltipsComeAfterHalfASecondAndThenAtOnce)
{
    // Nine ticks are not enough, and the tenth shows the tip. After that, another button shows its
    // tip on the first tick.
    EXPECT_EQ(tipAfter(9, ToolOpen), "none");
    EXPECT_EQ(tipAfter(1, ToolOpen), "Open");
    EXPECT_EQ(tipAfter(1, ToolSave), "Save As (not available now)");
    MnToolEnable(ToolSave, true);
    EXPECT_EQ(tipAfter(1, ToolSave), "Save As");
    // The pointer is away for nine ticks: the tip is gone, but the next button still answers at
    // once.
    EXPECT_EQ(tipAfter(9, 0), "none");
    EXPECT_EQ(tipAfter(1, ToolConnect), "Connect");
    // After ten ticks away the full waiting time applies again, so nine ticks on a button show
    // nothing.
    EXPECT_EQ(tipAfter(10, 0), "none");
    EXPECT_EQ(tipAfter(9, ToolConnect), "none");
}

TEST_F(Menus, ButtonsShowTheirHintAlsoWhenOff)
{
    for (const Tool button : {ToolSave, ToolStop}) {
        const QWidget* target = MfMain->PbToolbar->Cm[button];
        // Qt gives no mouse events to a disabled widget, so the move is sent to the main window at
        // the place of the button, and the hint must be found from there.
        QTest::mouseMove(MfMain->windowHandle(), target->mapTo(MfMain, target->rect().center()));
        EXPECT_EQ(StatText(), " Save windows to a file.");
    }
}

}  // namespace
