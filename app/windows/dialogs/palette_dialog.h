// The dialog that shows an instrument's screen in colour or in black and white.
#pragma once

#include "app/services/dialog.h"

#include <array>

class FmPalette : public Dialog {
public:
    explicit FmPalette(int window);

    /// Indexed by palette number.
    std::array<QRadioButton*, 2> OpPalette{};

protected:
    void onCancel() override;

private:
    void choose(int palette) const;

    int m_window;
    int m_original;
};
