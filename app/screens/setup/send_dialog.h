// The dialog in which the user chooses the setups to send, and a memory for each. No two go to the same memory.
#pragma once

#include "app/screens/setup/setup_sending.h"
#include "app/services/dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QScrollBar>

#include <span>
#include <vector>

class FmSuSelSnd : public Dialog {
public:
    /// Sets the table's targets and flags as the user goes along.
    explicit FmSuSelSnd(std::span<SetupSendEntry> table);

    QGroupBox* FrameSetups = nullptr;
    QScrollBar* Scrollbar = nullptr;  ///< its value is the first row shown

    // One for each row in view.
    std::vector<QCheckBox*> CbSetup;
    std::vector<QComboBox*> ComTo;

private:
    void addSlot(QGridLayout& grid, int slot);
    void preselect();
    void showRows();

    SetupSendEntry& rowIn(int slot) { return m_table[Scrollbar->value() + slot]; }
    /// Takes the tick from any other row with the same target.
    void tick(SetupSendEntry& row);
    void choose(SetupSendEntry& row, bool send, int target);

    std::span<SetupSendEntry> m_table;
};
