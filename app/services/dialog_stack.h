// Showing dialogs modally, and the stack of those that are open.
#pragma once

class Dialog;

/// A dialog may have further codes of its own.
enum class DialogResult { Accepted = 0, Cancelled = 1, Failed = 3 };

/// Shows the dialog and returns when it has been closed. The busy state is suspended meanwhile. A dialog object is made
/// for one showing.
DialogResult DlgShowModal(Dialog& dialog);

/// Makes a `Form` from the arguments and shows it.
template <typename Form, typename... Arguments>
DialogResult DlgShow(Arguments&&... arguments)
{
    Form form(static_cast<Arguments&&>(arguments)...);
    return DlgShowModal(form);
}

/// Ends the dialog. It leaves the stack at once, although `DlgShowModal` only returns when the handler has.
void DlgClose(Dialog& dialog, DialogResult result);

/// Called when a dialog joins the stack or leaves it. Set at start-up to the link's `MultTrUpdMenu`: a running series
/// can be stopped only while no dialog is open, and the stack, beneath the link, cannot name it.
inline void (*DlgStackHook)() = nullptr;
/// Called before a dialog is shown over the main frame. Set at start-up to the shell's `TipHide`, so that no tool tip
/// of the toolbar stays over the dialog.
inline void (*DlgOpeningHook)() = nullptr;

void DlgStackReset();
bool DlgAnyOpen();
/// Whether one of the open dialogs passes `test`.
bool DlgAnyOpen(bool (*test)(const Dialog&));

/// The dialog opened last; null when none is open.
Dialog* DlgTop();

/// Whether one of the open dialogs is the desktop's active window.
bool DlgIsActive();
