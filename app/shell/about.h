// The About box, and the list of file versions behind it.
#pragma once

#include "app/services/dialog.h"

class QGridLayout;

class FmAbout : public Dialog {
public:
    FmAbout();

    QLabel* LbVers = nullptr;
    QPushButton* BtInfo = nullptr;
};

class FmInfo : public Dialog {
public:
    FmInfo();

    /// Name, file version and product version, under a row of titles.
    QGridLayout* Rows = nullptr;

private:
    struct HelpContexts;

    void addRow(const HelpContexts& contexts, int index, const QString& name, const QString& version);
};

void AboutShow();
void InfoShow();
