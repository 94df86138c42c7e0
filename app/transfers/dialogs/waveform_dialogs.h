// The dialogs that fill `WaveSelection`, one for each generation of instruments.
#pragma once

#include "app/link/operations/selections.h"
#include "app/transfers/dialogs/frame_range.h"
#include "app/transfers/dialogs/selection_dialog.h"

#include <QButtonGroup>

#include <array>

/// The 31x models. They do not tell which of their sources hold a waveform, so each is read once to find out.
class FmWvSel311 : public SelectionDialog {
public:
    FmWvSel311();

    QLabel* LbWvSel = nullptr;
    QComboBox* CbWvSel = nullptr;

private:
    bool store() override;
};

/// A choice between groups of sources, each an option with a check box for every input.
class WaveSourceDialog : public SelectionDialog {
public:
    /// The ids are the values of `RangeMode`.
    QButtonGroup* OpRange = nullptr;

    QGroupBox* FrInputs = nullptr;
    std::vector<QCheckBox*> ChChannel;
    QGroupBox* FrTrendPlot = nullptr;
    std::vector<QCheckBox*> ChTpChannel;

protected:
    WaveSourceDialog();

    void addMode(RangeMode mode, QRadioButton* option);
    /// For `count` inputs, ticked as `WaveSelection` has them from `firstSource` on.
    std::vector<QCheckBox*> addSourceBoxes(int firstSource, int count, TextId firstText, TextId hint);
    /// Adds the trend plots and the buttons, and chooses `mode`.
    void finish(int trendPlotCount, RangeMode mode);

    RangeMode mode() const { return static_cast<RangeMode>(OpRange->checkedId()); }
    int selectedCount() const { return ChkCountOn(m_allBoxes); }

    /// Enables the controls that go with `mode()`.
    virtual void enableSources() = 0;

    /// The inputs take all but `Selected` from `request`.
    void storeSources(std::span<QCheckBox* const> inputs, SelectionItem request) const;

private:
    void updateControls();

    std::vector<QCheckBox*> m_allBoxes;
};

/// The 55x models, and the later ones below firmware 7.
class FmWvSel55x : public WaveSourceDialog {
public:
    FmWvSel55x();

    QGroupBox* FrReplay = nullptr;
    FrameRangeRow Range;
    std::vector<QCheckBox*> ChRpChannel;

private:
    void enableSources() override;
    bool store() override;
    bool replayChosen() const;
};

/// From firmware 7 on. The waveforms of a memory are read by recalling it, which is not undone.
class FmWvSel7xx : public WaveSourceDialog {
public:
    FmWvSel7xx();

    QComboBox* CbWvSel = nullptr;

private:
    void enableSources() override;
    bool store() override;
    void fillMemoryList();
    bool recallChosenMemory() const;
};
