// The dialogs that fill `SetupSelection`.
#pragma once

#include "app/transfers/dialogs/selection_dialog.h"

/// The 55x models without a suffix: any of the memories, used or not.
class FmSuSelDsp : public SelectionDialog {
public:
    FmSuSelDsp();

    std::vector<QCheckBox*> ChSetup;  ///< by memory

private:
    bool store() override;
};

/// All other models: one memory that is in use, or all of them.
class FmSuSelDsp7xx : public SelectionDialog {
public:
    FmSuSelDsp7xx();

    QComboBox* CbSuSel = nullptr;

private:
    bool store() override;

    MemoryChoice m_choice;
};
