// The dialog that steps the active window through its frames.
#pragma once

#include "app/services/dialog.h"
#include "app/windows/stepping.h"

#include <QLineEdit>
#include <QSlider>

#include <string_view>

class FmRpView : public Dialog {
public:
    FmRpView();

    QSlider* SlShot = nullptr;
    QLabel* LbMin = nullptr;
    QLabel* LbMax = nullptr;
    QPushButton* BtFirst = nullptr;
    QPushButton* BtPrev = nullptr;
    QLineEdit* TbShot = nullptr;
    QPushButton* BtNext = nullptr;
    QPushButton* BtLast = nullptr;

private:
    void onAccept() override;
    /// Unlike the close box, it takes the window back to where it was.
    void onCancel() override;
    /// A click into the number box takes the number that has been typed there.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void addSlider();
    QPushButton* addStepButton(Step step, std::string_view picture, TextId context, TextId hint);
    void addNumberBox();

    void stepTo(int position);
    /// Steps to the typed number, or tells the user why not.
    bool TbShotSet();
    void showPosition();

    const int m_window;
    const int m_startPosition;
};
