/*
 * Carries out menu and toolbar commands by applying the window functions to `ActiveWindow` or to
 * all windows. Many run inside a `CommandScope`; those for zooming, scaling and the grid call
 * `StatEndBusy` themselves instead. What depends on the kind of a window goes through its table of
 * operations, and a window without the table is left alone.
 */
#include "app/windows/commands.h"

#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/dialogs/grid_dialog.h"
#include "app/windows/dispatch.h"
#include "app/windows/kind_ops.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "texts/windows.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace {

/// Null when drawing failed.
QImage RenderedPicture(int window)
{
    platform::DeviceContext box;
    // The size tells whether anything was drawn: an image still as large as the untouched one
    // counts as a failure.
    const QSize untouched = box.image().size();
    try {
        WinRender(window, box, false);
    } catch (const std::exception&) {
        return {};
    }
    return box.image().size() == untouched ? QImage() : box.image();
}

void UndoZoom(bool reset)
{
    if (const GraphOps* ops = WinGraphOps(ActiveWindow)) {
        ops->ZoomUndo(ActiveWindow, reset);
        StatEndBusy();
    }
}

}  // namespace

void FileCmdClose()
{
    WinCmdClose();
}

void WinCmdCopy()
{
    const CommandScope command;
    WinCopyToClipboard(ActiveWindow);
}

void WinCopyToClipboard(int window)
{
    const KindOps* ops = WinOps(window);
    // A kind may lack `CopySelectedText`. When it returns true the copy is done, and no picture
    // may replace the text.
    if (!ops || (ops->CopySelectedText && ops->CopySelectedText(window)))
        return;
    const BusyStatus busy(Text::BusyCopying, WinStatusName(window));
    if (const QImage picture = RenderedPicture(window); !picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

void WinCmdScaleDialog()
{
    if (WinCanScale(ActiveWindow))
        WinGraphOps(ActiveWindow)->ScaleDialog(ActiveWindow);
    // The busy state ends even where no dialog was shown.
    StatEndBusy();
}

void WinCmdGrid()
{
    if (WinIsGraphKind(ActiveWindow))
        DlgShow<FmGrid>(ActiveWindow);
    StatEndBusy();
}

void WinCmdDescr()
{
    const CommandScope command;
    WinSetDescrVisible(true, ActiveWindow);
}

void WinCmdDescrToggle()
{
    const CommandScope command;
    WinToggleDescr(ActiveWindow);
}

void WinCmdCursors()
{
    const CommandScope command;
    WinToggleCursors(ActiveWindow);
}

void WinCmdViewDb()
{
    const CommandScope command;
    WinToggleViewDb(ActiveWindow);
}

void WinCmdZoomIn()
{
    if (const GraphOps* ops = WinGraphOps(ActiveWindow)) {
        ops->ZoomIn(ActiveWindow);
        StatEndBusy();
    }
}

void WinCmdZoomOut()
{
    UndoZoom(false);
}

void WinCmdZoomReset()
{
    UndoZoom(true);
}

void WinCmdArrange(Arrangement mode)
{
    const CommandScope command;
    WinArrange(mode);
}

void WinCmdAutoTile()
{
    const CommandScope command;
    WinAutoTileToggle();
}

void WinCmdRestoreSize()
{
    const CommandScope command;
    WinRestoreSize(ActiveWindow);
}

void WinCmdClose()
{
    const CommandScope command;
    // The number is kept in a variable because `WinQuerySave` can activate another window before
    // the close.
    if (const int window = ActiveWindow; WinInUse(window) && WinQuerySave(window))
        WinClose(window);
}

void WinCmdCloseAll()
{
    const CommandScope command;
    // A cancelled question leaves all windows open, since none is closed before it is settled.
    if (WinQuerySave(0))
        std::ranges::for_each(WinAll(), WinClose);
}
