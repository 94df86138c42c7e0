#include "app/services/main_window.h"

#include "app/services/dialog_stack.h"

QMainWindow* MfWindow = nullptr;
QMdiArea* MfClient = nullptr;
FrameStatusBar* MfStatusBar = nullptr;
platform::Timer* MfProgressTimer = nullptr;

bool WinMainIsActive()
{
    return MfWindow && MfWindow->isActiveWindow();
}

bool WinAppIsActive()
{
    return WinMainIsActive() || DlgIsActive();
}
