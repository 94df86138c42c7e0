// The dialog in which the user picks the port and the rate, and connects or disconnects.
#pragma once

#include "app/services/dialog.h"
#include "platform/clock.h"

#include <QButtonGroup>
#include <QComboBox>

#include <string>
#include <vector>

class FmCom : public Dialog {
public:
    FmCom();

    QComboBox* cboComm = nullptr;
    QGroupBox* FrBaud = nullptr;
    QButtonGroup* OpBaud = nullptr;  ///< the ids are the rates
    QPushButton* BtCon = nullptr;
    QPushButton* BtDisc = nullptr;
    QPushButton* BtAdv = nullptr;

private:
    void onShown() override;
    void onAccept() override;
    void onCloseBox() override;
    void keyPressEvent(QKeyEvent* event) override;
    void onHelp() override;
    void onUnload() override;

    void addRateOptions();
    void fillPortList();
    void refreshPortList();
    void updateControls();

    std::string selectedText() const;
    /// The stored port while it is connected, and when the list names none.
    int selectedPort() const;
    int selectedRate() const;

    void connectInstrument();
    void disconnectInstrument();
    /// Beeps if so.
    bool refusesWhileBusy() const;

    std::vector<int> m_presentPorts;
    const int m_initialRate;
    bool m_ratesShown = false;
    bool m_busy = false;
    bool m_linkChanged = false;
    platform::Timer m_refreshTimer;
};
