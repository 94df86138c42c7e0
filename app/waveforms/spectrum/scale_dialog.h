// The scale dialog of a spectrum window. Every change shows in the window at once; Cancel takes them all back.
#pragma once

#include "app/services/dialog.h"
#include "app/services/number_text.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/spectrum/spectrum.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <functional>
#include <map>

class QGridLayout;

/// Shows the dialog, or else the window's error, when that is none that another fundamental could cure.
void SpCmdScaleDialog(int window);

class FmSpScale : public Dialog {
public:
    explicit FmSpScale(int window);

    QGroupBox* FrYAxis = nullptr;
    std::array<QRadioButton*, static_cast<std::size_t>(SpYMode::Count)> OpYMax{};  ///< by `SpYMode`
    QLabel* LbYMax = nullptr;
    QLineEdit* TbYMax = nullptr;
    QLabel* LbYMaxUnit = nullptr;

    QGroupBox* FrXAxis = nullptr;
    std::array<QRadioButton*, static_cast<std::size_t>(SpXMode::Count)> OpXScale{};  ///< by `SpXMode`
    QLabel* LbFirstComp = nullptr;
    QLineEdit* TbFirstComp = nullptr;
    QLabel* LbFirstUnit = nullptr;
    QLabel* LbLastComp = nullptr;
    QLineEdit* TbLastComp = nullptr;
    QLabel* LbLastUnit = nullptr;

    QGroupBox* FrDispFreq = nullptr;
    std::array<QRadioButton*, 2> OpSpecType{};  ///< all lines, harmonics only
    QLabel* LbFundFreq = nullptr;
    QLineEdit* TbFundFreq = nullptr;
    QLabel* LbFundFreqUnit = nullptr;

protected:
    void onAccept() override;
    void onCancel() override;
    void onCloseBox() override { onCancel(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the range message says.
    struct Range {
        TextId message;
        ValueText low;
        ValueText high;
    };

    void addYAxisGroup();
    void addXAxisGroup();
    void addSpectrumGroup();
    QRadioButton* addChoice(TextId text, TextId hint, std::function<ScaleResult()> choose);
    QGridLayout& addGrid();
    void addField(QGridLayout& grid, QLabel* label, QLineEdit* box, QLabel* unit);

    void fill();
    void fillRange();
    void showValue(QLineEdit& box, QLabel& unit, const ValueText& value);

    /// False when a text was refused; its box then has the focus.
    bool applyEdits();
    bool apply(QLineEdit& box);
    ScaleResult set(const QLineEdit& box, double typed);
    Range rangeOf(const QLineEdit& box) const;
    bool byFrequency() const { return m_spectrum.View.XMode == SpXMode::Frequency; }

    const int m_window;
    Spectrum& m_spectrum;
    const Spectrum m_saved;
    const SpViewRecord m_savedDefaults;
    std::map<QLineEdit*, QString> m_shown;  ///< the texts that stand for what is in effect
    bool m_applying = false;
};
