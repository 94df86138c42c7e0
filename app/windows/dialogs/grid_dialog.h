// The dialog for the grid lines of a waveform or spectrum window, and for the ticks of a waveform window.
#pragma once

#include "app/services/dialog.h"
#include "app/windows/kind_ops.h"

#include <array>
#include <map>

class FmGrid : public Dialog {
public:
    explicit FmGrid(int window);

    // X and Y. A spectrum has no ticks.
    std::array<QCheckBox*, 2> ChGrid{};
    std::array<QCheckBox*, 2> ChTick{};

protected:
    void onCancel() override;

private:
    QCheckBox* addFlag(GridFlag flag, TextId text, TextId hint);
    bool setFlag(GridFlag flag, bool shown, bool redraw) const;

    int m_window;
    WindowKind m_kind;
    std::map<GridFlag, bool> m_original;
};
