// The box under which the search for an instrument runs. It closes by itself when the search has ended.
#pragma once

#include "app/link/baud_search.h"
#include "app/services/dialog.h"

class FmConnect : public Dialog {
public:
    FmConnect(int port, int rate);

    QLabel* LbTry = nullptr;

    ConnectResult outcome() const { return m_outcome; }

private:
    void onShown() override;
    void onCancel() override;
    void onCloseBox() override;

    const int m_port;
    const int m_rate;
    ConnectResult m_outcome = ConnectResult::PortFailed;
};
