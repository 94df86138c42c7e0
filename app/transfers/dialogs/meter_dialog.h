// The dialog in which the user ticks the readings of `MeterReadings` that are to be taken.
#pragma once

#include "app/transfers/dialogs/selection_dialog.h"

struct MeterReading;

class FmMtSel : public SelectionDialog {
public:
    FmMtSel();

    QGroupBox* FrReadings = nullptr;
    std::vector<QCheckBox*> ChReading;

private:
    bool store() override;

    std::vector<MeterReading*> m_readings;  ///< one for each box
};
