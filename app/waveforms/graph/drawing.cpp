/*
 * Paints a window's graph on its form, or into another picture for printing, previewing and
 * copying. Both ways meet in WvDrawGraph, which lays out when asked to, then paints from the grid
 * up to the cursors. Fonts and rectangles are kept in the window's record, so a draw without
 * layout relies on those of the last one. Drawing into another picture overwrites that same
 * record, so it runs under a SavedView that puts the window's own state back.
 */
#include "app/waveforms/graph/drawing.h"

#include "app/printing/print_picture.h"
#include "app/services/drawing.h"
#include "app/services/guard.h"
#include "app/services/status.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/forms/wave_form.h"
#include "app/waveforms/graph/axes.h"
#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/graph/data_table.h"
#include "app/waveforms/graph/grid.h"
#include "app/waveforms/graph/layout.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/graph/scroll_bars.h"
#include "app/waveforms/recorder_ops.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/view_settings.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "kw47/wav.h"
#include "texts/windows.h"

#include <optional>
#include <utility>
#include <vector>

using platform::DeviceContext;

namespace {

/// Puts a window's record and traces back when it ends, after they were laid out for another picture.
class [[nodiscard]] SavedView {
public:
    explicit SavedView(WaveWindowRecord& view) : m_view(view), m_record(view)
    {
        // The traces live in TraceTable, outside the record, so a copy of the record alone would
        // not bring back their colours.
        for (const int trace : WvTraces(view.Window))
            m_traces.push_back(TraceTable[trace]);
    }

    // Runs when drawing throws as well, so a failed print leaves the window's state as it was.
    ~SavedView()
    {
        m_view = std::move(m_record);
        // Each copy finds its slot by its own Index, which must therefore equal the trace's place
        // in TraceTable.
        for (TraceRecord& trace : m_traces)
            std::swap(TraceTable[trace.Index], trace);
    }

    // A copy of the guard would write the old state back a second time.
    SavedView(const SavedView&) = delete;
    SavedView& operator=(const SavedView&) = delete;

private:
    WaveWindowRecord& m_view;
    WaveWindowRecord m_record;
    std::vector<TraceRecord> m_traces;
};

// Overwrites the window's own colours, so it may run only while a SavedView holds them.
void makeBlackOnWhite(WaveWindowRecord& view)
{
    bool traceLikeGrid = false;
    // The old trace colour is compared with GridColor before that changes. If any trace shared the
    // grid's colour, both become black and still match; otherwise the grid turns grey and stays
    // apart from the curves.
    for (const int trace : WvTraces(view.Window))
        traceLikeGrid |= std::exchange(TraceTable[trace].Color, Black) == view.GridColor;
    view.GridColor = traceLikeGrid ? Black : RgbColor(128, 128, 128);
    view.BackColor = White;
    view.TextColor = Black;
    for (CursorRecord& cursor : view.Cursor)
        cursor.Color = Black;
}

void drawOnForm(int window, bool full)
{
    MfWv& form = WvBindForm(window);
    WaveWindowRecord& view = WvRecord(window);
    DescrRefresh(window);

    DeviceContext& graph = form.PbGraph->dc();
    // Stores the new rectangle and compares the old one with it. After a change of size the stored
    // layout no longer fits, so it is redone even without `full`.
    const bool resized = std::exchange(view.DrawRect, PbClientRect(graph)) != PbClientRect(graph);
    graph.setBackColor(view.BackColor);
    graph.clear();
    WvDrawGraph(graph, view, full || resized);
    // The hook is optional and may be unset.
    if (RecorderOps.DrawValues)
        RecorderOps.DrawValues(graph, view, true);

    WavScaleVScrollSetup(*form.VsY, view);
    WavScaleHScrollSetup(*form.HsX, view);
    WinRefreshCaption(window);
}

}  // namespace

bool WvDraw(int window, bool full)
{
    if (!WinReady(window))
        return false;
    try {
        // A recorder window is drawn in the midst of a series, whose status text is to stay.
        std::optional<BusyStatus> busy;
        // Lasts to the end of the try block, so the status is already taken back when a failure is
        // reported below.
        if (!WvRecord(window).MeterWindow)
            busy.emplace(Text::BusyDrawing, WinStatusName(window));
        drawOnForm(window, full);
        return true;
    } catch (const std::exception& failure) {
        ReportFailure("WvDraw", failure);
        WinCloseNoMemory(window);
        return false;
    }
}

void WvDrawGraph(DeviceContext& box, WaveWindowRecord& view, bool full)
{
    // Comes before the layout, which measures the titles.
    WvRenewDefaultTitles(view.Window);
    if (full)
        WvLayoutGraph(box, view);

    // The layout leaves GridRect alone, so it is derived from PlotRect on every draw.
    view.GridRect = WvGridRect(view);
    WvCursorsWiped(view);
    WvDrawGrid(box, view);
    WvDrawCurves(box, view);

    WavScaleDrawYScales(box, view);
    // Trace 0 means that no trace is active.
    if (const int active = view.ActiveTrace; active != 0) {
        WvDrawTitle(box, view, active);
        WavScaleDrawXStartText(box, view, active, TraceTable[active].XStart);
        WavScaleDrawXTitle(box, view, active);
    }
    WvDrawTriggerMark(box, view);
    WvDrawDataTable(box, view);
    WvDrawReadout(box, view);
    WvDrawCursors(box, view, true);
}

void WvDrawCurves(DeviceContext& box, WaveWindowRecord& view)
{
    // Done before clipping, because cursor heads stand in the headroom above the plot.
    WvDrawCursors(box, view, false);
    const DeviceContext::SavedState saved(box);
    // Curves are scaled by GridRect but clipped to PlotRect: in fit mode they run on past the last
    // division.
    box.setClip(view.PlotRect);

    const int xDivisions = WavXDivisions(view.Window, GraphAxis::X);
    const int yDivisions = WavXDivisions(view.Window, GraphAxis::Y);
    for (const int trace : WvStackingOrder(view.Window)) {
        const TraceRecord& record = TraceTable[trace];
        const WaveDataRecord& curve = *WvShownCurve(trace);
        const BlockRange blocks = WvCurvesToDisp(curve, view.SingleCurve);
        if (const std::optional<CurveRuns> runs = WavRegTakeFirstRuns(curve))
            WvCvsDrawRuns(box, curve, record, view.GridRect, xDivisions, yDivisions, record.Color, blocks, *runs);
        else
            WvCvsDraw(box, curve, record, view.GridRect, xDivisions, yDivisions, record.Color, blocks);
    }
}

void WvGraphToPb(int window, DeviceContext& box, const Rect& rect, bool printColors)
{
    if (!WinReady(window))
        return;
    Guarded("WvGraphToPbError", [&] {
        WaveWindowRecord& view = WvRecord(window);
        // Has to precede the first change to the view.
        const SavedView saved(view);
        view.DrawRect = rect;
        if (printColors && !PrtIsColor())
            makeBlackOnWhite(view);
        // Always with layout, as the stored one belongs to the window's own picture.
        WvDrawGraph(box, view, true);
    });
}

void WvPrint(int window, int item, DeviceContext& box)
{
    WvGraphToPb(window, box, PrtPictRect(box, PrtPictWidth(), PrtPictHeight(), item), true);
}

void WvPreview(int window, int item, DeviceContext& box)
{
    const int width = WinGraphWidth(window);
    // The frame is worked out from the width of the window's graph and a height derived from it;
    // colours follow the printer, as in WvPrint.
    WvGraphToPb(window, box, PrvPictFrame(box, width, PrtHeightFor(width, item), item), true);
}

void WvRenderWithDescr(int window, DeviceContext& box, bool fresh)
{
    if (!fresh) {
        WinRenderShown(window, box);
        return;
    }
    // The size comes first, since clearing and PbClientRect below both go by it.
    PbResize(box, WindowTable[window].DefGraphWidth, WindowTable[window].DefGraphHeight);
    box.setBackColor(WvBackColor(window));
    box.clear();
    WvGraphToPb(window, box, PbClientRect(box), false);
}
