/*
 * Puts the main window together and passes its events on to the functions that act on them. The
 * constructor creates the workspace, the bars and the timers, then makes the frame and some of its
 * parts reachable through global pointers. Timer ticks, key releases, closing and right clicks on
 * the empty workspace go out through `Guarded`. In server mode, a change of the window's state
 * starts a short delay, after which a visible window is minimized again.
 */
#include "app/shell/main_frame.h"

#include "app/files/document.h"
#include "app/link/connection.h"
#include "app/link/serial_link.h"
#include "app/services/forms.h"
#include "app/services/guard.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status_bar.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menus.h"
#include "app/shell/popups.h"
#include "app/shell/startup.h"
#include "app/shell/toolbar.h"
#include "app/shell/tooltips.h"
#include "app/windows/dispatch.h"
#include "app/windows/window_table.h"
#include "platform/code_page.h"
#include "texts/frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>

// The constructor does not set this, yet `FrmUpdateCaption` and `FrmMainResize` use it without a
// check, so it must be assigned before either runs.
MainFrame* MfMain = nullptr;

namespace {

/// In per cent of the theme's window colour, so that the document windows stand out on light and dark themes.
constexpr int WorkspaceDarkness = 112;

/// A window manager reports passing states while it maps a window. This outlasts them.
constexpr platform::Milliseconds StateSettlingTime{250};

/// A server's window is not for the user.
void FrmMainResize()
{
    // The test for a minimized window also ends the cycle: `showMinimized` below changes the state
    // and so starts the delay once more.
    if (StartMode != RunMode::Server || MfMain->isMinimized() || !MfMain->isVisible())
        return;
    if (StartupDone)
        MsgShowId(Text::ServerStaysMinimized);
    MfMain->showMinimized();
}

}  // namespace

MainFrame::MainFrame()
    : Client(new QMdiArea),
      PbToolbar(new FrameToolbar),
      PbStatusBar(new FrameStatusBar),
      TmTips([] { Guarded("WinTimerTick", WinTimerTick); }),
      TmProgress([] { Guarded("ProgrUpdate", ProgrUpdate); }),
      m_stateSettled([] { Guarded("FrmMainResize", FrmMainResize); })
{
    QApplication::setWindowIcon(FrmIcon("frame/program"));
    // Keeps `QMainWindow` from offering its built-in menu for showing and hiding toolbars.
    setContextMenuPolicy(Qt::NoContextMenu);

    // Qt divides the brightness by the factor, so a value of 240 becomes about 214.
    Client->setBackground(palette().color(QPalette::Window).darker(WorkspaceDarkness));
    Client->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Client->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A scroll area gets its mouse events at the viewport, so a filter on `Client` itself would
    // miss the clicks.
    Client->viewport()->installEventFilter(this);
    setCentralWidget(Client);
    addToolBar(PbToolbar);
    setStatusBar(PbStatusBar);
    PbStatusBar->PopupHook = MnPopupStatusBar;
    PbStatusBar->ConnectHook = InsOpenComDlg;
    MnBuild(*menuBar());

    MfWindow = this;
    MfClient = Client;
    MfStatusBar = PbStatusBar;
    MfProgressTimer = &TmProgress;
}

void FrmUpdateCaption()
{
    // Without this, the caption would go on naming a document whose last window has closed.
    if (WinCount() == 0)
        KwfSetDocName({});

    QString caption = platform::toScreen(AppTitle);
    if (!DocumentName.empty())
        caption += " - " + platform::pathToScreen(DocumentName) + (WinAllSaved() ? "" : " *");
    MfMain->setWindowTitle(caption);
}

bool MainFrame::event(QEvent* event)
{
    // Only the delay starts here; `FrmMainResize` judges the state that holds when it ends.
    if (event->type() == QEvent::WindowStateChange && StartMode == RunMode::Server)
        m_stateSettled.startOnce(StateSettlingTime);
    return QMainWindow::event(event);
}

bool MainFrame::eventFilter(QObject* /*client*/, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(*event);
    // A child at this position is a document window, whose clicks are left to it.
    if (mouse.button() != Qt::RightButton || Client->viewport()->childAt(mouse.position().toPoint()))
        return false;
    Guarded("MnPopupClient", MnPopupClient);
    return true;
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (Guarded("PrjQueryClose", [] { return PrjQueryClose(CloseRequest::ByUser); }))
        PrjExit();
    // Refused even after a yes: ending the program is up to `PrjExit`, and after a no the window
    // simply stays.
    event->ignore();
}

void MainFrame::keyReleaseEvent(QKeyEvent* event)
{
    Guarded("MnKeyUp", [event] { MnKeyUp(*event); });
}

void WinTimerTick()
{
    WinServePendingRedraw();
    TipTimer();
    ComPollEvents();
    InsOfferReconnect();
}
