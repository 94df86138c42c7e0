/*
 * Builds the pop-up menus from short tables of entries and runs the command that is chosen. An
 * entry borrows picture, caption and command from an item of the menu bar and overrides what
 * differs. A document window is first brought to the front, then its state is read into the table,
 * and ShowPopup shows the menu and waits for it to close. The command goes through MnRunCommand,
 * as for the menu bar, after which the window may no longer exist.
 */
#include "app/shell/popups.h"

#include "app/link/connection.h"
#include "app/link/models.h"
#include "app/services/project.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_rules.h"
#include "app/shell/menus.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/stepping.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "texts/menus.h"

#include <QCursor>
#include <QMenu>

#include <initializer_list>
#include <optional>

namespace {

/// An item of a pop-up. It looks like an item of the menu bar and runs that item's command, unless told otherwise.
struct Entry {
    const char* name;
    MenuItem like;
    bool enabled = true;
    // Empty for an item that takes no tick; false for one that takes a tick but has none now.
    std::optional<bool> ticked;
    std::optional<TextId> text;
    // When empty, the command of the item in like runs.
    std::optional<MenuItem> command;
};

using Group = std::initializer_list<Entry>;

Entry Ticked(const char* name, MenuItem like, bool ticked, bool enabled = true)
{
    return {.name = name, .like = like, .enabled = enabled, .ticked = ticked};
}

Entry Captioned(const char* name, MenuItem like, TextId text, bool enabled = true)
{
    return {.name = name, .like = like, .enabled = enabled, .text = text};
}

/// A window's pop-up prints by way of the preview.
Entry Print(const char* name)
{
    return {.name = name, .like = MnFilePrint, .command = MnFilePrintPreview};
}

void ShowPopup(std::initializer_list<Group> groups)
{
    // Since nothing opens while the program is busy, the conditions in the tables need no idle
    // term of their own.
    if (!PrjIsIdle())
        return;

    // The choice is only noted while the menu is open and carried out once exec has returned. A
    // command that opens a dialog or closes the window thus does not run inside the menu's own
    // event loop. It stays empty when the menu is dismissed.
    std::optional<MenuItem> chosen;
    QMenu menu(MfMain);
    MnSetHelpIds(menu);
    for (const Group& group : groups) {
        // Separators go between groups: the first group finds the menu empty and gets none above
        // it.
        if (!menu.isEmpty())
            menu.addSeparator();
        for (const Entry& entry : group) {
            // Picture and caption are taken over as the bar's item has them at this moment. Its
            // enabled state and tick are not; those come from the entry.
            const QAction& model = MnAction(entry.like);
            QAction* action = menu.addAction(model.icon(), QString());
            action->setObjectName(entry.name);
            MnItemCaption(*action, entry.text.value_or(MnItemText(model)));
            action->setCheckable(entry.ticked.has_value());
            action->setChecked(entry.ticked.value_or(false));
            action->setEnabled(entry.enabled);
            // Choosing a tickable item flips the tick of this action alone, which is gone with the
            // menu; the setting itself changes through the command. The entries belong to the
            // caller's argument and outlast exec, so the lambda may refer to them.
            QObject::connect(action, &QAction::triggered, &menu, [&] { chosen = entry.command.value_or(entry.like); });
        }
    }
    menu.exec(QCursor::pos());
    if (chosen)
        MnRunCommand(*chosen);
}

/// False when the window is gone, which it may be after the events that this lets run.
bool BringForward(int window)
{
    // MnRunCommand is given no window, so the window under the pointer has to be in front before a
    // command is chosen for it. The callers read its state only afterwards, and only if it is
    // still in use.
    WinBringToFront(window);
    return WinInUse(window);
}

}  // namespace

void MnPopupClient()
{
    const bool connected = InsIsConnected();
    const bool waveModel = MnWaveModelConnected();
    // The instrument's state is read afresh here, with the same conditions that the rules apply to
    // the Instrument menu.
    ShowPopup({
        {{"ClMnFileOpen", MnFileOpen}},
        {Ticked("ClMnViewToolbar", MnViewToolbar, ViewPrefs.Toolbar),
         Ticked("ClMnViewStatusbar", MnViewStatusbar, ViewPrefs.Statusbar)},
        {{"ClMnInstrDispSc", MnInstrDispSc, connected},
         {"ClMnInstrDispWv", MnInstrDispWv, waveModel},
         {"ClMnInstrDispRp", MnInstrDispReplay, waveModel && ModelCaps.ReplayAvailable},
         {"ClMnInstrDispMt", MnInstrDispMt, waveModel},
         {"ClMnInstrDispSu", MnInstrDispSu, waveModel}},
        {{"ClMnInstrControl", MnInstrControl, waveModel},
         Captioned("ClMnInstrConnect", MnInstrConnect, MnConnectText(connected))},
    });
}

void MnPopupToolbar()
{
    // The same item as in the client area's pop-up, but with a caption that says what it will do
    // instead of a tick.
    ShowPopup({{Captioned("TbMnHide", MnViewToolbar, Text::MenuHideToolbar)}});
}

void MnPopupStatusBar()
{
    ShowPopup({{Captioned("SbMnHide", MnViewStatusbar, Text::MenuHideStatusBar)}});
}

void MnPopupScreen(int window)
{
    if (!BringForward(window))
        return;
    // The default-size entry takes the state that the rules last gave the bar's item; the entries
    // for ratio, replay and colour ask this window directly.
    ShowPopup({
        {Print("ScMnFilePrint")},
        {{"ScMnEditCopyGraphics", MnEditCopyGraphics}},
        {{"ScMnWindowDefSize", MnWindowDefSize, MnAction(MnWindowDefSize).isEnabled()}},
        {Ticked("ScMnViewRatio", MnViewRatio, WinRatio43Get(window), WinRatioAvail(window)),
         Ticked("ScMnViewDescription", MnViewDescription, WinDescrVisible(window)),
         {"ScMnViewReplay", MnViewReplay, WinIsMultiCurve(window)}},
        {{"ScMnOptionsColor", MnOptionsColor, WinCanColor(window)},
         Captioned("ScMnOptionsTitle", MnOptionsTitle, MnTitleText(window))},
    });
}

void MnPopupSpectrum(int window)
{
    if (!BringForward(window))
        return;
    ShowPopup({
        {Print("SpMnFilePrint")},
        {{"SpMnEditCopyGraphics", MnEditCopyGraphics}, {"SpMnEditCopyData", MnEditCopyData, !WinIsEmpty(window)}},
        {Ticked("SpMnViewCursors", MnViewCursors, WinCursorsShown(window)),
         Ticked("SpMnViewDatablock", MnViewDatablock, WinViewDb(window)),
         Ticked("SpMnViewDescription", MnViewDescription, WinDescrVisible(window)),
         {"SpMnViewGrid", MnViewGrid}},
        {{"SpMnViewZoomIn", MnViewZoomIn, WinCanZoomIn(window)},
         {"SpMnViewZoomOut", MnViewZoomOut, WinCanZoomOut(window)}},
        {{"SpMnOptionsColor", MnOptionsColor},
         Captioned("SpMnOptionsTitle", MnOptionsTitle, MnTitleText(window)),
         {"SpMnOptionsScale", MnOptionsScale}},
    });
}

void MnPopupSetup(int window)
{
    if (!BringForward(window))
        return;
    // Sending needs a connected instrument whose model has at least one setup: with a SetupCount
    // of 0 the entry is shown but disabled.
    ShowPopup({
        {Print("SuMnFilePrint")},
        {{"SuMnEditCopyGraphics", MnEditCopyGraphics}},
        {Ticked("SuMnViewDatablock", MnViewDatablock, WinViewDb(window)),
         Ticked("SuMnViewDescription", MnViewDescription, WinDescrVisible(window))},
        {{"SuMnInstrSendSu", MnInstrSendSu, InsIsConnected() && ModelCaps.SetupCount > 0}},
        {{"SuMnOptionsColor", MnOptionsColor}, Captioned("SuMnOptionsTitle", MnOptionsTitle, MnTitleText(window))},
    });
}

void MnPopupWave(int window)
{
    if (!BringForward(window))
        return;
    // One answer serves three entries: copying the data, making a spectrum and editing the titles
    // are disabled together for an empty window. Cursors, grid and scale stay available.
    const bool hasTraces = !WvWinIsEmpty(window);
    ShowPopup({
        {Print("WvMnFilePrint")},
        {{"WvMnEditCopyGraphics", MnEditCopyGraphics}, {"WvMnEditCopyData", MnEditCopyData, hasTraces}},
        {Ticked("WvMnViewCursors", MnViewCursors, WinCursorsShown(window)),
         Ticked("WvMnViewDatablock", MnViewDatablock, WinViewDb(window)),
         Ticked("WvMnViewDescription", MnViewDescription, WinDescrVisible(window)),
         {"WvMnViewGrid", MnViewGrid},
         Ticked("WvMnViewSingleCurve", MnViewSingleCurve, WvSingleCurveView(window), WinIsNormalWave(window)),
         {"WvMnViewRp", MnViewReplay, WinIsMultiCurve(window)}},
        {{"WvMnViewZoomIn", MnViewZoomIn, WinCanZoomIn(window)},
         {"WvMnViewZoomOut", MnViewZoomOut, WinCanZoomOut(window)}},
        {{"WvMnToolsSpectrum", MnToolsSpectrum, hasTraces}},
        {{"WvMnOptionsColor", MnOptionsColor},
         Captioned("WvMnOptionsTitle", MnOptionsTitle, MnTitleText(window), hasTraces),
         {"WvMnOptionsScale", MnOptionsScale}},
    });
}

void MnPopupDocument(int window)
{
    switch (WinKind(window)) {
    case WindowKind::Waveform:
        MnPopupWave(window);
        break;
    case WindowKind::Spectrum:
        MnPopupSpectrum(window);
        break;
    case WindowKind::Screen:
        MnPopupScreen(window);
        break;
    case WindowKind::Setup:
        MnPopupSetup(window);
        break;
    // For a window of another kind no menu opens and the window is not brought forward.
    default:
        break;
    }
}
