/*
 * Holds the display settings of a window and answers what its commands may do. The setters write
 * the flag into the window's record first and draw afterwards, since drawing has to find the new
 * state; the toggles go through the same setters. Questions about graphs and pictures are passed
 * to the operations of the kind, with a fixed answer for kinds that have none.
 */
#include "app/windows/view.h"

#include "app/link/models.h"
#include "app/services/main_window.h"
#include "app/windows/description/description.h"
#include "app/windows/description/line_box.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/kind_ops.h"
#include "app/windows/window_table.h"

namespace {

/// A drop may miss the plot by this much. The room above it holds the heads of the cursors.
constexpr QMargins DropTolerance{3, 8, 3, 0};

/// As a screen's palette count: the user has no choice.
constexpr int FixedPalette = 2;

bool AskGraph(int window, bool (*GraphOps::*query)(int))
{
    const GraphOps* ops = WinGraphOps(window);
    return ops && (ops->*query)(window);
}

bool HitsPlot(int window, QPoint inGraph)
{
    // A window without graph operations has no plot to aim at, so its whole graph accepts the
    // drop.
    const GraphOps* ops = WinGraphOps(window);
    if (!ops)
        return true;
    const Rect plot = ops->PlotRect(window);
    // The width leaves out the Right and Bottom edges. A plot from 10 to 110 across and 20 to 80
    // down covers 10 to 109 and 20 to 79, and with the tolerance 7 to 112 and 12 to 79.
    const QRect withoutFarEdges(plot.Left, plot.Top, plot.Right - plot.Left, plot.Bottom - plot.Top);
    return withoutFarEdges.marginsAdded(DropTolerance).contains(inGraph);
}

}  // namespace

bool WinCursorsShown(int window)
{
    return WinInUse(window) && WindowTable[window].Cursors != CursorState::Hidden;
}

void WinSetCursors(CursorState state, int window)
{
    const GraphOps* ops = WinGraphOps(window);
    if (!ops)
        return;
    WindowTable[window].Cursors = state;
    ops->SetCursorsDefault(state != CursorState::Hidden);
    WinDraw(window, true);
}

void WinToggleCursors(int window)
{
    WinSetCursors(WinCursorsShown(window) ? CursorState::Hidden : CursorState::BringIntoView, window);
}

bool WinViewDb(int window)
{
    return WinInUse(window) && WindowTable[window].ViewDb;
}

void WinSetViewDb(bool shown, int window)
{
    if (!WinInUse(window))
        return;
    WindowTable[window].ViewDb = shown;
    // The window keeps its own flag in any case, but only kinds with a data table take it over as
    // their default.
    if (WinHasDataTable(window))
        WinOps(window)->SetViewDbDefault(shown);
    WinDraw(window, true);
}

void WinToggleViewDb(int window)
{
    WinSetViewDb(!WinViewDb(window), window);
}

bool WinDescrVisible(int window)
{
    return WinHasDescr(window) && WindowTable[window].DescrVisible;
}

bool WinHasDescr(int window)
{
    return DescrLineCount(window) > 0;
}

void WinSetDescrVisible(bool shown, int window)
{
    const DocumentForm* form = WinForm(window);
    if (!form)
        return;
    // The first text box is emptied before the line is added, so that text left in it doesn't turn
    // up as the new description.
    if (shown && !WinHasDescr(window)) {
        form->TbDescr[0]->setText({});
        DescrAddLines(1, window);
    }
    WindowTable[window].DescrVisible = shown;
    // For a minimized window only the flag changes.
    if (!WinIsMinimized(window))
        WinDraw(window, true);
}

void WinToggleDescr(int window)
{
    WinSetDescrVisible(!WinDescrVisible(window), window);
}

bool WinCanScale(int window)
{
    // A spectrum can be scaled even when empty, a waveform only when it has content.
    return WinKind(window) == WindowKind::Spectrum || (WinKind(window) == WindowKind::Waveform && !WinIsEmpty(window));
}

bool WinCanColor(int window)
{
    const PictureOps* picture = WinPictureOps(window);
    return !picture || picture->PaletteCount(window) != FixedPalette;
}

bool WinCanZoomIn(int window)
{
    return AskGraph(window, &GraphOps::CanZoomIn);
}

bool WinCanZoomOut(int window)
{
    return AskGraph(window, &GraphOps::CanZoomOut);
}

bool WinCanZoomReset(int window)
{
    return AskGraph(window, &GraphOps::CanZoomReset);
}

bool WinRatioAvail(int window)
{
    return WinKind(window) == WindowKind::Screen && !WinIsPicture(window) && InsIs55x(WinModel(window));
}

bool WinRatio43Get(int window)
{
    const PictureOps* picture = WinPictureOps(window);
    return picture && picture->Ratio43(window);
}

int WinDropTarget(int window, Point point)
{
    const DocumentForm* source = WinForm(window);
    if (!source)
        return NoDropTarget;
    const QPoint inFrame = source->PbGraph->mapTo(MfWindow, QPoint(point.X, point.Y));
    // This finds the topmost widget, so a graph covered by another window is not hit.
    const QWidget* hit = MfWindow->childAt(inFrame);
    if (hit == MfClient->viewport())
        return DropOnBackground;

    // The source window is among the candidates, so a drop on its own plot returns its own number.
    // Once the graph under the point is found the search ends, even if the plot is missed.
    for (const int target : WinAll(WinKind(window))) {
        if (const DocumentForm* form = WinForm(target); form && form->PbGraph == hit)
            return HitsPlot(target, hit->mapFrom(MfWindow, inFrame)) ? target : NoDropTarget;
    }
    return NoDropTarget;
}
