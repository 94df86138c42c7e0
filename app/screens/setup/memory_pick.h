// The dialog in which the user picks the setup memory to recall, or to save the actual setup in.
#pragma once

#include "app/services/dialog.h"

#include <QComboBox>

enum class SetupPickMode { Recall = 0, Save = 1 };

/// From 1. The dialog starts with it, and sets it when it is accepted.
extern int SetupPickMemory;

/// `DlgShow<FmSuSel>(mode)`.
class FmSuSel : public Dialog {
public:
    explicit FmSuSel(SetupPickMode mode);

    QLabel* LxSetup = nullptr;
    QComboBox* CxSetup = nullptr;

protected:
    void onAccept() override;
};
