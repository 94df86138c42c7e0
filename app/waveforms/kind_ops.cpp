// The table through which the window layer reaches waveform windows.
#include "app/windows/kind_ops.h"
#include "app/waveforms/forms/scale_dialog.h"
#include "app/waveforms/forms/wave_form.h"
#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/graph/drawing.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/scales/zoom.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/view_settings.h"
#include "app/waveforms/wave_window.h"

#include <array>

namespace {

// Pairs the field that holds a grid flag with the method that changes it. Reading goes straight to
// the record, while a change has to go through the setter, which is also told whether to redraw.
struct GridFlagAccess {
    bool WaveWindowRecord::* Field;
    void (*Set)(bool on, int window, bool redraw);
};

const GridFlagAccess& accessTo(GridFlag flag)
{
    // The value of a `GridFlag` is the index here. The check below compares only the number of
    // entries, so a flag that is added or moved in the enumeration must be added or moved here
    // too.
    static constexpr auto InOrderOfFlags = std::to_array<GridFlagAccess>({
        {&WaveWindowRecord::ShowXGrid, WavScaleSetShowXGrid},
        {&WaveWindowRecord::ShowYGrid, WavScaleSetShowYGrid},
        {&WaveWindowRecord::ShowXTics, WavScaleSetShowXTics},
        {&WaveWindowRecord::ShowYTics, WavScaleSetShowYTics},
    });
    static_assert(InOrderOfFlags.size() == GridFlagCount);
    return InOrderOfFlags[static_cast<std::size_t>(flag)];
}

GraphTitles titlesOf(int window)
{
    // Comes before the reading, so that the table holds the renewed titles.
    WvRenewDefaultTitles(window);
    const TraceRecord& active = TraceTable[WavActiveTrace(window)];
    return {active.Name,         active.XTitle,       active.YTitle,
            active.XTitleCustom, active.YTitleCustom, WavScaleVertYLabel(window)};
}

// The flag for x goes to all traces of the window, the one for y to the active trace alone; the
// other traces keep theirs.
void setCustomTitleFlags(bool customX, bool customY, int window)
{
    for (const int trace : WvTraces(window)) {
        TraceTable[trace].XTitleCustom = customX;
        if (trace == WavActiveTrace(window))
            TraceTable[trace].YTitleCustom = customY;
    }
}

// Turns a setter for a trace into one for a window, looking up the active trace at each call. As
// the setter is a template argument, each use is a plain function whose address fits into the
// constant table below.
template <void (*SetTitle)(std::string_view, int, bool)>
void onActiveTrace(std::string_view text, int window, bool redraw)
{
    SetTitle(text, WavActiveTrace(window), redraw);
}

// Gives one entry for each trace, in the order of `WvTraces`. The first curve speaks for its
// trace, and -1 keeps the place of a trace without curves.
std::vector<int> traceSources(int window)
{
    std::vector<int> sources;
    for (const int trace : WvTraces(window))
        sources.push_back(WvCurveCount(trace) > 0 ? CurveTable[WvFirstCurve(trace)].SourceCode : -1);
    return sources;
}

constexpr PositionOps Positions{
    .Count = WvWinMaxCurveCount,
    .First = WvWinMinRelPos,
    .Last = WvWinMaxRelPos,
    .Current = WvWinMinCurrentPos,
    .StepTo = WvWinStepTo,
    .AfterStep = WvTracesSpectrumUpdate,
};

// Lambdas without captures convert to function pointers, so they can adapt arguments here.
// `CursorStep` drops the size of the step, and `SetCursorsDefault` changes the common
// `WavePanels`, not a window.
constexpr GraphOps Graph{
    .PlotRect = [](int window) { return WvRecord(window).PlotRect; },
    .CursorStep = [](int window, int cursor, int direction, bool /*big*/) { WvCursorStep(window, cursor, direction); },
    .SetCursorsDefault = [](bool shown) { WavePanels.Cursors = shown; },
    .Titles = titlesOf,
    .SetGraphTitle = onActiveTrace<WvSetTraceTitle>,
    .SetXTitle = onActiveTrace<WavScaleSetXTitle>,
    .SetYTitle = onActiveTrace<WavScaleSetYTitle>,
    .SetCustomTitleFlags = setCustomTitleFlags,
    .SetVertYLabel = WavScaleSetVertYLabel,
    .GridShown = [](int window, GridFlag flag) { return WvRecord(window).*accessTo(flag).Field; },
    .SetGridShown = [](bool shown, int window, GridFlag flag,
                       bool redraw) { accessTo(flag).Set(shown, window, redraw); },
    .CanZoomIn = WavScaleCanZoomIn,
    .CanZoomOut = WavScaleCanZoomUndo,
    .CanZoomReset = WavScaleHasZoomHistory,
    .ZoomIn = [](int window) { WavScaleZoomStep(window, true); },
    .ZoomUndo = WavScaleZoomUndo,
    .ScaleDialog = WavScaleDialog,
};

constexpr KindOps Waveforms{
    .MakeForm = MakeDocumentForm<MfWv>,
    .GetWindow =
        [](int curveType, const WindowPlacement& placement) {
            // The request's other fields keep their defaults, and of the result only the window's
            // number is passed on.
            return WvWinGet({.CurveType = curveType, .Placement = placement}).Window;
        },
    .FreeData = [](int window) { WvWinFreeTraces(window, true); },
    .Draw = WvDraw,
    .Render = WvRenderWithDescr,
    .Print = WvPrint,
    .Preview = WvPreview,
    .ColorGet = WvColorGet,
    .ColorSet = WvColorSet,
    .CurveTime = WvCurveTime,
    .IsEmpty = WvWinIsEmpty,
    .IsVariant = WvIsSpecialCurve,
    .TraceSources = traceSources,
    .SetViewDbDefault = [](bool shown) { WavePanels.DataTable = shown; },
    .Positions = &Positions,
    .Graph = &Graph,
};

}  // namespace

// The table has static storage, so the reference holds for the whole run.
const KindOps& WvKindOps()
{
    return Waveforms;
}
