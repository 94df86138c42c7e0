// The main window as the folders beneath the shell see it: the parent of their dialogs, the area that holds the
// document windows, the status bar and the progress timer. The shell's main frame sets these when it is made; until
// then they are null.
#pragma once

#include "platform/clock.h"

#include <QMainWindow>
#include <QMdiArea>

class FrameStatusBar;

extern QMainWindow* MfWindow;
extern QMdiArea* MfClient;  ///< holds the document windows
extern FrameStatusBar* MfStatusBar;
/// Redraws the progress bar while a bar is shown.
extern platform::Timer* MfProgressTimer;

bool WinMainIsActive();
/// The main frame or one of the program's dialogs is the desktop's active window.
bool WinAppIsActive();
