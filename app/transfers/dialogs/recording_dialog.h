// The dialog that sets `RecTarget` before a series is recorded to files.
#pragma once

#include "app/link/operations/settings.h"
#include "app/services/dialog.h"

#include <QComboBox>
#include <QLineEdit>

class FmRec : public Dialog {
public:
    /// The kind decides which types of file are offered.
    explicit FmRec(TransferKind kind);

    QLineEdit* TbPath = nullptr;
    QPushButton* BtSelDir = nullptr;
    QLineEdit* TbName = nullptr;
    QComboBox* CbType = nullptr;

private:
    void onAccept() override;
    void fillTypes(TransferKind kind);
};
