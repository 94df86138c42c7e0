// The dialogs that change how a window looks. Each shows modally for the active window, applies a change at once, and
// puts everything back on Cancel.
#pragma once

void WinTitleDialog();

/// For a window of any kind, except a screen that has a palette.
void WinColorDialog();

/// For a screen window that has a palette.
void WinPaletteDialog();
