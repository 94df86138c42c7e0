// The dialog that fills `ReplaySelection`.
#pragma once

#include "app/link/dialogs/frame_range.h"
#include "app/link/dialogs/selection_dialog.h"
#include "app/link/transfers/selections.h"

#include <array>

class FmRpSel : public SelectionDialog {
public:
    FmRpSel();

    QGroupBox* FrReg = nullptr;
    std::array<QCheckBox*, 1 + MaxInputs> ChScr{};  ///< the screen, then the inputs
    QRadioButton* OpAllFrames = nullptr;
    FrameRangeRow Range;

private:
    bool store() override;
    void updateControls();
};
