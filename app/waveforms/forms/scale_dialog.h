// The dialog that sets the y scale of the active trace and the x scale of its window. Every change shows at once, and
// Cancel puts the old scales back.
#pragma once

#include "app/services/dialog.h"
#include "app/waveforms/forms/scale_field.h"
#include "app/waveforms/forms/scale_values.h"
#include "kw47/wave_records.h"

#include <array>

class QGridLayout;

class FmWvScale : public Dialog {
public:
    /// `trace` has a curve.
    explicit FmWvScale(int trace);
    ~FmWvScale() override;

    ScaleField* CbYScale = nullptr;
    ScaleField* CbYat50 = nullptr;
    ScaleField* CbXScale = nullptr;
    ScaleField* CbXat0 = nullptr;
    QPushButton* BtYDefault = nullptr;
    QPushButton* BtXDefault = nullptr;
    QPushButton* BtAllPoints = nullptr;

protected:
    void onAccept() override;
    void onCancel() override;

private:
    struct Entry {
        ScaleField* Field = nullptr;
        QLabel* Label = nullptr;
        bool ListComplete = true;
    };

    Entry& entry(ScaleValue value) { return m_entries[static_cast<std::size_t>(value)]; }
    QGridLayout& addAxisGroup(TextId caption, TextId hint);
    ScaleField* addField(QGridLayout& grid, ScaleValue value, TextId label, TextId context);
    QPushButton* addScaleButton(QGridLayout& grid, int row, TextId text, TextId hint, std::function<void()> change);

    void onFieldApplied(ScaleValue value, ScaleField::Cause cause);
    bool apply(ScaleValue value);
    void refuse(ScaleValue value);
    void fillList(ScaleValue value);
    void showScales();

    int m_trace;
    TraceRecord m_traceAtOpen;
    std::array<Entry, ScaleValueCount> m_entries;
    bool m_rangeMessageShowing = false;
};

/// Shows the dialog, if the window's active trace has a curve.
void WavScaleDialog(int window);
