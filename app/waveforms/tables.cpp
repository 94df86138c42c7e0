/*
 * Holds the tables and answers questions about windows, traces and curve slots by number. A window
 * record leads to its first trace and each trace record to the next, with 0 at the end; WvTraces
 * walks that list, and the window-wide functions build on it. The slots of a trace follow from its
 * number, while FirstCurve and CurveCount tell which of them hold its curves. What is on show
 * comes from WvCurrentCurve, which yields -1 for a current slot outside that range.
 */
#include "app/waveforms/tables.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

std::array<WaveWindowRecord, MaxWaveWindows + 1> WaveWindowTable;
std::array<TraceRecord, MaxTraces + 1> TraceTable;
CurveSlots CurveTable;

namespace {

constexpr int MaxDivisions = 100;

/// The least of `position` over the window's traces. No position is above 0.
int leastPosition(int window, int (*position)(int trace))
{
    // Starting at 0 changes no result, and gives 0 for a window without traces.
    int least = 0;
    for (const int trace : WvTraces(window))
        least = std::min(least, position(trace));
    return least;
}

}  // namespace

std::array<WaveDataRecord, CurveSlots::Count>& CurveSlots::records()
{
    if (!m_records)
        m_records = std::make_unique<std::array<WaveDataRecord, Count>>();
    return *m_records;
}

bool WvIsWaveWindow(int window)
{
    return WinKind(window) == WindowKind::Waveform;
}

WaveWindowRecord& WvRecord(int window)
{
    if (!WvIsWaveWindow(window))
        throw std::out_of_range("Not a waveform window");
    return WaveWindowTable[WinKindIndex(window)];
}

// The result is separate from the linked list, so a caller may free traces while going through it.
std::vector<int> WvTraces(int window)
{
    std::vector<int> traces;
    if (WvIsWaveWindow(window)) {
        traces.reserve(TracesPerWindow);
        for (int trace = WvRecord(window).FirstTrace; trace != 0; trace = TraceTable[trace].Next)
            traces.push_back(trace);
    }
    return traces;
}

int WvTraceCount(int window)
{
    return static_cast<int>(WvTraces(window).size());
}

bool WvWinIsEmpty(int window)
{
    return WvTraces(window).empty();
}

int WavActiveTrace(int window)
{
    return WvIsWaveWindow(window) ? WvRecord(window).ActiveTrace : 0;
}

bool WvTraceValid(int trace)
{
    return trace >= 1 && trace <= MaxTraces && WinInUse(TraceTable[trace].Window);
}

int WvCurveBase(int trace)
{
    // With a hundred slots each, trace 3 has slots 200 to 299.
    return trace < 1 ? -1 : (trace - 1) * CurvesPerTrace;
}

int WvCurveLastSlot(int trace)
{
    return trace < 1 ? -1 : trace * CurvesPerTrace - 1;
}

int WvCurveNextSlot(int slot, int trace)
{
    return slot < WvCurveLastSlot(trace) ? slot + 1 : -1;
}

int WavRegCurveSlot(int offset, int trace)
{
    return WvCurveLastSlot(trace) + offset;
}

int WvCurveCount(int trace)
{
    return trace < 1 ? 0 : TraceTable[trace].CurveCount;
}

int WvFirstCurve(int trace)
{
    return trace < 1 ? -1 : TraceTable[trace].FirstCurve;
}

int WvLastCurve(int trace)
{
    return WvCurveCount(trace) < 1 ? -1 : WvFirstCurve(trace) + WvCurveCount(trace) - 1;
}

bool WavCurveValid(int slot, int trace)
{
    // An empty trace has -1 as both its first and last curve, so without the comparison with 0
    // slot -1 would pass as valid.
    return slot >= 0 && slot >= WvFirstCurve(trace) && slot <= WvLastCurve(trace);
}

int WvCurrentCurve(int trace)
{
    return trace >= 1 && WavCurveValid(TraceTable[trace].CurrentCurve, trace) ? TraceTable[trace].CurrentCurve : -1;
}

int WvCurvePos(int slot, int trace)
{
    // With curves in slots 200 to 204, slot 202 is at position -2.
    return slot - WvLastCurve(trace);
}

int WvCurveAtPos(int position, int trace)
{
    return position + WvLastCurve(trace);
}

int WvFirstPos(int trace)
{
    // Five curves give -4. The minimum keeps an empty trace at 0 instead of 1.
    return std::min(0, 1 - WvCurveCount(trace));
}

int WvCurrentPos(int trace)
{
    const int slot = WvCurrentCurve(trace);
    // Without a current curve the subtraction in WvCurvePos would give a position far below the
    // first one.
    return slot < 0 ? 0 : WvCurvePos(slot, trace);
}

int WvWinMaxRelPos(int /*window*/)
{
    return 0;
}

int WvWinMinRelPos(int window)
{
    return leastPosition(window, WvFirstPos);
}

int WvWinMinCurrentPos(int window)
{
    return leastPosition(window, WvCurrentPos);
}

int WvWinMaxCurveCount(int window)
{
    int most = 0;
    for (const int trace : WvTraces(window))
        most = std::max(most, WvCurveCount(trace));
    return most;
}

const WaveDataRecord* WvShownCurve(int trace)
{
    const int slot = WvCurrentCurve(trace);
    return slot < 0 ? nullptr : &CurveTable[slot];
}

const WaveDataRecord& WvShownOrBlank(int trace)
{
    static const WaveDataRecord blank;
    const auto* curve = WvShownCurve(trace);
    return curve ? *curve : blank;
}

std::vector<ShownTrace> WvShownTraces(int window)
{
    // The entries refer to the tables and are not copies, so later changes to a trace or its slot
    // show through them.
    std::vector<ShownTrace> shown;
    shown.reserve(TracesPerWindow);
    for (const int trace : WvTraces(window)) {
        if (const auto* curve = WvShownCurve(trace))
            shown.push_back({TraceTable[trace], *curve});
    }
    return shown;
}

std::vector<int> WvStackingOrder(int window)
{
    auto traces = WvTraces(window);
    std::erase_if(traces, [](int trace) { return !WvShownCurve(trace); });
    // False sorts before true: first the other traces with a nonzero SourceClass, then those with
    // 0, then the active one whatever its class. The stable sort keeps display order within a
    // group. Traces without a curve must be gone by now, as the key reads the curve.
    std::ranges::stable_sort(traces, {}, [active = WavActiveTrace(window)](int trace) {
        return std::pair(trace == active, WvShownCurve(trace)->SourceClass == 0);
    });
    return traces;
}

int WavXDivisions(int window, GraphAxis axis)
{
    int most = 0;
    for (const auto& [trace, curve] : WvShownTraces(window))
        most = std::max(most, axis == GraphAxis::X ? curve.XDivisions : curve.YDivisions);
    if (most == 0)
        return axis == GraphAxis::X ? UsualXDivisions : UsualYDivisions;
    return std::min(most, MaxDivisions);
}
