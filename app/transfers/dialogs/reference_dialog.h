// The dialog that sends the active curve to the references that the user ticks.
#pragma once

#include "app/link/operations/selections.h"
#include "app/transfers/dialogs/selection_dialog.h"

#include <array>

class FmRefSel : public SelectionDialog {
public:
    FmRefSel();

    QGroupBox* FrRef = nullptr;
    std::array<QCheckBox*, MaxInputs> ChReference{};

private:
    bool store() override;
};
