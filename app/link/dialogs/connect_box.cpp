/*
 * Runs the search as soon as the box is shown, displays each step in its label and keeps the
 * result for `InsConnect` to read after closing.
 */
#include "app/link/dialogs/connect_box.h"

#include "app/link/serial_link.h"
#include "app/services/language.h"
#include "texts/link.h"

#include <algorithm>

FmConnect::FmConnect(int port, int rate) : Dialog(Text::ConnectCaption), m_port(port), m_rate(rate)
{
    LbTry = addLabel(Text::ConnectPreparing);
    addButtons(Cancel);

    // The box keeps its size from step to step.
    const auto widthOf = [this](TextId step) {
        return LbTry->fontMetrics().horizontalAdvance(LangText(step, {QString::number(BaudTable.back())}));
    };
    LbTry->setMinimumWidth(std::max(widthOf(Text::ConnectTrying), widthOf(Text::ConnectSwitching)));
}

void FmConnect::onShown()
{
    const auto showStep = [this](TextId step, int rate) { LbTry->setText(LangText(step, {QString::number(rate)})); };
    // If the search is broken off by an exception, `m_outcome` keeps its initial `PortFailed`.
    Guarded("InsConnectSearch", [&] { m_outcome = InsConnectSearch(m_port, m_rate, showStep); });
    DlgClose(*this, DialogResult::Accepted);
}

void FmConnect::onCancel()
{
    // Only asks the search to end; the box closes when `onShown` gets control back.
    ComCancel();
}

void FmConnect::onCloseBox()
{
    ComCancel();
}
