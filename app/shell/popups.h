// The pop-up menus of the main frame itself. Those of the document windows are declared in menus.h. None of these
// opens unless the program is idle.
#pragma once

void MnPopupClient();
void MnPopupToolbar();
void MnPopupStatusBar();
