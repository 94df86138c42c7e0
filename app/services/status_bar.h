// The main frame's status bar: four panels and the connection icons.
#pragma once

#include "app/services/picture_box.h"

#include <QLabel>
#include <QStatusBar>

class FrameStatusBar : public QStatusBar {
public:
    FrameStatusBar();

    QLabel* const MessagePanel;
    PictureBox* const ProgressBar;
    QLabel* const CountdownPanel;  ///< of repeated transfers
    QLabel* const CountPanel;
    QLabel* const ImConnect;
    QLabel* const ImNoConnect;

    void showConnected(bool connected);

    /// Set by the shell's main frame when it makes the bar: the pop-up menu of a right click is the shell's.
    void (*PopupHook)() = nullptr;
    /// Set by the shell's main frame: a click on the connection icon opens the link's connect dialog, which the bar
    /// beneath the link cannot name.
    void (*ConnectHook)() = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
