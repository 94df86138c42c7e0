/*
 * Holds the records of the spectrum windows and takes a source curve through to a calculated
 * spectrum. SpCreate gets a window from SpWinGet, then SpRecompute copies the trace's curve and
 * hands over to SpCalcWindow. Failures in loading or calculating end up in Data.ErrorCode, where
 * SpShowError finds them. Each window works on its own copy of the curve, so it can outlive the
 * trace once SpDetachSource has cut the link.
 */
#include "app/waveforms/spectrum/spectrum.h"

#include "app/link/result_code.h"
#include "app/link/units.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/spectrum/compute.h"
#include "app/waveforms/spectrum/drawing.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/tables.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "texts/spectrum.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

/// Indexed by kind index; entry 0 is never used.
std::array<Spectrum, WinKindMax(WindowKind::Spectrum) + 1> SpectrumTable;

void SpLayoutInit(SpLayoutRecord& layout, int window)
{
    WindowTable[window].ViewDb = SpWindowFlagDefaults.ViewDb;
    WindowTable[window].Cursors = SpWindowFlagDefaults.Cursors ? CursorState::Shown : CursorState::Hidden;
    layout = SpLayoutDefaults;
    // The assignment above has overwritten the window's numbers, so they are set after it.
    layout.Window = window;
    layout.KindIndex = WinKindIndex(window);
}

/// The bar range is inherited; what only makes sense for one signal is not.
void SpViewInit(SpViewRecord& view, int window, int sourceTrace)
{
    view = SpViewDefaults;
    view.Window = window;
    view.KindIndex = WinKindIndex(window);
    if (WvTraceValid(sourceTrace)) {
        view.SourceTrace = sourceTrace;
        view.GraphTitle = TraceTable[sourceTrace].Name;
    }
    // The setters store these in SpViewDefaults too, so the copy may bring in values that were
    // chosen for another signal.
    view.YMaxV = view.YMaxVrms = view.YMaxDb = view.YMaxPerc = 0;
    view.FirstFreq = view.LastFreq = view.FixedFundamental = 0;
    view.ZoomDepth = 0;
}

/// Without a source, the copy that is there stays. False for lack of memory.
bool SpLoadSource(const SpViewRecord& view, SpDataRecord& data)
{
    // Old results go first, so that none remain beside a new curve if a later step fails.
    SpResetResults(data);
    if (const WaveDataRecord* source = WvTraceValid(view.SourceTrace) ? WvShownCurve(view.SourceTrace) : nullptr) {
        if (!WavRegCurveCopy(*source, data.Curve))
            return false;
        data.Curve.Slot = WvCurrentCurve(view.SourceTrace);
        data.Curve.Trace = view.SourceTrace;
    }
    return SpAllocResults(data);
}

std::vector<int> SpectraOf(int trace)
{
    std::vector<int> windows = WinAll(WindowKind::Spectrum);
    // Windows without a source have a SourceTrace of 0, so a trace of 0 would otherwise match all
    // of them.
    std::erase_if(windows, [trace](int window) { return trace < 1 || SpRecords(window).View.SourceTrace != trace; });
    return windows;
}

}  // namespace

Spectrum& SpRecords(int window)
{
    if (WinKind(window) != WindowKind::Spectrum)
        throw std::out_of_range("Not a spectrum window");
    return SpectrumTable.at(WinKindIndex(window));
}

void SpCmdCreate()
{
    const CommandScope command;
    SpCreate(ActiveWindow);
}

void SpCreate(int waveWindow)
{
    const int trace = WvIsWaveWindow(waveWindow) ? WavActiveTrace(waveWindow) : 0;
    if (trace < 1 || !LibCheckAll({Library::Wav, Library::Fft}))
        return;
    MsgAskOnceReset();
    const int windowsBefore = WinCount();
    const int window = SpWinGet(trace, WinDefaultPlacement(WindowKind::Spectrum));
    if (!WinNoValid(window))
        return;
    // The spectrum is computed before the window is shown, and an error is reported last, when the
    // window is there.
    SpRecompute(window);
    if (!WinShowNew(window))
        return;
    if (WinCount() != windowsBefore)
        WinAutoTile();
    SpShowError(window);
}

int SpWinGet(int sourceTrace, const WindowPlacement& placement, int curveType)
{
    const int window = WinCreate({.Kind = WindowKind::Spectrum, .CurveType = curveType, .Placement = placement}).Window;
    if (!WinNoValid(window))
        return 0;
    try {
        // The table entry may still hold the blocks of an earlier window, so they are freed before
        // the records are filled.
        SpDataFree(window);
        SpLayoutInit(SpRecords(window).Layout, window);
        SpViewInit(SpRecords(window).View, window, sourceTrace);
        WinBindForm(window);
        return window;
    } catch (const std::exception& failure) {
        // An exception while the records are filled closes the new window, and the caller sees 0,
        // just as when no window could be made.
        WinFailClose(window, "SpWinGet", failure);
        return 0;
    }
}

void SpRecompute(int window)
{
    if (!WinInUse(window))
        return;
    auto& [layout, view, data] = SpRecords(window);
    const bool loaded = SpLoadSource(view, data);
    view.XUnitText = InsUnitDisplayText("Hz");
    // Read after loading, so that the unit is that of the curve just copied.
    view.YUnitText = InsUnitDisplayText(data.Curve.YUnit);
    if (loaded)
        SpCalcWindow(window);
    else
        data.ErrorCode = SpError::OutOfMemory;
}

void SpCalcWindow(int window)
{
    auto& [layout, view, data] = SpRecords(window);
    const BusyStatus busy(Text::BusySpectrum, WinStatusName(window));
    // A success overwrites the error of an earlier run.
    data.ErrorCode = SpCalc1(view, data);
}

void SpSourceChanged(int trace)
{
    for (const int window : SpectraOf(trace)) {
        SpRecompute(window);
        // The modified mark passes from the trace's window to the spectrum, but is not taken away
        // here.
        if (WvTraceValid(trace) && WinIsModified(TraceTable[trace].Window))
            WinSetModified(true, window);
        WinDrawNew(window);
    }
}

void SpDetachSource(int trace)
{
    // SpSourceChanged no longer reaches these windows afterwards, and SpRecompute works from the
    // copy they hold.
    for (const int window : SpectraOf(trace))
        SpRecords(window).View.SourceTrace = 0;
}

void SpDataFree(int window)
{
    SpDataRecord& data = SpRecords(window).Data;
    // The blocks are freed before data is reset, since the reset overwrites the members through
    // which they are reached.
    WavRegCurveFreeBlocks(data.Curve);
    for (ElemBlock* block : {&data.ReBlock, &data.ImBlock, &data.MagBlock})
        GenElemsFree(*block);
    data = {};
}

bool SpHasError(int window)
{
    // The kind is tested first because SpRecords throws for other windows; this way a window of
    // another kind simply has no error.
    return WinKind(window) == WindowKind::Spectrum && SpRecords(window).failed();
}

void SpShowError(int window)
{
    // The cast relies on SpError and ResultCode agreeing in their numbers.
    if (SpHasError(window))
        MsgShowResultCode(static_cast<ResultCode>(SpRecords(window).Data.ErrorCode));
}

void SpSetTitle(std::string_view text, int window, bool redraw)
{
    auto& [layout, view, data] = SpRecords(window);
    if (text.empty())
        text = WvTraceValid(view.SourceTrace) ? TraceTable[view.SourceTrace].Name : data.Curve.Name;
    if (text == view.GraphTitle)
        return;
    view.GraphTitle = text;
    if (redraw)
        SpDraw(window, true);
}
