/*
 * Allocates, sets up and frees traces, and keeps each window's linked list of them. WvTraceAlloc
 * takes a free number from the window's block and appends it to the list; WvTraceInit then resets
 * its curve numbers and, if wanted, its settings. WvTraceFree releases the curve blocks, unlinks
 * the trace and passes on the active role. The x scale is common to a window, so scaling one trace
 * from a curve changes its neighbours too.
 */
#include "app/waveforms/traces.h"

#include "app/link/sources.h"
#include "app/link/units.h"
#include "app/services/string_tools.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/view_settings.h"
#include "app/windows/dispatch.h"

#include <algorithm>
#include <utility>

namespace {

/// The field of the window's list that holds `trace`; for 0, the one that ends the list.
int& linkTo(WaveWindowRecord& view, int trace)
{
    // Pointing at the link itself treats the head of the list and a trace's Next alike, so that
    // callers append or unlink by a single assignment.
    int* link = &view.FirstTrace;
    while (*link != trace && *link != 0)
        link = &TraceTable[*link].Next;
    return *link;
}

Color colorFor(int trace, int source)
{
    if (source >= InputSource && source < TrendSource)
        return TraceColors[source];
    if (source >= CompanionSource && source <= LastMathSource)
        return SpecialTraceColor;
    // Repeats for each window: with eight traces in a window, trace 10 gets entry 1.
    return TraceColors[(trace - 1) % TracesPerWindow];
}

// Resets only the numbers. The blocks of the curves have to be released separately, as WvTraceFree
// does.
void dropCurves(TraceRecord& record)
{
    record.CurveCount = 0;
    record.CurrentCurve = record.FirstCurve = -1;
}

/// A stored title that spells out its default in brackets is to follow the default from now on.
void fixTitle(std::string& title, bool& custom, std::string_view defaultTitle)
{
    custom = custom && !title.empty();
    title = StrUnitToArg(title, defaultTitle);
}

}  // namespace

int WvTraceAlloc(int window)
{
    WaveWindowRecord& view = WvRecord(window);
    const int kindIndex = WinKindIndex(window);
    for (int trace = (kindIndex - 1) * TracesPerWindow + 1; trace <= kindIndex * TracesPerWindow; ++trace) {
        if (WvTraceValid(trace))
            continue;
        TraceRecord& record = TraceTable[trace];
        record.Window = window;
        record.KindIndex = kindIndex;
        record.Index = trace;
        // Ends the list behind the new trace. The order follows allocation and not the numbers: if
        // trace 2 of 1, 2, 3 is freed and allocated again, the list is 1, 3, 2.
        record.Next = 0;
        linkTo(view, 0) = trace;
        if (view.ActiveTrace == 0)
            view.ActiveTrace = trace;
        return trace;
    }
    return 0;
}

void WvTraceInit(int trace, bool keepSettings, int source)
{
    TraceRecord& record = TraceTable[trace];
    dropCurves(record);
    if (!keepSettings) {
        WvTraceCopySettings(TraceDefaults, trace);
        record.Color = colorFor(trace, source);
    }
    record.ZoomDepth = 0;
}

void WvTraceCopySettings(const TraceRecord& from, int to)
{
    TraceRecord& target = TraceTable[to];
    TraceRecord copy = from;
    // Whatever is not listed here gets copied, so a new field that ties a record to its window or
    // its curves must be added.
    for (const auto kept : {&TraceRecord::Window, &TraceRecord::KindIndex, &TraceRecord::Index, &TraceRecord::Next,
                            &TraceRecord::CurveCount, &TraceRecord::CurrentCurve, &TraceRecord::FirstCurve})
        copy.*kept = target.*kept;
    target = std::move(copy);
}

void WvTraceFree(int trace)
{
    if (!WvTraceValid(trace))
        return;
    // Covers the whole block and not just the counted curves, since a download puts its curve at
    // the end of the block.
    for (int slot = WvCurveBase(trace); slot >= 0; slot = WvCurveNextSlot(slot, trace))
        WavRegCurveFreeBlocks(CurveTable[slot]);

    TraceRecord& record = TraceTable[trace];
    WaveWindowRecord& view = WvRecord(std::exchange(record.Window, 0));
    dropCurves(record);
    // Unlinking comes before the choice of a new active trace, as FirstTrace may be the one being
    // freed. A window left empty gets 0.
    linkTo(view, trace) = record.Next;
    if (view.ActiveTrace == trace)
        view.ActiveTrace = view.FirstTrace;
}

void WvWinFreeTraces(int window, bool detachSpectra)
{
    for (const int trace : WvTraces(window)) {
        if (detachSpectra)
            SpDetachSource(trace);
        WvTraceFree(trace);
    }
}

void WvTraceScaleFromCurve(int trace, int slot)
{
    TraceRecord& record = TraceTable[trace];
    const WaveDataRecord& curve = CurveTable[slot];
    record.Name = curve.Name;
    record.XUnit = InsUnitDisplayText(curve.XUnit);
    record.YUnit = InsUnitDisplayText(curve.YUnit);
    record.YCentre = curve.YCentre;
    record.YPerDiv = curve.YPerDiv;

    const TraceRecord& first = TraceTable[WvRecord(record.Window).FirstTrace];
    // Computed before the loop, which overwrites the first trace as well. The window gets the
    // earlier start and the larger width: a first trace at 0 with 1 per division and a curve at -2
    // with 0.5 give -2 and 1. For the first trace itself the curve's values are taken as they are.
    const double start = &record == &first ? curve.XStart : std::min(curve.XStart, first.XStart);
    const double perDivision = &record == &first ? curve.XPerDiv : std::max(curve.XPerDiv, first.XPerDiv);
    for (const int each : WvTraces(record.Window)) {
        TraceTable[each].XStart = start;
        TraceTable[each].XPerDiv = perDivision;
    }

    if (std::exchange(record.FitPending, false))
        WavScaleFit(record.Window, false);
}

void WvTraceFixScales(int trace, int slot)
{
    if (slot < 0)
        return;
    TraceRecord& record = TraceTable[trace];
    const WaveDataRecord& curve = CurveTable[slot];
    // Serves the widths, which cannot be 0. The centre and the start use the result of
    // WavRegPlausible directly, because 0 is an ordinary value for them.
    const auto storedOr = [](double stored, double own) { return WavRegPlausible(stored) != 0 ? stored : own; };

    record.YPerDiv = WavScaleSnapYDiv(storedOr(record.YPerDiv, curve.YPerDiv), curve);
    record.YCentre = WavScaleRoundY(WavRegPlausible(record.YCentre), curve);
    record.XPerDiv = WavScaleClampXDiv(storedOr(record.XPerDiv, curve.XPerDiv), record.Window);
    record.XStart = WavScaleRoundX(WavRegPlausible(record.XStart), record.Window);
    fixTitle(record.XTitle, record.XTitleCustom, WavScaleXTitleDefault(trace));
    fixTitle(record.YTitle, record.YTitleCustom, WavScaleYTitleDefault(trace));
}

void WavSetActiveTrace(int trace)
{
    if (!WvTraceValid(trace))
        return;
    const int window = TraceTable[trace].Window;
    if (std::exchange(WvRecord(window).ActiveTrace, trace) != trace)
        WinDraw(window, true);
}

void WvSetTraceTitle(std::string_view title, int trace, bool redraw)
{
    if (!WvTraceValid(trace))
        return;
    TraceRecord& record = TraceTable[trace];
    // The view stays valid after the call, as the curve is either in the table or the blank one
    // that lasts as long as the program.
    if (title.empty())
        title = WvShownOrBlank(trace).Name;
    if (title == record.Name)
        return;
    record.Name = title;
    if (redraw)
        WinDraw(record.Window, true);
}

void WvTracesSpectrumUpdate(int window)
{
    for (const int trace : WvTraces(window))
        SpSourceChanged(trace);
}
