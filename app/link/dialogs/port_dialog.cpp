/*
 * Lets the user choose a port and rate, and connects or disconnects the instrument. A repeating
 * timer keeps the port list current while nothing is connected, and `updateControls` derives the
 * state of the controls from the link and the selected entry. Connecting and disconnecting set
 * `m_busy`, and while it is set the handlers for buttons and closing only beep. The choices go
 * into `ComState.PortNumber` and `BaudTable[0]`.
 */
#include "app/link/dialogs/port_dialog.h"

#include "app/link/connection.h"
#include "app/link/ports.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "platform/code_page.h"
#include "texts/link.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

constexpr platform::Milliseconds RefreshInterval{100};
constexpr int PortWidthInCharacters = 16;

/// The last cable, or else the stored port, or else the first.
int proposedEntry(const std::vector<std::string>& texts)
{
    int proposed = 0;
    for (int index = 0; const std::string& text : texts) {
        // With COM1, COM3 and a cable listed and port 3 stored, the choice moves from 0 to 1 to 2.
        // Once a cable is chosen, the last condition keeps the stored port from replacing it. An
        // empty list gives 0 without touching `texts`.
        if (FtdiIsCable(text) || (ComNumberInName(text) == ComState.PortNumber && !FtdiIsCable(texts[proposed])))
            proposed = index;
        ++index;
    }
    return proposed;
}

}  // namespace

FmCom::FmCom()
    : Dialog(Text::ComCaption),
      m_initialRate(BaudTable[0]),
      m_refreshTimer([this] { Guarded("FmCom::refreshPortList", [this] { refreshPortList(); }); })
{
    {
        const auto row = beginRow();
        {
            const auto column = beginColumn();
            QLabel* label = addLabel(Text::ComPortLabel);
            cboComm = add<QComboBox>(Text::ComPortLabel, Text::ComPortHint);
            cboComm->setMinimumContentsLength(PortWidthInCharacters);
            cboComm->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            label->setBuddy(cboComm);
            column.layout->addStretch();
        }
        addRateOptions();
    }
    {
        const auto column = beginButtonColumn();
        BtCon = addButton(Text::ComConnect, Text::ComConnectHint, [this] { connectInstrument(); });
        BtDisc = addButton(Text::ComDisconnect, Text::ComDisconnectHint, [this] { disconnectInstrument(); });
        BtAdv = addButton(Text::ComAdvanced, Text::ComAdvancedHint, [this] {
            m_ratesShown = !m_ratesShown;
            updateControls();
        });
    }
    addButtons(Close | Help);
    // The default moves from Close to Connect, so that Enter connects.
    BtClose->setDefault(false);
    BtCon->setDefault(true);

    onEvent(cboComm, &QComboBox::currentIndexChanged, [this] { updateControls(); });
    // Must follow the creation of all controls, as it ends in `updateControls`, which uses the
    // buttons and the rate group.
    fillPortList();
    m_refreshTimer.startRepeating(RefreshInterval);
}

// The texts of the rates follow one another, one for each slot that is offered.
static_assert(Text::ComRate1200 + (LastUsableBaudSlot - 1) == Text::ComRate38400, "a text for each rate offered");

void FmCom::addRateOptions()
{
    const auto group = beginGroup(Text::ComRates, Text::ComRatesHint);
    FrBaud = group.group;
    OpBaud = new QButtonGroup(this);
    for (int slot = 1; PrjBaudSlotUsable(slot); ++slot) {
        QRadioButton* option = addOption(Text::ComRate1200 + (slot - 1), {});
        // The rate itself is the button's id, so `checkedId` gives it back directly. If the stored
        // rate is none of those offered, nothing is checked and `selectedRate` falls back to
        // `m_initialRate`.
        OpBaud->addButton(option, BaudTable[slot]);
        option->setChecked(BaudTable[slot] == m_initialRate);
    }
}

void FmCom::onShown()
{
    (BtCon->isEnabled() ? BtCon : BtDisc)->setFocus();
}

void FmCom::onAccept()
{
    if (refusesWhileBusy())
        return;
    ComState.PortNumber = selectedPort();
    BaudTable[0] = selectedRate();
    Dialog::onAccept();
}

void FmCom::keyPressEvent(QKeyEvent* event)
{
    // There is no Cancel: Esc does what the close box does, and Close is the way to keep a changed rate.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        Dialog::keyPressEvent(event);
}

void FmCom::onCloseBox()
{
    if (!refusesWhileBusy())
        Dialog::onCloseBox();
}

void FmCom::onHelp()
{
    if (!refusesWhileBusy())
        Dialog::onHelp();
}

void FmCom::onUnload()
{
    m_refreshTimer.stop();
    // Disconnecting has left the rate at which the instrument was found, which is not the one to connect at next time.
    if (m_linkChanged)
        BaudTable[0] = selectedRate();
}

void FmCom::fillPortList()
{
    // Clearing and filling the list would otherwise run `updateControls` on a half-built list; it
    // is called once at the end instead.
    const QSignalBlocker quiet(cboComm);
    m_presentPorts = ComPresentPorts();
    // While connected, the list holds just the port in use.
    const std::vector<std::string> texts =
        InsIsConnected() ? std::vector{ComState.PortText} : FtdiListPorts(m_presentPorts, FtdiCablePorts());

    cboComm->clear();
    for (const std::string& text : texts)
        cboComm->addItem(platform::toScreen(text));
    cboComm->setCurrentIndex(proposedEntry(texts));
    updateControls();
}

void FmCom::refreshPortList()
{
    // An enabled Disconnect button without a connection means that the link has gone since the
    // last update, so the list is rebuilt even if the ports are the same.
    if (!m_busy && !InsIsConnected() && (BtDisc->isEnabled() || ComPresentPorts() != m_presentPorts))
        fillPortList();
}

void FmCom::updateControls()
{
    const bool connected = InsIsConnected();
    const bool cable = FtdiIsCable(selectedText());
    // Selecting a cable hides the rates for good: going back to another port does not show them
    // until Advanced is pressed again.
    m_ratesShown = m_ratesShown && !cable;

    setWindowTitle(LangText(connected ? Text::ComConnectedCaption : Text::ComCaption));
    BtCon->setEnabled(!connected);
    BtDisc->setEnabled(connected);
    BtAdv->setEnabled(!cable);
    FrBaud->setEnabled(!connected);
    FrBaud->setVisible(m_ratesShown);
}

std::string FmCom::selectedText() const
{
    return platform::fromScreen(cboComm->currentText());
}

int FmCom::selectedPort() const
{
    // 0 stands for no port from the list, and the stored number is used. That is also the case
    // while connected.
    const int port = InsIsConnected() ? 0 : FtdiComPort(selectedText(), FtdiCablePorts());
    return port != 0 ? port : ComState.PortNumber;
}

int FmCom::selectedRate() const
{
    return OpBaud->checkedButton() ? OpBaud->checkedId() : m_initialRate;
}

void FmCom::connectInstrument()
{
    if (refusesWhileBusy())
        return;
    ComState.PortNumber = selectedPort();
    {
        // The search box lets events through, so this dialog must refuse them meanwhile. The block
        // ends before `onAccept`, which would itself refuse while `m_busy` is set.
        const QScopedValueRollback busy(m_busy, true);
        InsConnect(ComState.PortNumber, selectedRate(), true);
    }
    // After a failure the dialog stays open for another try.
    if (!InsIsConnected())
        return;
    if (cboComm->count() > 0)
        ComState.PortText = selectedText();
    // Stores the rate that was selected, even if the search had to settle for a lower one.
    onAccept();
}

void FmCom::disconnectInstrument()
{
    if (refusesWhileBusy())
        return;
    const QScopedValueRollback busy(m_busy, true);
    InsDisconnect(true);
    // Tells `onUnload` to store the selected rate again.
    m_linkChanged = true;
    // Called directly, because `refreshPortList` does nothing while `m_busy` is set.
    fillPortList();
    BtClose->setFocus();
}

bool FmCom::refusesWhileBusy() const
{
    if (m_busy)
        QApplication::beep();
    return m_busy;
}
