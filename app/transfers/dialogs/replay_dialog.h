// The dialog that fills `ReplaySelection`.
#pragma once

#include "app/link/operations/selections.h"
#include "app/transfers/dialogs/frame_range.h"
#include "app/transfers/dialogs/selection_dialog.h"

#include <QButtonGroup>

#include <array>

class FmRpSel : public SelectionDialog {
public:
    FmRpSel();

    QGroupBox* FrReg = nullptr;
    std::array<QCheckBox*, 1 + MaxInputs> ChScr{};  ///< the screen, then the inputs
    QButtonGroup* OpSel = nullptr;                  ///< the ids are the values of `RangeMode`
    FrameRangeRow Range;

private:
    bool store() override;
    void updateControls();
};
