/*
 * Copies, deletes and drags traces, and puts scales and cursors back within their limits. A copy
 * passes through a TraceCopy, which holds the settings and its own duplicates of the curves while
 * the target window is made; then a trace is allocated there and the curves are handed to it.
 * Deleting detaches spectra, frees the trace, and rescales what is left before drawing. The
 * command functions open a CommandScope and act on the active trace or the one they are given.
 */
#include "app/waveforms/trace_editing.h"

#include "app/services/general.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/forms/active_trace_dialog.h"
#include "app/waveforms/graph/axes.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A trace with its curves, outside the tables. Making a window for the copy may close that of the original.
class TraceCopy {
public:
    explicit TraceCopy(int trace) : Settings(TraceTable[trace]), Position(WvCurrentPos(trace))
    {
        m_curves.resize(WvCurveCount(trace));
        int slot = WvFirstCurve(trace);
        for (WaveDataRecord& curve : m_curves)
            m_complete = m_complete && WavRegCurveCopy(CurveTable[slot++], curve);
    }

    ~TraceCopy() { std::ranges::for_each(m_curves, WavRegCurveFreeBlocks); }
    // Two copies would free the same blocks twice.
    TraceCopy(const TraceCopy&) = delete;
    TraceCopy& operator=(const TraceCopy&) = delete;

    const TraceRecord Settings;
    const int Position;

    bool complete() const { return m_complete; }

    /// Hands the curves over to a newly allocated trace.
    void moveInto(int trace)
    {
        // Clears the curve numbers of the record, so it has to run before the curves are counted
        // in below.
        WvTraceInit(trace);
        WvTraceCopySettings(Settings, trace);
        TraceRecord& record = TraceTable[trace];
        // Emptying m_curves leaves the destructor nothing to free, because the blocks belong to
        // CurveTable from here on.
        for (WaveDataRecord& curve : std::exchange(m_curves, {})) {
            curve.Trace = trace;
            // Packs the curves from the start of the block, wherever they lay before: trace 3 gets
            // slots 200, 201 and so on. FirstCurve is set inside the loop, so it stays -1 when
            // there are no curves.
            curve.Slot = WvCurveBase(trace) + record.CurveCount++;
            record.FirstCurve = WvCurveBase(trace);
            CurveTable[curve.Slot] = curve;
        }
    }

private:
    std::vector<WaveDataRecord> m_curves;
    bool m_complete = true;
};

int emptyWindow()
{
    MsgAskOnceReset();
    const int window = WvWinGet({.Placement = WinDefaultPlacement(WindowKind::Waveform)}).Window;
    // The window has to be empty, so that the copy becomes its active trace and keeps its own x
    // axis.
    WvWinFreeTraces(window, false);
    return window;
}

/// Gives a new trace the x axis of its window, and ends fit mode. Returns whether the window was in it.
bool joinXAxis(int trace)
{
    TraceRecord& record = TraceTable[trace];
    const TraceRecord& active = TraceTable[WavActiveTrace(record.Window)];
    record.XStart = active.XStart;
    record.XPerDiv = active.XPerDiv;
    record.XTitle = active.XTitle;
    record.XTitleCustom = active.XTitleCustom;
    record.VertYLabel = active.VertYLabel;
    // Cleared first, so that the flag copied from the original does not count as the window's.
    record.FitPending = false;

    bool fitted = false;
    for (const int each : WvTraces(record.Window))
        fitted |= std::exchange(TraceTable[each].FitPending, false);
    return fitted;
}

}  // namespace

bool WvCopyTrace(int trace, int window)
{
    TraceCopy copy(trace);
    if (!copy.complete()) {
        MsgOutOfMemory();
        return false;
    }
    if (window == NewWaveWindow)
        window = emptyWindow();
    if (!WvIsWaveWindow(window))
        return false;

    int position = WvWinMinCurrentPos(window);
    const int added = WvTraceAlloc(window);
    if (added == 0) {
        MsgShowId1(Text::WaveWindowFull, std::to_string(TracesPerWindow));
        return false;
    }
    copy.moveInto(added);

    bool fit = false;
    // The new trace is active only if the window was empty. It then brings its own position, x
    // axis and fit mode; otherwise it adopts those of the window.
    if (added == WavActiveTrace(window)) {
        position = copy.Position;
        fit = copy.Settings.FitPending;
        // The numbers are equal when making the window closed that of the original and the copy
        // took over its place in the table.
        if (trace != added)
            TraceTable[trace].FitPending = false;
    } else {
        fit = joinXAxis(added);
    }
    WvWinStepTo(position, window);
    if (fit)
        WavScaleFit(window, false);

    WinSetModified(true, window);
    WinDrawNew(window);
    WinSetFocus(window);
    return true;
}

void WavCmdCopyTrace(int trace, int window)
{
    const CommandScope command;
    WvCopyTrace(trace, window);
}

void WvCmdCopyTraceTo()
{
    const CommandScope command;
    const int trace = WavActiveTrace(ActiveWindow);
    const WindowSelection targets = WvCopyTargetList(ActiveWindow);
    if (trace == 0 || targets.empty())
        return;
    // Asks even when there is only one other window, so that the copy is never made by surprise.
    FmWinSel dialog(targets, SelectOperation::TraceTarget, targets.front());
    if (DlgShowModal(dialog) != DialogResult::Accepted)
        return;
    if (const auto chosen = dialog.chosen(); chosen.size() == 1)
        WavCmdCopyTrace(trace, chosen.front());
}

WindowSelection WvCopyTargetList(int window)
{
    WindowSelection targets = WinSelectList(WindowKind::Waveform);
    std::erase(targets, window);
    return targets;
}

bool WvOtherWindowExists(int window)
{
    // A window with traces is itself a waveform window, so a count above 1 means that there is
    // another.
    return !WvWinIsEmpty(window) && WinCount(WindowKind::Waveform) > 1;
}

void WvTraceDelete(int trace)
{
    // Read now, because WvTraceFree sets the field to 0.
    const int window = TraceTable[trace].Window;
    SpDetachSource(trace);
    WvTraceFree(trace);
    WvRescale(window);
    WinSetModified(true, window);
    WinDraw(window, true);
}

void WvCmdDeleteTrace(bool ask)
{
    const CommandScope command;
    const int trace = WavActiveTrace(ActiveWindow);
    if (trace != 0 && (!ask || MsgAskYesNo(Text::WaveAskDelete) == Answer::Yes))
        WvTraceDelete(trace);
}

// The window must be a waveform window, even if it is empty, as WvRecord throws otherwise.
void WvRescale(int window)
{
    if (const int active = WavActiveTrace(window); active != 0) {
        WavScaleSetXDiv(WavScaleXDivRange(window).clamp(TraceTable[active].XPerDiv), active, false);
        WavScaleSetXStart(WavScaleClampXStart(WavScaleXStart(active), window), active, false);
    }
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        WavScaleSetYDiv(WavScaleYDivRange(curve).clamp(trace.YPerDiv), trace.Index, false);
        WavScaleSetYCentre(WavScaleYCentreRange(trace.Index).clamp(trace.YCentre), trace.Index, false);
    }

    const int exponent = WavScaleXExp(window, Precision::Resolution);
    for (CursorRecord& cursor : WvRecord(window).Cursor) {
        // A cursor outside the x range is unset rather than moved to the edge.
        if (!DblInRound(cursor.Position, WavRegWinFirstX(window), WavRegWinLastX(window), exponent))
            cursor.Position = CursorUnset;
    }
}

// Without `apply` the stored centre does not change, so `pixels` counts from the start of the drag
// and not from the previous call.
void WvTraceDragOffset(int trace, int pixels, bool apply)
{
    const auto* curve = WvShownCurve(trace);
    if (!curve)
        return;
    const TraceRecord& record = TraceTable[trace];
    const WaveWindowRecord& view = WvRecord(record.Window);
    const int gridHeight = view.GridRect.Bottom - view.GridRect.Top;
    // At least 1, so that a very low grid does not lead to a division by zero.
    const int divisionHeight = std::max(gridHeight / WavXDivisions(record.Window, GraphAxis::Y), 1);
    // Whole tenths, cut towards zero: a grid of 400 pixels with 8 divisions has 50 for each, so 12
    // pixels give 2 tenths. The trace moves up when the value at the centre goes down, hence the
    // subtraction below.
    const int tenths = pixels * 10 / divisionHeight;
    const double centre =
        WavScaleYCentreRange(trace).clamp(WavScaleRoundY(record.YCentre - tenths * record.YPerDiv / 10, *curve));

    if (apply)
        WavScaleSetYCentre(centre, trace, true);
    else
        WavScaleDrawYScale(WinBindForm(record.Window).PbGraph->dc(), view, trace, centre);
}

void WvActDialog()
{
    if (!WvWinIsEmpty(ActiveWindow))
        DlgShow<FmWvAct>(ActiveWindow);
}
