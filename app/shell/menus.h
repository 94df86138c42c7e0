// What the rest of the program needs of the menus and the toolbar.
#pragma once

#include "app/services/status.h"

class QKeyEvent;

/// The ticks of the View menu, for the active window.
void MnViewChecks();

/// Esc stops and Ctrl+C copies, both on release. Releases that a document window leaves unhandled arrive here through
/// the main frame, or through `DocKeyUpHook`.
void MnKeyUp(const QKeyEvent& event);

// The pop-up menus of the document windows, at the mouse pointer. They return when the chosen command has run, so the
// window may be gone by then.

void MnPopupScreen(int window);
void MnPopupSpectrum(int window);
void MnPopupSetup(int window);
void MnPopupWave(int window);
/// The one of the four that fits the window's kind. Registered as the document forms' `DocPopupHook`.
void MnPopupDocument(int window);

/// Ticks the menu item as `ViewPrefs.AutoTile` says. The menu rules call it, so the tick follows the toggle at the end
/// of the command.
void MnAutotileCheck();
