/*
 * Builds waveform windows, steps them through their curves and switches their view flags. WvWinGet
 * creates the window, runs WvWinInit, adds the first trace and binds the form in that order, since
 * WvWinInit frees the traces that the window has. View flags live twice, in the window's own
 * record and in WaveViewDefaults, from which a new window copies them; a change is written to
 * both.
 */
#include "app/waveforms/wave_window.h"

#include "app/link/models.h"
#include "app/services/status.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/recorder_ops.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/view_settings.h"
#include "app/windows/closing.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

using ViewFlag = bool WaveWindowRecord::*;

/// The models with a replay memory give each source a colour of its own.
int colorSource(const WindowRequest& request)
{
    // Negative entries are passed over. With none left, or a curve type other than 0, the colour
    // follows the trace's place.
    const auto first = std::ranges::find_if(request.Sources, [](int source) { return source >= 0; });
    const bool bySource = request.CurveType == 0 && InsHasReplay(ConnectedType) && first != request.Sources.end();
    return bySource ? *first : NoColorSource;
}

bool flagOf(int window, ViewFlag flag)
{
    return WvIsWaveWindow(window) && WvRecord(window).*flag;
}

void setLayoutFlag(int window, ViewFlag flag, bool on)
{
    if (!WvIsWaveWindow(window))
        return;
    WvRecord(window).*flag = WaveViewDefaults.*flag = on;
    WinDraw(window, true);
}

void setGridFlag(int window, ViewFlag flag, bool on, bool redraw)
{
    // Setting the value that the window already has ends here: the default stays and nothing is
    // drawn. The layout flags differ, as they write the default and draw each time.
    if (std::exchange(WvRecord(window).*flag, on) == on)
        return;
    WaveViewDefaults.*flag = on;
    if (redraw)
        WinDraw(window, false);
}

}  // namespace

WindowSlot WvWinGet(WindowRequest request)
{
    request.Kind = WindowKind::Waveform;
    const WindowSlot slot = WinCreate(request);
    if (slot.Window == 0)
        return {};
    try {
        WvWinInit(slot.Window, slot.Reused);
        WvTraceInit(WvTraceAlloc(slot.Window), slot.Reused, colorSource(request));
        WinBindForm(slot.Window);
        return slot;
    } catch (const std::exception& failure) {
        // A failure in any of the three steps above gives the caller window 0, just as when no
        // window was obtained.
        WinFailClose(slot.Window, "WvWinGet", failure);
        return {};
    }
}

void WvWinInit(int window, bool reused)
{
    // In a refilled window the spectra stay linked and follow the traces put there next; for a new
    // window they are detached.
    WvWinFreeTraces(window, !reused);
    WaveWindowRecord& view = WvRecord(window);
    if (!reused) {
        // This overwrites the whole record, so the window number and the index must be set after
        // it.
        view = WaveViewDefaults;
        WindowTable[window].ViewDb = WavePanels.DataTable;
        WindowTable[window].Cursors = WavePanels.Cursors ? CursorState::Shown : CursorState::Hidden;
    }
    view.Window = window;
    view.KindIndex = WinKindIndex(window);
    view.MeterWindow = false;
}

void WvWinClose(int window)
{
    WinClose(window);
}

void WvNewProject()
{
    // The old VertYLabel is read into the new record before the assignment, so it survives while
    // the other fields return to their initial values.
    TraceDefaults = {.VertYLabel = TraceDefaults.VertYLabel};
    for (CursorRecord& cursor : WaveViewDefaults.Cursor)
        cursor.Position = CursorUnset;
    if (RecorderOps.ClearAll)
        RecorderOps.ClearAll();
}

StepResult WvWinStepTo(int position, int window)
{
    if (position < WvWinMinRelPos(window) || position > WvWinMaxRelPos(window))
        return StepResult::OutOfRange;

    bool stepped = false;
    for (const int trace : WvTraces(window)) {
        // With a first position of -2, a step to -4 takes the curve at -2. A trace without a valid
        // curve there keeps its current one, and one changed trace is enough for Stepped.
        if (const int slot = WvCurveAtPos(std::max(position, WvFirstPos(trace)), trace); WavCurveValid(slot, trace))
            stepped |= std::exchange(TraceTable[trace].CurrentCurve, slot) != slot;
    }
    return stepped ? StepResult::Stepped : StepResult::Unchanged;
}

double WvCurveTime(int window)
{
    return WvShownOrBlank(WavActiveTrace(window)).Time;
}

bool WvIsSpecialCurve(int window)
{
    // Without a shown curve, the curve type of the window itself decides.
    const auto* curve = WvShownCurve(WavActiveTrace(window));
    return WvIsWaveWindow(window) && WvIsMeterCurveType(curve ? curve->SourceCode : WinCurveType(window));
}

bool WvSingleCurveView(int window)
{
    return flagOf(window, &WaveWindowRecord::SingleCurve);
}

void WvSetSingleCurve(int window, bool on)
{
    setLayoutFlag(window, &WaveWindowRecord::SingleCurve, on);
}

void WvCmdSingleCurve()
{
    const CommandScope command;
    WvSetSingleCurve(ActiveWindow, !WvSingleCurveView(ActiveWindow));
}

bool WavScaleAllY(int window)
{
    return flagOf(window, &WaveWindowRecord::AllYScales);
}

void WavScaleSetAllY(int window, bool on)
{
    setLayoutFlag(window, &WaveWindowRecord::AllYScales, on);
}

void WavScaleToggleAllY(int window)
{
    WavScaleSetAllY(window, !WavScaleAllY(window));
}

void WavScaleCmdAllY()
{
    const CommandScope command;
    WavScaleToggleAllY(ActiveWindow);
}

void WavScaleSetShowXGrid(bool on, int window, bool redraw)
{
    setGridFlag(window, &WaveWindowRecord::ShowXGrid, on, redraw);
}

void WavScaleSetShowYGrid(bool on, int window, bool redraw)
{
    setGridFlag(window, &WaveWindowRecord::ShowYGrid, on, redraw);
}

void WavScaleSetShowXTics(bool on, int window, bool redraw)
{
    setGridFlag(window, &WaveWindowRecord::ShowXTics, on, redraw);
}

void WavScaleSetShowYTics(bool on, int window, bool redraw)
{
    setGridFlag(window, &WaveWindowRecord::ShowYTics, on, redraw);
}
