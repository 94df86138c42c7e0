/*
 * Steps, applies and undoes changes of scale, with a stack of earlier views held in each trace's
 * own record. Both stepping and undoing end in `WavScaleZoomApply`, which notes the present views,
 * sets the new ones and, if asked, stacks the noted ones. A step builds its states from the
 * present views, an undo takes them off the stack. States pair with traces by their place in
 * `WvTraces`, so that order must stay the same between building a list and using it.
 */
#include "app/waveforms/scales/zoom.h"

#include "app/services/status.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/setters.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TraceZoomState> presentStates(int window)
{
    std::vector<TraceZoomState> states;
    for (const int trace : WvTraces(window)) {
        const TraceRecord& record = TraceTable[trace];
        states.push_back({record.XStart, record.XPerDiv, record.YCentre, record.YPerDiv, record.FitPending});
    }
    return states;
}

/// Returns whether anything has changed. A view only moves once one of its scales has changed.
bool applyStates(int window, std::span<const TraceZoomState> states)
{
    const ScaleRange xDivisions = WavScaleXDivRange(window);
    const auto traces = WvTraces(window);
    bool changed = false;
    const auto note = [&changed](ScaleResult result) { changed |= result == ScaleResult::Changed; };

    for (std::size_t place = 0; place < std::min(traces.size(), states.size()); ++place) {
        const int trace = traces[place];
        const TraceZoomState& state = states[place];
        const auto* curve = WvShownCurve(trace);
        if (!curve || state.XPerDiv == 0)
            continue;

        note(WavScaleSetXDiv(xDivisions.clamp(WavScaleClampXDiv(state.XPerDiv, window)), trace, false));
        // The flag gathers over the whole loop: once a scale has changed, on this trace or an
        // earlier one, starts and centres are set as well.
        if (changed)
            WavScaleSetXStart(WavScaleClampXStart(WavScaleRoundX(state.XStart, window), window), trace, false);
        note(WavScaleSetYDiv(WavScaleYDivRange(*curve).clamp(WavScaleSnapYDiv(state.YPerDiv, *curve)), trace, false));
        if (changed)
            WavScaleSetYCentre(WavScaleYCentreRange(trace).clamp(WavScaleRoundY(state.YCentre, *curve)), trace, false);
        if (state.Fit)
            note(WavScaleFit(window, false));
    }
    return changed;
}

/// A full history keeps its oldest states, so that a reset always finds the first view.
void pushStates(int window, std::span<const TraceZoomState> states)
{
    auto state = states.begin();
    for (const int trace : WvTraces(window)) {
        TraceRecord& record = TraceTable[trace];
        if (record.ZoomDepth < std::ssize(record.ZoomState))
            record.ZoomState[record.ZoomDepth++] = *state;
        ++state;
    }
}

std::vector<TraceZoomState> popStates(int window, bool all)
{
    std::vector<TraceZoomState> states;
    for (const int trace : WvTraces(window)) {
        TraceRecord& record = TraceTable[trace];
        TraceZoomState& state = states.emplace_back();
        // Each trace has its own depth, so one may run out before the others. It then gets a
        // value-initialised state, which keeps the list in step with the traces.
        if (record.ZoomDepth > 0) {
            // The depth is the index of the next free slot. From 3, a single undo goes to 2 and
            // reads slot 2, while `all` goes to 0 and reads slot 0, the oldest view.
            record.ZoomDepth = all ? 0 : record.ZoomDepth - 1;
            state = record.ZoomState[record.ZoomDepth];
        }
    }
    return states;
}

}  // namespace

void WavScaleZoomStep(int window, bool in)
{
    const auto* curve = WvShownCurve(WavActiveTrace(window));
    if (!curve)
        return;

    const TraceRecord& active = TraceTable[WavActiveTrace(window)];
    Ladder ladder = WavScaleXLadder(*curve);
    ladder.Exponent = WavScaleXExp(window, Precision::Resolution);
    const double perDivision = (in ? WavScaleStepDown : WavScaleStepUp)(active.XPerDiv, ladder);
    // Half of the lost or gained width goes to each side. From 0 at 10 per division over 10
    // divisions, a step to 5 starts at 25, and the middle stays at 50.
    const double start = active.XStart + (active.XPerDiv - perDivision) * WavXDivisions(window, GraphAxis::X) / 2;

    auto states = presentStates(window);
    for (TraceZoomState& state : states) {
        state.XStart = start;
        state.XPerDiv = perDivision;
        // A pending fit carried over from the present view would make `applyStates` fit the window
        // and undo the step.
        state.Fit = false;
    }
    WavScaleZoomApply(window, states, in);
}

void WavScaleZoomApply(int window, std::span<const TraceZoomState> states, bool push)
{
    // Taken first, because `applyStates` overwrites the records that it reads.
    const auto before = presentStates(window);
    if (!applyStates(window, states)) {
        if (!push)
            WavScaleFit(window, true);
        return;
    }
    if (push)
        pushStates(window, before);
    WinDraw(window, true);
    MnUpdateAll();
}

void WavScaleZoomUndo(int window, bool reset)
{
    if (WavScaleHasZoomHistory(window))
        WavScaleZoomApply(window, popStates(window, reset), false);
    else if (!reset)
        WavScaleZoomStep(window, false);
    // Needed here too: popping shortens the history even when no scale changes, and
    // `WavScaleZoomApply` then returns before its own update.
    MnUpdateAll();
}

bool WavScaleCanZoomIn(int window)
{
    const int active = WavActiveTrace(window);
    return WvShownCurve(active) && WavScaleXDivMin(window) < TraceTable[active].XPerDiv;
}

bool WavScaleCanZoomUndo(int window)
{
    return WavScaleHasZoomHistory(window) || !WavScaleAllFit(window);
}

bool WavScaleHasZoomHistory(int window)
{
    return std::ranges::any_of(WvTraces(window), [](int trace) { return TraceTable[trace].ZoomDepth > 0; });
}
