/*
 * Carries out commands that come down to a setting, a dialog or a copy. The toggles flip a flag in
 * ViewPrefs first and then apply it, so that the menu tick, the bar and the tiled windows follow
 * that one setting. Key releases end in MnKeyUp, which requests a stop or picks what to copy.
 */
#include "app/shell/menu_commands.h"

#include "app/screens/screen_window.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/services/status_bar.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menus.h"
#include "app/shell/toolbar.h"
#include "app/windows/commands.h"
#include "app/windows/description/description.h"
#include "app/windows/dialogs/window_dialogs.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"

#include <QKeyEvent>
#include <QLayout>

namespace {

void ApplyBar(QWidget& bar, MenuItem item, bool shown)
{
    MnAction(item).setChecked(shown);
    // isHidden tells the bar's own state even while the frame is not on screen. A bar already as
    // wanted, say shown is true and isHidden false, needs no new layout or tiling.
    if (bar.isHidden() != shown)
        return;
    bar.setVisible(shown);
    MfMain->layout()->activate();  // so that the windows are tiled over the new client area
    WinAutoTile();
}

}  // namespace

void MnApplyToolbar()
{
    ApplyBar(*MfMain->PbToolbar, MnViewToolbar, ViewPrefs.Toolbar);
}

void MnApplyStatusBar()
{
    ApplyBar(*MfMain->PbStatusBar, MnViewStatusbar, ViewPrefs.Statusbar);
}

void MnToggleToolbar()
{
    ViewPrefs.Toolbar = !ViewPrefs.Toolbar;
    MnApplyToolbar();
    MnUpdateAll();
}

void MnToggleStatusBar()
{
    ViewPrefs.Statusbar = !ViewPrefs.Statusbar;
    MnApplyStatusBar();
}

void MnAutotileCheck()
{
    MnAction(MnWindowAutotile).setChecked(ViewPrefs.AutoTile);
}

void ColMenuCmd()
{
    if (const int window = WinActiveGet(); WinInUse(window)) {
        if (WinKind(window) == WindowKind::Screen)
            ScColorDialog();
        else
            WinColorDialog();
        StatEndBusy();
    }
    WinSetFocus(0);
}

void TtlDialog()
{
    WinTitleDialog();
    StatEndBusy();
}

void MnKeyUp(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return;
    if (event.key() == Qt::Key_Escape) {
        MnRequestStop();
    } else if (event.keyCombination() == (Qt::ControlModifier | Qt::Key_C)) {
        // Selected description text is copied even while the program is busy; the window itself
        // only when it is idle.
        if (const int window = WinActiveGet(); DescrHasSelection(window))
            DescrCopySelection(window);
        else if (PrjIsIdle())
            WinCmdCopy();
    }
}
