// The dialog in which the user chooses the active trace. Each choice shows at once.
#pragma once

#include "app/services/dialog.h"

#include <vector>

class FmWvAct : public Dialog {
public:
    explicit FmWvAct(int window);

    /// One option for each trace, in display order.
    std::vector<QRadioButton*> WvAct;

protected:
    void onCancel() override;

private:
    int m_savedTrace;
};
