#include "app/services/dialog_stack.h"

#include "app/services/dialog.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

/// The most recent last.
std::vector<Dialog*> OpenDialogs;

void DlgOnLoad(Dialog& dialog)
{
    OpenDialogs.push_back(&dialog);
    if (DlgStackHook)
        DlgStackHook();
    MnUpdateAll();
}

void DlgOnUnload(Dialog& dialog)
{
    if (std::erase(OpenDialogs, &dialog) == 0)
        return;
    StatClear();
    if (DlgStackHook)
        DlgStackHook();
    MnUpdateAll();
    PrjUpdateCaption();
}

/// Takes the busy text and the hourglass away while it lives.
class SuspendedBusyState {
public:
    SuspendedBusyState() { StatEndBusy(); }

    ~SuspendedBusyState()
    {
        if (m_busy)
            StatBusyText(m_text);
        else
            StatShowText(m_text);
    }

    SuspendedBusyState(const SuspendedBusyState&) = delete;
    SuspendedBusyState& operator=(const SuspendedBusyState&) = delete;

private:
    bool m_busy = StatIsBusy();
    QString m_text = StatText();
};

/// The dialog of a minimised frame would be minimised with it, so the frame steps aside.
QWidget* OwnerOfNextDialog()
{
    if (DlgAnyOpen())
        return DlgTop();
    if (DlgOpeningHook)
        DlgOpeningHook();
    if (MfWindow && MfWindow->isMinimized())
        MfWindow->hide();
    return MfWindow && MfWindow->isVisible() ? MfWindow : nullptr;
}

}  // namespace

DialogResult DlgShowModal(Dialog& dialog)
{
    const SuspendedBusyState suspended;
    try {
        dialog.prepare(OwnerOfNextDialog());
        DlgOnLoad(dialog);
        if (!dialog.closing()) {
            dialog.show();
            QTimer::singleShot(0, &dialog, [&dialog] {
                if (!dialog.closing())
                    Guarded("Dialog::onShown", [&dialog] { dialog.onShown(); });
            });
            dialog.exec();
        }
        DlgClose(dialog, DialogResult::Cancelled);
    } catch (const std::exception&) {
        DlgClose(dialog, DialogResult::Failed);
        MsgNoMemory();
    }
    DlgOnUnload(dialog);
    if (!DlgAnyOpen() && MfWindow && MfWindow->isHidden())
        MfWindow->show();
    return *dialog.m_result;
}

void DlgClose(Dialog& dialog, DialogResult result)
{
    if (dialog.closing())
        return;
    dialog.m_result = result;
    Guarded("Dialog::onUnload", [&] { dialog.onUnload(); });
    dialog.done(static_cast<int>(result));
    DlgOnUnload(dialog);
}

void DlgStackReset()
{
    OpenDialogs.clear();
}

bool DlgAnyOpen()
{
    return !OpenDialogs.empty();
}

bool DlgAnyOpen(bool (*test)(const Dialog&))
{
    return std::ranges::any_of(OpenDialogs, [test](const Dialog* dialog) { return test(*dialog); });
}

Dialog* DlgTop()
{
    return DlgAnyOpen() ? OpenDialogs.back() : nullptr;
}

bool DlgIsActive()
{
    return std::ranges::find(OpenDialogs, QApplication::activeWindow()) != OpenDialogs.end();
}
