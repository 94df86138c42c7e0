// What the rest of the program needs of the menus and the toolbar.
#pragma once

#include "app/services/status.h"

class QKeyEvent;

/// The ticks of the View menu, for the active window.
void MnViewChecks();

/// Esc stops and Ctrl+C copies, both on release. Releases that a document window leaves unhandled arrive here through
/// the main frame.
void MnKeyUp(const QKeyEvent& event);

// The pop-up menus of the document windows, at the mouse pointer. They return when the chosen command has run, so the
// window may be gone by then.

void MnPopupScreen(int window);
void MnPopupSpectrum(int window);
void MnPopupSetup(int window);
void MnPopupWave(int window);

/// The settings of section [Window].
struct ViewPreferences {
    bool Toolbar = true;
    bool Statusbar = true;
    bool AutoTile = false;
};

extern ViewPreferences ViewPrefs;

/// Ticks the menu item as `ViewPrefs.AutoTile` says.
void MnAutotileCheck();
