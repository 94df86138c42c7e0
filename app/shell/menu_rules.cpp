/*
 * Works out which menu items and toolbar buttons are enabled, and which ticks and captions they
 * carry. MnUpdateRules takes one snapshot of the program's state, a Situation, and passes it to an
 * updater for each group of menus, so that menus and toolbar agree within a pass. A menu's title
 * is set before its items, and the items are skipped when the menu itself is disabled.
 * MenuBusyLatch keeps a busy program from working out the same result again and again.
 */
#include "app/shell/menu_rules.h"

#include "app/link/connection.h"
#include "app/link/models.h"
#include "app/services/project.h"
#include "app/services/status_bar.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menus.h"
#include "app/shell/toolbar.h"
#include "app/waveforms/reference.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/trace_editing.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/closing.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/stepping.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "texts/menus.h"

#include <QAction>

#include <initializer_list>

namespace {

/// The menus were last worked out while the program was not idle.
bool MenuBusyLatch = false;

/// Every term is false, or empty, unless the program is idle.
struct Situation {
    explicit Situation(bool isIdle) : idle(isIdle) {}

    // Has to stay the first member: members are initialised in the order of declaration, and each
    // term below builds on ones above it.
    bool idle;
    bool connected = idle && InsIsConnected();
    bool waveModel = idle && MnWaveModelConnected();
    bool replay = waveModel && ModelCaps.ReplayAvailable;
    // 0 stands for no window, so to the rules a busy program looks like one without windows.
    int window = idle ? WinActiveGet() : 0;
    bool hasWindow = window >= 1;
    WindowKind kind = WinKind(window);
    bool waveform = kind == WindowKind::Waveform;
    bool hasTraces = waveform && !WvWinIsEmpty(window);
    bool canSendWaveform = waveModel && hasWindow && WvCanSend();
    bool canSendSetup = waveModel && WinCount(WindowKind::Setup) > 0;
};

bool HasScreenChoice()
{
    // Does not ask whether an instrument is connected, so the callers test that first. One screen
    // without replay is no choice; two screens, or one with replay, are.
    return ModelCaps.ScreenCount > 1 || ModelCaps.ReplayAvailable;
}

bool HasSeveralTraces(int window)
{
    return WinKind(window) == WindowKind::Waveform && WvTraceCount(window) > 1;
}

/// Returns `enabled`. The items of a disabled menu are left as they are.
bool Enable(std::initializer_list<MenuItem> items, bool enabled)
{
    for (const MenuItem item : items)
        MnAction(item).setEnabled(enabled);
    // Handing the condition back lets a caller enable a menu and decide in the same test whether
    // to go on to its items.
    return enabled;
}

void Enable(std::initializer_list<Tool> buttons, bool enabled)
{
    for (const Tool button : buttons)
        MnToolEnable(button, enabled);
}

void UpdateToolbar(const Situation& now)
{
    Enable({ToolConnect, ToolOpen}, now.idle);
    Enable({ToolSave, ToolPrint, ToolPreview, ToolCopy}, now.hasWindow);
    Enable({ToolScreen}, now.connected);
    Enable({ToolScreens}, now.connected && HasScreenChoice());
    Enable({ToolInputA, ToolInputB, ToolWaveforms, ToolSetups, ToolMeter}, now.waveModel);
    Enable({ToolInputC, ToolInputD}, now.connected && InsHasFourInputs(ConnectedType));
    Enable({ToolSendWaveform}, now.canSendWaveform);
    Enable({ToolSendSetup}, now.canSendSetup);
    Enable({ToolReplay}, now.replay);
    Enable({ToolZoomIn}, WinCanZoomIn(now.window));
    Enable({ToolZoomOut}, WinCanZoomOut(now.window));
    Enable({ToolStepBack}, WinCanStep(now.window, true));
    Enable({ToolStepForward}, WinCanStep(now.window, false));
}

void UpdateFileAndEdit(const Situation& now)
{
    if (Enable({MnFile}, now.idle))
        Enable({MnFileClose, MnFileSaveAs, MnFilePrintPreview, MnFilePrint}, now.hasWindow);
    if (!Enable({MnEdit}, now.hasWindow))
        return;
    Enable({MnEditCopyData}, WinIsGraphKind(now.window) && !WinIsEmpty(now.window));
    Enable({MnEditCopyWv}, now.hasTraces && WvOtherWindowExists(now.window));
    Enable({MnEditDelWv}, now.hasTraces);
}

void UpdateView(const Situation& now)
{
    if (!Enable({MnView}, now.idle))
        return;
    Enable({MnViewCursors, MnViewGrid}, WinIsGraphKind(now.window));
    Enable({MnViewDatablock}, WinHasDataTable(now.window));
    Enable({MnViewDescription}, now.hasWindow);
    Enable({MnViewActiveWv, MnViewAllYscales}, HasSeveralTraces(now.window));
    Enable({MnViewSingleCurve}, WinIsNormalWave(now.window));
    Enable({MnViewRatio}, WinRatioAvail(now.window));
    Enable({MnViewReplay}, WinIsMultiCurve(now.window));
    Enable({MnViewZoomIn}, WinCanZoomIn(now.window));
    Enable({MnViewZoomOut}, WinCanZoomOut(now.window));
    Enable({MnViewZoomReset}, WinCanZoomReset(now.window));
    // This tick is set here and not in MnViewChecks, so calling that function alone leaves it as
    // it was.
    MnAction(MnViewRatio).setChecked(WinRatio43Get(now.window));
}

void UpdateInstrument(const Situation& now)
{
    if (!Enable({MnInstr}, now.idle))
        return;
    Enable({MnInstrDispSc, MnInstrTransferMode}, now.connected);
    Enable({MnInstrDispWv, MnInstrDispMt, MnInstrDispSu, MnInstrControl}, now.waveModel);
    Enable({MnInstrDispReplay}, now.replay);
    Enable({MnInstrSendWvs}, now.canSendWaveform);
    Enable({MnInstrSendSu}, now.canSendSetup);
    if (now.connected)
        MnItemCaption(MnAction(MnInstrDispSc), MnReadScreenText());
    // The snapshot's connected is also false while the program is busy, but that case has returned
    // above. The caption therefore does not change to the one for connecting while a connected
    // instrument is at work.
    MnItemCaption(MnAction(MnInstrConnect), MnConnectText(now.connected));
}

void UpdateToolsAndOptions(const Situation& now)
{
    if (Enable({MnTools}, now.waveform))
        Enable({MnToolsSpectrum}, now.hasTraces);
    if (!Enable({MnOptions}, now.hasWindow))
        return;
    Enable({MnOptionsDescription}, !WinDescrVisible(now.window));
    Enable({MnOptionsColor}, WinCanColor(now.window));
    // A waveform window needs traces before it can be titled; a window of another kind does not.
    Enable({MnOptionsTitle}, !now.waveform || now.hasTraces);
    Enable({MnOptionsScale}, WinCanScale(now.window));
    MnItemCaption(MnAction(MnOptionsTitle), MnTitleText(now.window));
}

void UpdateWindowAndHelp(const Situation& now)
{
    if (!Enable({MnWindow, MnHelp}, now.idle))
        return;
    Enable({MnWindowCascade, MnWindowTileHoriz, MnWindowTileVert}, now.hasWindow && WinAnyNotMinimized());
    Enable({MnWindowArrangeIcons}, now.hasWindow && WinAnyMinimized());
    Enable({MnWindowDefSize}, now.hasWindow && !WinIsDefaultSize(now.window));
    Enable({MnWindowClose, MnWindowCloseAll}, now.hasWindow);
}

}  // namespace

bool MnWaveModelConnected()
{
    return InsIsConnected() && InsIsKnown(ConnectedType);
}

TextId MnReadScreenText()
{
    return HasScreenChoice() ? Text::MenuReadScreens : Text::MenuReadScreen;
}

TextId MnConnectText(bool connected)
{
    return connected ? Text::MenuDisconnect : Text::MenuConnect;
}

TextId MnTitleText(int window)
{
    return WinIsGraphKind(window) ? Text::MenuTitles : Text::MenuTitle;
}

void MnUpdateRules()
{
    const bool idle = StartupDone && PrjIsIdle();
    // The first busy pass finds the latch false, disables what has to be disabled and sets the
    // latch; further busy passes return here. The next idle pass clears it, so a later busy spell
    // is worked out once more. Until StartupDone is set, no pass is skipped.
    if (StartupDone && !idle && MenuBusyLatch)
        return;
    MenuBusyLatch = !idle;

    const Situation now(idle);
    UpdateToolbar(now);
    UpdateFileAndEdit(now);
    UpdateView(now);
    UpdateInstrument(now);
    UpdateToolsAndOptions(now);
    UpdateWindowAndHelp(now);
    // Comes after UpdateView, because the ticks are left alone while the View menu is disabled.
    MnViewChecks();
    MnAutotileCheck();
    // Asks the connection itself: the snapshot would report no connection whenever the program is
    // busy.
    MfMain->PbStatusBar->showConnected(InsIsConnected());
    WinSysMenuClose(0, idle);
}

void MnViewChecks()
{
    if (!MnAction(MnView).isEnabled())
        return;
    const int window = WinActiveGet();
    MnAction(MnViewCursors).setChecked(WinCursorsShown(window));
    MnAction(MnViewDatablock).setChecked(WinViewDb(window));
    MnAction(MnViewDescription).setChecked(WinDescrVisible(window));
    // The kind is tested first, so that the single-curve state is asked of waveform windows only.
    MnAction(MnViewSingleCurve).setChecked(WinKind(window) == WindowKind::Waveform && WvSingleCurveView(window));
    MnAction(MnViewAllYscales).setChecked(HasSeveralTraces(window) && WavScaleAllY(window));
}

void MnStopButton(StopState state)
{
    // UpdateToolbar leaves this button out, so it follows the stop state even during busy passes
    // that the latch skips.
    MnToolEnable(ToolStop, state == StopState::Stoppable);
}
