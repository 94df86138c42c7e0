// What the window layer can do with a spectrum window.
#include "app/windows/kind_ops.h"

#include "app/waveforms/spectrum/cursors.h"
#include "app/waveforms/spectrum/drawing.h"
#include "app/waveforms/spectrum/form.h"
#include "app/waveforms/spectrum/scale_dialog.h"
#include "app/waveforms/spectrum/setters.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/windows/dispatch.h"

#include <array>

namespace {

/// Null for a number that is no slot.
Color* ColorSlot(SpLayoutRecord& layout, SpViewRecord& view, int slot)
{
    // The place in this array is the slot number, so the order must stay as callers count it. The
    // bar colour comes from the view record and the others from the layout record, which is why
    // both are passed in.
    const std::array slots{&layout.BackColour, &view.BarColour,           &layout.GridColour,
                           &layout.TextColour, &layout.Cursors[0].Colour, &layout.Cursors[1].Colour};
    // A slot added to the count but not to the array, or the other way round, does not compile.
    static_assert(std::tuple_size_v<decltype(slots)> == SpectrumColorSlots);
    return slot >= 0 && slot < std::ssize(slots) ? slots[slot] : nullptr;
}

Color SpColorGet(int window, int slot)
{
    const Color* color = ColorSlot(SpRecords(window).Layout, SpRecords(window).View, slot);
    return color ? *color : Black;
}

void SpColorSet(Color color, int window, int slot, bool redraw)
{
    // The colour goes into the window's records and also into the defaults. Whether a slot is null
    // depends on its number alone, so this one check covers the pointer into the defaults too.
    Color* const own = ColorSlot(SpRecords(window).Layout, SpRecords(window).View, slot);
    if (!own)
        return;
    *own = *ColorSlot(SpLayoutDefaults, SpViewDefaults, slot) = color;
    // A colour changes no font and no distance, so the present layout is kept.
    if (redraw)
        SpDraw(window, false);
}

double SpCurveTime(int window)
{
    return SpRecords(window).Data.Curve.Time;
}

void SpRenderWithDescr(int window, platform::DeviceContext& box, bool /*atDefaultSize*/)
{
    WinRenderShown(window, box);
}

GraphTitles Titles(int window)
{
    const SpViewRecord& view = SpRecords(window).View;
    return {view.GraphTitle, view.XTitle, view.YTitle, view.XTitleCustom, view.YTitleCustom, view.VertYLabel};
}

void SetCustomTitleFlags(bool customX, bool customY, int window)
{
    SpRecords(window).View.XTitleCustom = customX;
    SpRecords(window).View.YTitleCustom = customY;
}

bool GridShown(int window, GridFlag flag)
{
    const SpLayoutRecord& layout = SpRecords(window).Layout;
    // Here and in `SetGridShown`, a flag other than `XGrid` means the y grid.
    return flag == GridFlag::XGrid ? layout.ShowXGrid : layout.ShowYGrid;
}

void SetGridShown(bool shown, int window, GridFlag flag, bool redraw)
{
    (flag == GridFlag::XGrid ? SpScaleSetShowXGrid : SpScaleSetShowYGrid)(shown, window, redraw);
}

// The graph functions that the window layer reaches through pointers. The lambdas adapt what does
// not fit as it stands: `ZoomIn` fixes the second argument of the zoom step, and
// `SetCursorsDefault` writes a default without touching any window's own records.
constexpr GraphOps Graph{
    .PlotRect = [](int window) { return SpRecords(window).Layout.PlotRect; },
    .CursorStep = SpCursorStep,
    .SetCursorsDefault = [](bool shown) { SpWindowFlagDefaults.Cursors = shown; },
    .Titles = Titles,
    .SetGraphTitle = SpSetTitle,
    .SetXTitle = SpScaleSetXTitle,
    .SetYTitle = SpScaleSetYTitle,
    .SetCustomTitleFlags = SetCustomTitleFlags,
    .SetVertYLabel = SpScaleSetVertYLabel,
    .GridShown = GridShown,
    .SetGridShown = SetGridShown,
    .CanZoomIn = SpScaleCanZoomIn,
    .CanZoomOut = SpScaleCanZoomUndo,
    .CanZoomReset = SpScaleHasZoomHistory,
    .ZoomIn = [](int window) { SpScaleZoomStep(window, true); },
    .ZoomUndo = SpScaleZoomUndo,
    .ScaleDialog = SpCmdScaleDialog,
};

}  // namespace

const KindOps& SpKindOps()
{
    // Being static, the table outlives the call, so the reference may be kept. `Graph` can be
    // pointed to in a constant expression because it has static storage as well. A spectrum with
    // an error counts as empty.
    static constexpr KindOps Ops{
        .MakeForm = MakeDocumentForm<MfSp>,
        .GetWindow = [](int curveType, const WindowPlacement& placement) { return SpWinGet(0, placement, curveType); },
        .FreeData = SpDataFree,
        .Draw = SpDraw,
        .Render = SpRenderWithDescr,
        .Print = SpPrint,
        .Preview = SpPreview,
        .ColorGet = SpColorGet,
        .ColorSet = SpColorSet,
        .CurveTime = SpCurveTime,
        .IsEmpty = SpHasError,
        .SetViewDbDefault = [](bool shown) { SpWindowFlagDefaults.ViewDb = shown; },
        .Graph = &Graph,
    };
    return Ops;
}
