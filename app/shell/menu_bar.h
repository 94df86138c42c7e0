// The menu bar: its items with their captions, pictures, shortcuts and commands.
#pragma once

#include "kw47/text_id.h"

#include <QKeyCombination>

class QAction;
class QMenu;
class QMenuBar;

// clang-format off
enum MenuItem {
    MnFile, MnFileOpen, MnFileClose, MnFileSaveAs, MnFilePageSetup, MnFilePrintSetup, MnFilePrintPreview, MnFilePrint,
        MnFileExit,
    MnEdit, MnEditCopyGraphics, MnEditCopyData, MnEditCopyWv, MnEditDelWv,
    MnView, MnViewCursors, MnViewDatablock, MnViewDescription, MnViewGrid, MnViewActiveWv, MnViewSingleCurve,
        MnViewAllYscales, MnViewRatio, MnViewReplay, MnViewZoomIn, MnViewZoomOut, MnViewZoomReset, MnViewToolbar,
        MnViewStatusbar,
    MnInstr, MnInstrDispSc, MnInstrDispWv, MnInstrDispReplay, MnInstrDispMt, MnInstrDispSu, MnInstrTransferMode,
        MnInstrSendWvs, MnInstrSendSu, MnInstrControl, MnInstrConnect,
    MnTools, MnToolsSpectrum,
    MnOptions, MnOptionsDescription, MnOptionsColor, MnOptionsTitle, MnOptionsScale,
    MnWindow, MnWindowCascade, MnWindowTileHoriz, MnWindowTileVert, MnWindowAutotile, MnWindowArrangeIcons,
        MnWindowDefSize, MnWindowClose, MnWindowCloseAll,
    MnHelp, MnHelpAbout,
    MenuItemCount
};
// clang-format on

/// Makes the menus, as yet without captions.
void MnBuild(QMenuBar& bar);
void MnSetCaptions();

/// The action of an item, or of a menu's title.
QAction& MnAction(MenuItem item);

/// Gives an item its caption, and with it its help context.
void MnItemCaption(QAction& action, TextId text);
TextId MnItemText(const QAction& action);

/// Makes F1 in `menu` show the topic of the item under the highlight.
void MnSetHelpIds(QMenu& menu);

/// Runs an item's command, if the program is idle.
void MnRunCommand(MenuItem item);

/// The item that a key combination is the shortcut of; null for none.
QAction* MnShortcutAction(QKeyCombination keys);

/// A menu is dropped down, or the bar is being walked with the keyboard.
bool MnAnyMenuOpen();
