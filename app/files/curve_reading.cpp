/*
 * Turns the entries of an open curve stream into windows. `CurLoad` opens a stream from a path and
 * hands it to `CurLoadCurves`, which document loading also calls for a section of a container. For
 * each window the kind is read first, then a window is made, then its samples are read into the
 * shared trace, curve and spectrum tables. A waveform window may take several consecutive entries,
 * a spectrum takes one. Links between windows are only noted here, under the window's number, and
 * resolved later by the document code.
 */
#include "app/files/curve_stream.h"
#include "app/files/file_helpers.h"
#include "app/files/streams.h"
#include "app/files/window_links.h"
#include "app/link/units.h"
#include "app/services/day_number.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/string_tools.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/trace_editing.h"
#include "app/waveforms/traces.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "texts/common.h"
#include "texts/files.h"

#include <string>

namespace {

constexpr double LatestDate = 100000;

/// What a spectrum window made from a curve stream is marked with.
constexpr int SpectrumCurveType = -1;

// Failures with a text of their own. A status that is not listed falls through to the last part of
// `CurErrMsg`, so a new status needs a row only if the general message will not do.
constexpr struct {
    CurStatus Status;
    TextId Message;
} SpecialMessages[] = {
    {CurStatus::OutOfMemory, Text::MsgCurNoMemory}, {CurStatus::NoMemoryForSamples, Text::MsgCurNoMemory},
    {CurStatus::BadVersion, Text::MsgCurVersion},   {CurStatus::BadSampleWidth, Text::MsgCurSampleWidth},
    {CurStatus::BadPalette, Text::MsgCurPalette},   {CurStatus::BadKind, Text::MsgCurKind},
};

LoadedWindow CurMakeWindow(KwFile& file, int entry, WindowKind kind)
{
    WindowPlacement placement;
    int state = 0;
    // An entry without a readable position is no failure: the window is then made without a
    // placement, and `state` keeps its 0 if the call left it alone.
    const bool placed = CurRdWinPos(file, entry, placement, state) == CurStatus::Success;
    placement.DefGraphWidth = placement.DefGraphHeight = 0;
    const int curveType = kind == WindowKind::Spectrum ? SpectrumCurveType : CurOriginCode;
    return MakeLoadedWindow(kind, curveType, placed ? std::optional(placement) : std::nullopt, state);
}

/// Whether the entry can be used. Only a cut in a stream's first entry is worth a message.
bool Accept(const KwFile& file, int entry, CurStatus status)
{
    ProgrUpdate();
    // With `SamplesCut`, entry 0 shows the message and entry 3 passes silently, yet both are
    // accepted. Any other failure is reported at every entry and refused.
    if (status != CurStatus::Success && (status != CurStatus::SamplesCut || entry == 0))
        CurErrMsg(file, status);
    return status == CurStatus::Success || status == CurStatus::SamplesCut;
}

void FinishCurve(WaveDataRecord& curve, const std::string& defaultName)
{
    if (StrTrim(curve.Name).empty())
        curve.Name = defaultName;
    WavRegCurveFinish(curve);
}

// Reads one entry into a trace that is already allocated, with its curves going into `CurveTable`
// from the trace's curve base. Links are noted only after the entry was accepted, so a refused
// entry adds none.
bool LoadTrace(KwFile& file, int entry, int window, int trace)
{
    TraceRecord& record = TraceTable[trace];
    CurLinks links;
    if (!Accept(file, entry,
                CurRdWv(file, entry, WindowTable[window], WvRecord(window), record, CurveTable, WvCurveBase(trace),
                        ProgrDoneCounter(), links)))
        return false;

    KwfNoteLinkId(window, links.PairId);
    KwfNoteSpecSource(window, trace, links.SpectrumKey);
    if (links.Active)
        WvRecord(window).ActiveTrace = trace;
    // The curves of a trace lie in consecutive slots. The trace takes its units from them in turn,
    // so after the loop it has those of the last slot. With `FirstCurve` 5 and `CurveCount` 2,
    // slots 5 and 6 are finished and the units of 6 remain.
    for (int slot = record.FirstCurve; slot < record.FirstCurve + record.CurveCount; ++slot) {
        FinishCurve(CurveTable[slot], record.Name);
        record.XUnit = InsUnitDisplayText(CurveTable[slot].XUnit);
        record.YUnit = InsUnitDisplayText(CurveTable[slot].YUnit);
    }
    return true;
}

bool IsLastOfWindow(KwFile& file, int entry)
{
    bool last = true;
    // A query that fails counts as the last entry, which ends the loop in `CurLoadWvWin` instead
    // of reading on.
    return CurLastInWin(file, entry, last) != CurStatus::Success || last;
}

/// Leaves `entry` at the window's last.
bool CurLoadWvWin(KwFile& file, int& entry, int window)
{
    if (!LoadTrace(file, entry, window, WvRecord(window).FirstTrace))
        return false;
    // The first trace came with the window; each further one is allocated here. For three traces
    // from entry 4, the loop reads 5 and 6 and leaves `entry` at 6, and the loop in
    // `CurLoadCurves` then steps to 7, the next window.
    while (!IsLastOfWindow(file, entry)) {
        const int trace = WvTraceAlloc(window);
        if (trace == 0) {
            CurErrMsg(file, CurStatus::BadFormat);
            return false;
        }
        WvTraceInit(trace);
        if (!LoadTrace(file, ++entry, window, trace))
            return false;
    }
    // A read that is cut short ends the window as its last trace would, and the window is not whole.
    if (KwfReadCutShort())
        return false;

    // Runs only when all traces are in. The date check and the scales concern the curve that each
    // trace currently shows, and a trace without a valid one is passed over.
    for (const int trace : WvTraces(window)) {
        if (const int slot = WvCurrentCurve(trace); WavCurveValid(slot, trace)) {
            CurveTable[slot].Time = CurCheckDate(CurveTable[slot].Time);
            WvTraceFixScales(trace, slot);
        }
    }
    WvRescale(window);
    return true;
}

bool CurLoadSpWin(KwFile& file, int entry, int window)
{
    Spectrum& spectrum = SpRecords(window);
    SpViewRecord& view = spectrum.View;
    spectrum.Data.Curve.Name.clear();
    int key = 0;
    if (!Accept(
            file, entry,
            CurRdSp(file, entry, WindowTable[window], spectrum.Layout, view, spectrum.Data, ProgrDoneCounter(), key)))
        return false;

    KwfNoteSpectrum(window, key);
    FinishCurve(spectrum.Data.Curve, view.GraphTitle);
    view.XTitle = StrUnitToArg(view.XTitle, SpScaleXTitleDefault(spectrum));
    view.YTitle = StrUnitToArg(view.YTitle, SpScaleYTitleDefault(spectrum));
    SpRecompute(window);
    return true;
}

}  // namespace

LoadResult CurLoad(const std::filesystem::path& path)
{
    if (!LibCheckAll({Library::Wav, Library::Fft, Library::Cur}))
        return LoadResult::Stopped;
    KwFile file = KwfInitFileRec(KwFileKind::Curves);
    if (CurFileOpen(file, path) != CurStatus::Success) {
        FileShowMsg(Text::MsgCurUnreadable, path);
        return LoadResult::Stopped;
    }
    const StreamCloser closer([&] { CurFileClose(file, path); });

    const int size = CurSizeFile(file);
    // A negative size gets a message, while a stream with no entries stops silently.
    if (size < 0)
        CurErrMsg(file, CurStatus::BadFormat);
    if (size <= 0)
        return LoadResult::Stopped;
    const ProgressScope progress(size);
    return CurLoadCurves(file);
}

LoadResult CurLoadCurves(KwFile& file)
{
    // `entry` is advanced here once for each window and inside `CurLoadWvWin` for its further
    // traces. A kind of `None` marks the end, so a stream that has no windows is `Complete`.
    for (int entry = 0;; ++entry) {
        WindowKind kind = WindowKind::None;
        if (const CurStatus status = CurCurveType(file, entry, kind); status != CurStatus::Success) {
            CurErrMsg(file, status);
            return LoadResult::Stopped;
        }
        if (kind == WindowKind::None)
            return LoadResult::Complete;

        // The window's first drawing takes the extremes of runs that finishing its curves finds.
        const FirstDrawingRuns firstDrawing;
        const LoadedWindow loaded = CurMakeWindow(file, entry, kind);
        const int window = loaded.Number;
        if (window == 0)
            return LoadResult::Stopped;
        WinStatusText(window, Text::BusyLoadingWindow);
        if (!(kind == WindowKind::Waveform ? CurLoadWvWin(file, entry, window) : CurLoadSpWin(file, entry, window))) {
            // The notes are filed under the window's number, so they have to go before the window
            // does; otherwise the later linking would meet a window that was closed.
            KwfForgetLinks(window);
            WinClose(window);
            return LoadResult::Damaged;
        }
        // The caption is passed as a copy, so the argument does not depend on the window's record
        // while that is being set.
        WinCaptionSet(std::string(WindowTable[window].Caption), window);
        DescrShowStored(window);
        ShowLoadedWindow(file, loaded);
    }
}

int CurSizeFile(KwFile& file)
{
    int count = 0;
    return CurCurveCount(file, count) == CurStatus::Success && count >= 0 ? count * CurEntryProgress : -1;
}

double CurCheckDate(double date)
{
    // Both limits are accepted: 0 and 100000 stay, while -1 and 100001 become the present. A NaN
    // fails both comparisons and is replaced too.
    return date >= 0 && date <= LatestDate ? date : DayNumberNow();
}

void CurErrMsg(const KwFile& file, CurStatus status)
{
    // A read that was cut short is no fault of the file, so nothing is shown for any status.
    if (KwfReadCutShort())
        return;
    for (const auto& special : SpecialMessages) {
        if (special.Status == status) {
            MsgShowId(special.Message);
            return;
        }
    }
    if (status == CurStatus::SamplesCut)
        MsgShowId1(Text::MsgSamplesCut, std::to_string(MaxCurveSamples));
    else
        FileShowMsg(file.Kind == KwFileKind::Container ? Text::MsgDocumentUnreadable : Text::MsgCurUnreadable,
                    file.Name);
}
