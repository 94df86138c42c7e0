// The dialogs that fill `ScreenSelection`, one for each generation of instruments.
#pragma once

#include "app/transfers/dialogs/frame_range.h"
#include "app/transfers/dialogs/selection_dialog.h"

/// The 31x models, which keep a screen with each of their setup memories.
class FmScSel : public SelectionDialog {
public:
    FmScSel();

    QComboBox* CbScSel = nullptr;

private:
    bool store() override;

    MemoryChoice m_choice;
};

/// The wide-screen models.
class FmScSel7xx : public SelectionDialog {
public:
    FmScSel7xx();

    QComboBox* CbScSel = nullptr;

private:
    bool store() override;

    MemoryChoice m_choice;
};

/// The 55x models without a suffix, which have replay frames and no screen memories.
class FmScSel55x : public SelectionDialog {
public:
    FmScSel55x();

    QRadioButton* OpActual = nullptr;
    QRadioButton* OpAllFrames = nullptr;
    FrameRangeRow Range;

private:
    bool store() override;
};
