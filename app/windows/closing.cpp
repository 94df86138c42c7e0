/*
 * Closes windows, either at once or after a question about unsaved changes. `WinOnQueryUnload`
 * asks through `WinQuerySave` and only answers whether the window may go; the removal itself is
 * left to `WinClose`, which asks nothing. The two functions for failures also go through
 * `WinClose`, before they show their message.
 */
#include "app/windows/closing.h"

#include "app/services/guard.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/windows/document_form.h"
#include "app/windows/window_table.h"
#include "texts/windows.h"

void WinClose(int window)
{
    if (WinInUse(window))
        WinRelease(window);
}

void WinCloseNoMemory(int window)
{
    WinClose(window);
    MsgOutOfMemory();
}

void WinFailClose(int window, std::string_view procedure, const std::exception& failure)
{
    WinClose(window);
    ReportFailure(procedure, failure);
}

bool WinQuerySave(int window, UnsavedOnNo onNo)
{
    // After a Yes the conditions are tested again, so the question returns as long as the window
    // still counts as modified.
    while (WinCount() > 0) {
        const bool alone = WinCount() == 1;
        // With a single window left, the active one stands in for 0, so the question is about that
        // window.
        if (alone)
            window = ActiveWindow;
        if (!WinIsModified(window) || WinIsEmpty(window))
            break;

        const Answer answer = MsgAskYesNoCancel(window != 0 ? Text::AskSaveWindow : Text::AskSaveAllWindows);
        if (answer == Answer::No) {
            if (onNo == UnsavedOnNo::GiveUp)
                WinSetModified(false, window);
            break;
        }
        if (answer != Answer::Yes)
            return false;
        if (alone)  // Save As offers no choice then, and takes the active window
            WinActiveSet(WinNext(0));
        if (WinSaveAsHook)
            WinSaveAsHook(window);
    }
    return true;
}

bool WinOnQueryUnload(int window)
{
    if (!PrjIsIdle())
        return false;
    const CommandScope command;
    return WinQuerySave(window);
}

void WinSysMenuClose(int window, bool enable)
{
    for (const int one : WinOneOrAll(window)) {
        if (DocumentForm* form = WinForm(one))
            form->enableClose(enable);
    }
}
