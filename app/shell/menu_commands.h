// The commands that the frame carries out itself.
#pragma once

/// Shows or hides a bar as `ViewPrefs` says, and ticks its menu item.
void MnApplyToolbar();
void MnApplyStatusBar();

void MnToggleToolbar();
void MnToggleStatusBar();

/// The colour dialog of the active window's kind.
void ColMenuCmd();

/// The title dialog of the active window.
void TtlDialog();
