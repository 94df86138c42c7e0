/*
 * Reads and changes the state of a window's form, which each query or command finds by number
 * through `WinForm`. Activation works on the number alone: it is stored as the active window and
 * the menus are then updated, with 0 standing for no active window. The size queries read the
 * graph's present widget or its full-size picture.
 */
#include "app/windows/form_state.h"

#include "app/services/main_window.h"
#include "app/services/status.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"

#include <algorithm>

void WinOnActivate(int window)
{
    WinActiveSet(window);
    MnUpdateAll();
}

void WinOnDeactivate()
{
    WinOnActivate(0);
}

void WinSetFocus(int window)
{
    DocumentForm* form = WinForm(window == 0 ? ActiveWindow : window);
    if (!form)
        return;
    form->activate();
    // `focusWidget` gives the child that last had the focus in this form, or null if none had, so
    // the user returns to the same control.
    if (QWidget* control = form->Client->focusWidget(); control && !form->isMinimized())
        control->setFocus();
}

void WinBringToFront(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form || !WinMainIsActive())
        return;
    form->activate();
    // Handlers run in here and may remove the window, so `form` must not be used after this call.
    platform::runPendingEvents();
}

WindowState WinStateGet(int window)
{
    const DocumentForm* form = WinForm(window);
    // Tested first because Qt can hold the minimised and maximised flags together; such a window
    // counts as minimised.
    if (form && form->isMinimized())
        return WindowState::Minimized;
    return form && form->isMaximized() ? WindowState::Maximized : WindowState::Normal;
}

void WinSetState(WindowState state, int window, bool redraw)
{
    DocumentForm* form = WinForm(window);
    if (!form || state == WinStateGet(window))
        return;
    {
        // The toolkit passes through several sizes on its way.
        const RedrawingScope redrawing(window);
        if (state == WindowState::Minimized)
            form->showMinimized();
        else if (state == WindowState::Maximized)
            form->showMaximized();
        else
            form->showNormal();
    }
    // The redrawing scope has ended by now, so this draws once, at the final size.
    if (redraw)
        WinRedrawNow(window);
}

bool WinIsMaximized(int window)
{
    return WinStateGet(window) == WindowState::Maximized;
}

bool WinIsMinimized(int window)
{
    return WinStateGet(window) == WindowState::Minimized;
}

bool WinAnyMinimized()
{
    return std::ranges::any_of(WinAll(), WinIsMinimized);
}

bool WinAnyNotMinimized()
{
    // False when there are no windows, since `all_of` is true for an empty range. A window without
    // a form counts as not minimised.
    return !std::ranges::all_of(WinAll(), WinIsMinimized);
}

int WinGraphWidth(int window)
{
    const DocumentForm* form = WinForm(window);
    return form ? form->PbGraph->width() : 0;
}

int WinGraphHeight(int window)
{
    const DocumentForm* form = WinForm(window);
    return form ? form->PbGraph->height() : 0;
}

int WinGraphBoxWidth(int window)
{
    DocumentForm* form = WinForm(window);
    return form ? form->fullSizePicture().width() : 0;
}

int WinGraphBoxHeight(int window)
{
    DocumentForm* form = WinForm(window);
    return form ? form->fullSizePicture().height() : 0;
}
