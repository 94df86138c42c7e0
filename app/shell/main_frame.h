// The one main window. It holds the controls and forwards their events; what they do is decided elsewhere.
#pragma once

#include "platform/clock.h"

#include <QMainWindow>
#include <QMdiArea>

class FrameStatusBar;
class FrameToolbar;

class MainFrame : public QMainWindow {
public:
    /// It has no texts yet: the language library may be missing.
    MainFrame();

    QMdiArea* const Client;  ///< holds the document windows
    FrameToolbar* const PbToolbar;
    FrameStatusBar* const PbStatusBar;

    /// Housekeeping: it ticks after a second, and from then on every 50 ms.
    platform::Timer TmTips;
    platform::Timer TmProgress;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    platform::Timer m_stateSettled;
};

/// Made at start-up, and lasts as long as the process.
extern MainFrame* MfMain;

/// Shows the document's name in the caption, with a star while it has unsaved changes. The services' `PrjUpdateCaption`
/// calls it.
void FrmUpdateCaption();

/// The main frame's housekeeping tick: pending redraws, tool tips, the port's events and the offer to reconnect.
void WinTimerTick();
