/*
 * Routes an operation on a window number to the table of functions for that window's kind, and
 * decides when a resized window is drawn. OpsOfKind picks the table, and the accessors built on it
 * give null where there is none. A resize either redraws at once through WinRedrawNow or sets
 * RedrawPending, which WinServePendingRedraw works off later. Both paths end in LayOutAndDraw.
 */
#include "app/windows/dispatch.h"

#include "app/services/status.h"
#include "app/windows/description/description.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/kind_ops.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

constexpr int BackgroundSlot = 0;
constexpr int TextSlot = 3;
// Slot 3 of a waveform is its third trace, so its text has a slot of its own.
constexpr int WaveformTextSlot = 10;

/// While a border is being dragged, the window is drawn once in this many housekeeping ticks.
constexpr int TicksPerDragRedraw = 25;
int TicksWaited = 0;

bool LeftButtonDown()
{
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void LayOutAndDraw(DocumentForm& form)
{
    const int window = form.number();
    // While this scope lasts, size changes made by the layout return early from WinOnResize and do
    // not start a second redraw.
    const RedrawingScope redrawing(window);
    if (WinDescrVisible(window))
        DescrShow(window);
    else
        DescrHide(window);

    // Fit is optional. For a ready window it takes the place of both steps below; otherwise the
    // graph is placed here, and a window that is not ready gets no drawing.
    const auto fit = WinOps(window)->Fit;
    if (fit && WinReady(window)) {
        fit(window);
    } else {
        FrmPlaceGraph(form);
        if (WinReady(window))
            WinDraw(window, true);
    }
    DescrLayout(window);
}

void DrawDescription(int window, platform::DeviceContext& box, int top)
{
    const platform::DeviceContext::SavedState saved(box);
    box.setForeColor(WinTextColor(window));
    box.setLineStyle(platform::LineStyle::Dot);
    box.line({0, top}, {box.width(), top});

    box.setFont(DescrFont(window));
    // With top 300 and a text height of 12, the lines start at 301, 313 and so on, clear of the
    // dotted line.
    int y = top + 1;
    for (const std::string& line : DescrLines(window)) {
        box.textOut(1, y, line);
        y += box.textHeight();
    }
}

const KindOps* OpsOfKind(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Waveform:
        return &WvKindOps();
    case WindowKind::Spectrum:
        return &SpKindOps();
    case WindowKind::Screen:
        return &ScKindOps();
    case WindowKind::Setup:
        return &SuKindOps();
    default:
        return nullptr;
    }
}

int WindowOfKind(WindowKind kind, int curveType, const WindowPlacement& placement)
{
    const KindOps* ops = OpsOfKind(kind);
    return ops ? ops->GetWindow(curveType, placement) : 0;
}

}  // namespace

const KindOps* WinOps(int window)
{
    return OpsOfKind(WinKind(window));
}

// Null means an unused number or a kind without such operations. A window in use must be of one of
// the four kinds, as the result of WinOps is used directly.
const PositionOps* WinPositionOps(int window)
{
    return WinInUse(window) ? WinOps(window)->Positions : nullptr;
}

const GraphOps* WinGraphOps(int window)
{
    return WinInUse(window) ? WinOps(window)->Graph : nullptr;
}

const PictureOps* WinPictureOps(int window)
{
    return WinInUse(window) ? WinOps(window)->Picture : nullptr;
}

bool WinDraw(int window, bool full)
{
    return WinInUse(window) && WinOps(window)->Draw(window, full);
}

bool WinDrawNew(int window)
{
    WinSetReady(true, window);
    return WinDraw(window, true);
}

bool WinShowNew(int window)
{
    if (!WinDrawNew(window))
        return false;
    WinSetModified(true, window);
    WinBringToFront(window);
    return true;
}

void WinRedrawNow(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form || WinRedrawing(window))
        return;
    // Cleared before the test for a minimised form, so that one does not keep its request. A
    // window that is already redrawing has returned above and keeps it for a later tick.
    WindowTable[window].RedrawPending = false;
    if (form->isMinimized())
        return;
    LayOutAndDraw(*form);
    MnUpdateAll();
}

void WinOnResize(int window)
{
    if (!WinInUse(window) || WinRedrawing(window))
        return;
    if (WinReady(window) && ArrangeMode == Arrangement::None && LeftButtonDown())
        WindowTable[window].RedrawPending = true;
    else
        WinRedrawNow(window);
}

void WinServePendingRedraw()
{
    std::vector<int> pending = WinAll();
    std::erase_if(pending, [](int window) { return !WindowTable[window].RedrawPending; });
    // With the button down, ticks 1 to 24 return and the 25th draws; once the button is up, the
    // next tick draws. The count is shared by the waiting windows and starts again when none
    // waits.
    if (!pending.empty() && LeftButtonDown() && ++TicksWaited < TicksPerDragRedraw)
        return;
    TicksWaited = 0;
    std::ranges::for_each(pending, WinRedrawNow);
}

void WinRender(int window, platform::DeviceContext& box, bool atDefaultSize)
{
    if (const KindOps* ops = WinOps(window))
        ops->Render(window, box, atDefaultSize);
}

void WinRenderShown(int window, platform::DeviceContext& box)
{
    const DocumentForm* form = WinForm(window);
    if (!form)
        return;
    const QImage& graph = form->PbGraph->dc().image();
    // A graph of 400 by 300 with a description 40 high gives 400 by 340. Clearing comes after
    // sizing, so the background also covers the strip under the graph.
    box.resize(graph.width(), graph.height() + DescrHeightPx(window));
    box.setBackColor(WinBackColor(window));
    box.clear();
    box.drawImage(0, 0, graph);
    if (WinDescrVisible(window))
        DrawDescription(window, box, graph.height());
}

void WinPrint(int window, int item, platform::DeviceContext& box)
{
    if (const KindOps* ops = WinOps(window))
        ops->Print(window, item, box);
}

void WinPreview(int window, int item, platform::DeviceContext& box)
{
    if (const KindOps* ops = WinOps(window))
        ops->Preview(window, item, box);
}

int KwfMakeWindow(WindowKind kind, int curveType, WindowState state, const WindowPlacement& placement)
{
    // An unchanged count tells that an existing window was taken over: 3 before and 3 after, not
    // 4.
    const int countBefore = WinCount(kind);
    const int window = WindowOfKind(kind, curveType, placement);
    if (window == 0)
        return 0;
    if (state != WindowState::Normal) {
        WinSetState(state, window);
        WinPlacementSet(placement, window);
    } else if (WinCount(kind) == countBefore) {  // An old window was overwritten, and its form is still where it was.
        WinSetState(state, window);
        WinApplyPlacement(window);
    }
    return window;
}

double WinCurveTime(int window)
{
    return WinInUse(window) ? WinOps(window)->CurveTime(window) : 0;
}

Color WinColorGet(int window, int slot)
{
    return WinInUse(window) ? WinOps(window)->ColorGet(window, slot) : Black;
}

bool WinColorSet(Color color, int window, int slot, bool redraw)
{
    // The present colour ends here, so setting the same colour twice causes no second drawing.
    if (!WinInUse(window) || color == NoColor || color == WinColorGet(window, slot))
        return false;
    WinOps(window)->ColorSet(color, window, slot, redraw);
    return true;
}

Color WinBackColor(int window)
{
    return WinColorGet(window, BackgroundSlot);
}

Color WinTextColor(int window)
{
    return WinColorGet(window, WinKind(window) == WindowKind::Waveform ? WaveformTextSlot : TextSlot);
}

void WinApplyBackColor(int window)
{
    if (const DocumentForm* form = WinForm(window))
        FrmSetBackColor(*form->Client, WinBackColor(window));
}
