// The dialog in which the user chooses among the open windows.
#pragma once

#include "app/services/dialog.h"
#include "app/windows/selection.h"

#include <QListWidget>

class FmWinSel : public Dialog {
public:
    /// `preselect` is a window number or `PreselectUnsaved`.
    FmWinSel(WindowSelection candidates, SelectOperation operation, int preselect);

    /// In the order of the list.
    WindowSelection chosen() const;

    QListWidget* LxWin = nullptr;
    QPushButton* BtAll = nullptr;  ///< both null when only one window can be chosen
    QPushButton* BtClear = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(int preselect);
    void updateButtons();

    WindowSelection m_candidates;
    SelectOperation m_operation;
};
