/*
 * One table describes the menu bar, and the rest works from it: `MnBuild` makes an action for each
 * row, `MnSetCaptions` gives the actions their texts, and `MnShortcutAction` finds one by its
 * keys. A row's place equals its `MenuItem` value, which is also the index into `Actions`.
 * `MnBuild` must run first, because `Actions` holds null pointers until then. A chosen item goes
 * from its `triggered` signal to `MnRunCommand`, which runs the row's command only while the
 * program is idle. The list of open windows is not in the table and is made anew whenever its menu
 * is about to show.
 */
#include "app/shell/menu_bar.h"

#include "app/files/clipboard_text.h"
#include "app/files/open.h"
#include "app/files/save.h"
#include "app/link/connection.h"
#include "app/link/operations/series.h"
#include "app/link/operations/settings.h"
#include "app/printing/printing.h"
#include "app/remote/remote.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_reading.h"
#include "app/screens/setup/setup_sending.h"
#include "app/services/forms.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "app/shell/about.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_commands.h"
#include "app/transfers/replay.h"
#include "app/transfers/selection_commands.h"
#include "app/transfers/series_command.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/reference.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/trace_editing.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/commands.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/window_table.h"
#include "texts/menus.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <ranges>

namespace {

// Bits that can be combined: the toolbar's item has both, which makes 3.
enum ItemFlag { Plain = 0, NewGroup = 1, Ticked = 2 };

// A row without a command starts a menu, and the rows after it belong to that menu up to the next
// such row. The first row must therefore be a title, or `MnBuild` would have no menu to add to.
struct ItemDefinition {
    MenuItem item;
    TextId text;
    void (*command)() = nullptr;  ///< none for the title of a menu
    int flags = Plain;
    const char* picture = nullptr;
    // `Qt::Key_unknown` stands for no shortcut.
    QKeyCombination shortcut = Qt::Key_unknown;
};

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

// In the order of `MenuItem`.
constexpr ItemDefinition Definitions[] = {
    {MnFile, Text::MenuFile},
    {MnFileOpen, Text::MenuOpen, FileCmdOpen, Plain, "open", Ctrl | Qt::Key_O},
    {MnFileClose, Text::MenuClose, FileCmdClose},
    {MnFileSaveAs, Text::MenuSaveAs, FileCmdSaveAs, Plain, "save", Ctrl | Qt::Key_S},
    {MnFilePageSetup, Text::MenuPageSetup, [] { PgsDialog(); }, NewGroup},
    {MnFilePrintSetup, Text::MenuPrintSetup, PrtPrinterSetup},
    {MnFilePrintPreview, Text::MenuPrintPreview, PrvOpen, Plain, "preview"},
    {MnFilePrint, Text::MenuPrint, [] { PrtPrint(PrintMode::Chosen); }, Plain, "print", Ctrl | Qt::Key_P},
    {MnFileExit, Text::MenuExit, [] { MfMain->close(); }, NewGroup},

    {MnEdit, Text::MenuEdit},
    {MnEditCopyGraphics, Text::MenuCopyGraphics, WinCmdCopy, Plain, "copy", Ctrl | Qt::Key_G},
    {MnEditCopyData, Text::MenuCopyData, [] { ClipCopyWindow(WinActiveGet()); }},
    {MnEditCopyWv, Text::MenuCopyWaveform, WvCmdCopyTraceTo, NewGroup},
    {MnEditDelWv, Text::MenuDeleteWaveform, [] { WvCmdDeleteTrace(false); }},

    {MnView, Text::MenuView},
    {MnViewCursors, Text::MenuCursors, WinCmdCursors, Ticked, nullptr, Ctrl | Qt::Key_U},
    {MnViewDatablock, Text::MenuDataTable, WinCmdViewDb, Ticked, nullptr, Ctrl | Qt::Key_B},
    {MnViewDescription, Text::MenuDescription, WinCmdDescrToggle, Ticked, nullptr, Ctrl | Qt::Key_D},
    {MnViewGrid, Text::MenuGrid, WinCmdGrid},
    {MnViewActiveWv, Text::MenuActiveWaveform, WvActDialog},
    {MnViewSingleCurve, Text::MenuSingleCurve, WvCmdSingleCurve, Ticked},
    {MnViewAllYscales, Text::MenuAllYScales, WavScaleCmdAllY, Ticked},
    {MnViewRatio, Text::MenuRatio, ScMenuRatio, Ticked},
    {MnViewReplay, Text::MenuViewReplay, SeqOpenViewer},
    {MnViewZoomIn, Text::MenuZoomIn, WinCmdZoomIn, NewGroup, "zoom_in", Ctrl | Qt::Key_Z},
    {MnViewZoomOut, Text::MenuZoomOut, WinCmdZoomOut, Plain, "zoom_out"},
    {MnViewZoomReset, Text::MenuZoomReset, WinCmdZoomReset, Plain, nullptr, Ctrl | Qt::Key_R},
    {MnViewToolbar, Text::MenuToolbar, MnToggleToolbar, NewGroup | Ticked},
    {MnViewStatusbar, Text::MenuStatusBar, MnToggleStatusBar, Ticked},

    {MnInstr, Text::MenuInstrument},
    {MnInstrDispSc, Text::MenuReadScreen, [] { ScMenuRead(0); }, Plain, "screens", Ctrl | Qt::Key_I},
    {MnInstrDispWv, Text::MenuReadWaveforms, [] { WvCmdAcquire(false); }, Plain, "waveforms", Ctrl | Qt::Key_W},
    {MnInstrDispReplay, Text::MenuReadReplay, SeqMenuRead, Plain, "replay", Ctrl | Qt::Key_Y},
    {MnInstrDispMt, Text::MenuReadMeter, [] { MultTrDialog(TransferKind::Meter); }, Plain, "meter", Ctrl | Qt::Key_L},
    {MnInstrDispSu, Text::MenuReadSetups, SuMenuRead, Plain, "setups"},
    {MnInstrTransferMode, Text::MenuTransferMode, [] { MultTrDialog(std::nullopt); }},
    {MnInstrSendWvs, Text::MenuSendWaveform, WvCmdReferenceDialog, NewGroup, "send_waveform"},
    {MnInstrSendSu, Text::MenuSendSetup, SuMenuSend, Plain, "send_setup"},
    {MnInstrControl, Text::MenuRemoteControl, InsOpenControl, NewGroup},
    {MnInstrConnect, Text::MenuConnect, InsOpenComDlg, Plain, "connect"},

    {MnTools, Text::MenuTools},
    {MnToolsSpectrum, Text::MenuSpectrum, SpCmdCreate, Plain, "spectrum"},

    {MnOptions, Text::MenuOptions},
    {MnOptionsDescription, Text::MenuAddDescription, WinCmdDescr},
    {MnOptionsColor, Text::MenuColors, ColMenuCmd},
    {MnOptionsTitle, Text::MenuTitles, TtlDialog, Plain, nullptr, Ctrl | Qt::Key_T},
    {MnOptionsScale, Text::MenuScales, WinCmdScaleDialog},

    {MnWindow, Text::MenuWindow},
    {MnWindowCascade, Text::MenuCascade, [] { WinCmdArrange(Arrangement::Cascade); }, Plain, nullptr,
     Shift | Qt::Key_F5},
    {MnWindowTileHoriz, Text::MenuTileHorizontally, [] { WinCmdArrange(Arrangement::TileHorizontal); }, Plain, nullptr,
     Shift | Qt::Key_F4},
    {MnWindowTileVert, Text::MenuTileVertically, [] { WinCmdArrange(Arrangement::TileVertical); }, Plain, nullptr,
     Shift | Qt::Key_F6},
    {MnWindowAutotile, Text::MenuAutoTile, WinCmdAutoTile, Ticked},
    {MnWindowArrangeIcons, Text::MenuArrangeIcons, [] { WinCmdArrange(Arrangement::Icons); }},
    {MnWindowDefSize, Text::MenuDefaultSize, WinCmdRestoreSize, NewGroup},
    {MnWindowClose, Text::MenuCloseWindow, WinCmdClose, NewGroup, nullptr, Ctrl | Qt::Key_F4},
    {MnWindowCloseAll, Text::MenuCloseAll, WinCmdCloseAll},

    {MnHelp, Text::MenuHelp},
    {MnHelpAbout, Text::MenuAbout, AboutShow},
};
// `MnRunCommand` picks a row by its place, while `Actions` is filled by the row's `item`. If two
// rows changed places, a click would run the other one's command; here that stops the build.
static_assert(std::size(Definitions) == MenuItemCount &&
                  std::ranges::equal(Definitions, std::views::iota(0, int{MenuItemCount}), {}, &ItemDefinition::item),
              "a definition for each item, in the order of the items");

/// The windows up to this place in the list get their number as access key.
constexpr int NumberedWindows = 9;

// Holds the actions of the menu titles as well as those of the items. The menus own them.
std::array<QAction*, MenuItemCount> Actions;

void MnSetItemBitmap(QAction& action, const char* picture)
{
    if (picture)
        action.setIcon(FrmIcon(std::string("commands/") + picture));
}

QAction* AddItem(QMenu& menu, const ItemDefinition& definition)
{
    if (definition.flags & NewGroup)
        menu.addSeparator();
    // The text stays empty until `MnSetCaptions`, so the menus can be built before there is a
    // language library.
    QAction* action = menu.addAction(QString());
    action->setCheckable(definition.flags & Ticked);
    MnSetItemBitmap(*action, definition.picture);
    if (definition.shortcut.key() != Qt::Key_unknown)
        action->setShortcut(definition.shortcut);

    // Qt has already flipped a checkable action when `triggered` arrives, so the toggle flips it
    // back. `toggle()` does not emit `triggered`, so the command runs once. The menu is captured
    // by reference, which holds because it is the action's parent and outlives it.
    QObject::connect(action, &QAction::triggered, action, [action, &menu, item = definition.item] {
        // A tick shows the program's state, so only the command may change it.
        if (action->isCheckable())
            action->toggle();
        // A shortcut can trigger an item while its menu is closed, so a disabled title has to be
        // checked for here.
        if (menu.menuAction()->isEnabled())
            MnRunCommand(item);
    });
    return action;
}

void BringForward(int window)
{
    // Restored before it is activated, so that the chosen window does not stay an icon.
    if (WinIsMinimized(window))
        WinSetState(WindowState::Normal, window, true);
    MfMain->Client->setActiveSubWindow(WinForm(window));
    WinSetFocus(window);
}

/// Replaces what follows the fixed items by the open windows.
void ListWindows(QMenu& menu)
{
    const auto entries = menu.actions();
    // Deleting an action also takes it out of the menu, and `entries` is a copy that this does not
    // disturb. "Close all" must stay the last fixed item: one placed after it would be deleted
    // when the menu first opens, leaving a dangling pointer in `Actions`.
    qDeleteAll(entries.sliced(entries.indexOf(Actions[MnWindowCloseAll]) + 1));

    int place = 0;
    for (const int window : WinAll()) {
        const DocumentForm* form = WinForm(window);
        if (!form)
            continue;
        // Done at the first window listed, so that no separator is left at the end when there is
        // none.
        if (++place == 1)
            menu.addSeparator();
        // The third window gets "&3", the tenth a plain "10", since "&10" would claim the access
        // key 1 again. Doubling each "&" of the title makes it show as a character and not as an
        // access key.
        const QString number = (place <= NumberedWindows ? "&" : "") + QString::number(place);
        QAction* entry = menu.addAction(number + ' ' + form->windowTitle().replace('&', "&&"));
        // A click flips this tick, but the entry is replaced before the menu shows again.
        entry->setCheckable(true);
        entry->setChecked(window == WinActiveGet());
        QObject::connect(entry, &QAction::triggered, entry,
                         [window] { Guarded("MnWindow", [window] { BringForward(window); }); });
    }
}

}  // namespace

void MnBuild(QMenuBar& bar)
{
    QMenu* menu = nullptr;
    for (const ItemDefinition& definition : Definitions) {
        if (definition.command) {
            Actions[definition.item] = AddItem(*menu, definition);
        } else {
            menu = bar.addMenu(QString());
            MnSetHelpIds(*menu);
            // With the titles in the same array, captions and enabling work alike for menus and
            // items.
            Actions[definition.item] = menu->menuAction();
        }
    }
    QMenu* windows = Actions[MnWindow]->menu();
    QObject::connect(windows, &QMenu::aboutToShow, windows, [windows] { ListWindows(*windows); });
}

// Needs the actions of `MnBuild`. It also takes an action that has since been given another text
// back to the one in the table.
void MnSetCaptions()
{
    for (const ItemDefinition& definition : Definitions)
        MnItemCaption(MnAction(definition.item), definition.text);
}

QAction& MnAction(MenuItem item)
{
    return *Actions[item];
}

void MnItemCaption(QAction& action, TextId text)
{
    // Compares the ids, not the words, so an action that already has this id keeps its present
    // wording.
    if (MnItemText(action) == text)
        return;
    action.setText(LangText(text));
    action.setData(TextNumber(text));
}

// The id that `MnItemCaption` stored. An action without one, such as a separator or a listed
// window, gives `TextId{}`, because an empty `QVariant` converts to 0.
TextId MnItemText(const QAction& action)
{
    return TextId{action.data().toInt()};
}

void MnSetHelpIds(QMenu& menu)
{
    // Reads the ids when the signal comes, since there are none yet while the menus are being
    // built. Entries without an id, such as the listed windows, take the help of the menu's title.
    const auto follow = [&menu](const QAction* action) {
        const TextId text = MnItemText(*action);
        HlpSetContext(menu, text == TextId{} ? MnItemText(*menu.menuAction()) : text);
    };
    // Sets the context back to the menu itself on opening; otherwise the item last hovered over
    // would still count until the next one is.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, follow] { follow(menu.menuAction()); });
    QObject::connect(&menu, &QMenu::hovered, &menu, follow);
}

// A command chosen while the program is busy is dropped, not kept for later. `item` must not be a
// menu title, whose row has no command to call.
void MnRunCommand(MenuItem item)
{
    if (PrjIsIdle())
        Guarded("MnRunCommand", Definitions[item].command);
}

QAction* MnShortcutAction(QKeyCombination keys)
{
    const auto* found = std::ranges::find(Definitions, keys, &ItemDefinition::shortcut);
    // The rows without a shortcut hold `Qt::Key_unknown`, so a key that Qt cannot name would
    // otherwise match the first of them, the title of the File menu. A disabled action is returned
    // too; the caller has to check for that.
    return keys.key() == Qt::Key_unknown || found == std::end(Definitions) ? nullptr : Actions[found->item];
}

bool MnAnyMenuOpen()
{
    // The focus test covers the menu bar being worked by keyboard with no menu dropped down. The
    // popup test is true for other popups too, such as the list of a combo box.
    return QApplication::activePopupWidget() || MfMain->menuBar()->hasFocus();
}
