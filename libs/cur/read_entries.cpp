// The exports that read a stream.
#include "kw47/wav.h"
#include "libs/cur/read_curves.h"
#include "libs/cur/read_settings.h"

#include <optional>

using namespace cur;

namespace {

// The steps in which reading one entry moves the progress. The assertion ties their sum to what
// the caller reckons for an entry, so changing one means changing another.
constexpr int PaletteProgress = 10;
constexpr int CurvesProgress = 50;
constexpr int WindowProgress = 20;
constexpr int ViewsProgress = 20;
static_assert(PaletteProgress + CurvesProgress + WindowProgress + ViewsProgress == CurEntryProgress);

// Each export gets its own `Source`, which lives for that call. A failed `require` within `work`
// becomes the returned status, and what was stored before it stays in the caller's records.
CurStatus withSource(KwFile& file, auto&& work)
{
    return attempt<CurStatus>([&] {
        Source source(file);
        work(source);
    });
}

/// A trace that was saved without curves points to none.
WindowKind kindOfCurve(Source& source, Offset item)
{
    if (item == 0)
        return WindowKind::Waveform;
    const std::uint32_t kind = source.follow(item).u32();
    // The two tables share no code, so the order of the tests does not matter.
    if (blockCountOf(kind, WaveKinds) > 0)
        return WindowKind::Waveform;
    require(blockCountOf(kind, SpectrumKinds) > 0, CurStatus::BadKind);
    return WindowKind::Spectrum;
}

void initCurve(WaveDataRecord& curve, int slot, int trace)
{
    // Must come before the reset, which overwrites the record's hold on its old samples and would
    // leak them.
    WvSmpsFree(curve);
    curve = {};
    curve.Slot = slot;
    curve.Trace = trace;
    curve.OriginCode = CurOriginCode;
}

/// The window's own flags, where the stream has them, are read later and override these.
void takeExtras(const CurveExtras& extras, WaveWindowRecord& wave, TraceRecord& trace)
{
    // An axis that exists counts even if its title is empty: its grid goes on and its tics off. A
    // missing axis changes nothing.
    if (extras.XTitle) {
        trace.XTitle = *extras.XTitle;
        wave.ShowXGrid = true;
        wave.ShowXTics = false;
    }
    if (extras.YTitle) {
        trace.YTitle = *extras.YTitle;
        wave.ShowYGrid = true;
        wave.ShowYTics = false;
    }
}

/// Returns whether a curve was cut. The trace owns each slot before it is filled, so that closing the window after a
/// failure frees everything.
bool readCurveChain(Source& source, Offset item, WindowRecord& window, WaveWindowRecord& wave, TraceRecord& trace,
                    std::span<WaveDataRecord> curveTable, int firstSlot, CurLinks& links)
{
    bool cut = false;
    trace.CurveCount = 0;
    // Curves take consecutive slots, so the table must have room for `CurvesPerTrace` of them from
    // `firstSlot`. The limit also ends a chain that leads back to itself. Items from before
    // version 9 have no next pointer, so their chain ends after one curve.
    for (int slot = firstSlot; item != 0 && trace.CurveCount < CurvesPerTrace; ++slot) {
        // Counted before it is read, which is what makes the slot the trace's own. The first curve
        // is the current one until a later item claims that; of several claims, the last wins.
        if (trace.CurveCount++ == 0)
            trace.FirstCurve = trace.CurrentCurve = slot;
        initCurve(curveTable[slot], slot, trace.Index);
        const CurveExtras extras = readCurve(source, item, WindowKind::Waveform, window, curveTable[slot]);
        takeExtras(extras, wave, trace);
        if (extras.Current)
            trace.CurrentCurve = slot;
        // Version 1 items decide for themselves whether the description shows.
        if (source.version() == 1) {
            window.DescrVisible = extras.Described;
            window.ViewDb = true;
        }
        links.SpectrumKey = extras.SpectrumKey;
        cut = cut || extras.SamplesCut;
        item = extras.Next;
    }
    return cut;
}

}  // namespace

CurStatus CurFileOpen(KwFile& file, const std::filesystem::path& name)
{
    if (KwOpen(file, name, "rb") != 0)
        return CurStatus::NotOpened;
    // Empty work still builds a `Source`, so a stream that it rejects is found at opening. The
    // file is then closed here, and the caller has to close it after success alone.
    const CurStatus status = withSource(file, [](Source&) {});
    if (status != CurStatus::Success)
        KwClose(file, name);
    return status;
}

void CurFileClose(KwFile& file, const std::filesystem::path& name)
{
    KwClose(file, name);
}

CurStatus CurCurveCount(KwFile& file, int& count)
{
    return withSource(file, [&](Source& source) { count = source.directorySize(); });
}

CurStatus CurCurveType(KwFile& file, int entry, WindowKind& kind)
{
    kind = WindowKind::None;
    return withSource(file, [&](Source& source) {
        // An entry out of range is no error: the status is success and the kind stays `None`.
        if (entry >= 0 && entry < source.directorySize())
            kind = kindOfCurve(source, source.firstCurveOfRow(entry));
    });
}

CurStatus CurLastInWin(KwFile& file, int entry, bool& last)
{
    // Stands for version 1, and also when reading fails.
    last = true;
    return withSource(file, [&](Source& source) {
        if (source.version() < 2)
            return;
        const int window = source.entryRow(entry).WindowNumber;
        // Compares neighbours, so it relies on the entries of a window lying together. For windows
        // 1, 1, 2 the answers are false, true, true. The first test keeps the second from asking
        // for a row behind the table.
        last = entry + 1 == source.entryCount() || source.entryRow(entry + 1).WindowNumber != window;
    });
}

CurStatus CurRdWinPos(KwFile& file, int entry, WindowPlacement& placement, int& windowState)
{
    return withSource(file, [&](Source& source) { readPlacement(source, entry, placement, windowState); });
}

CurStatus CurRdWv(KwFile& file, int entry, WindowRecord& window, WaveWindowRecord& wave, TraceRecord& trace,
                  std::span<WaveDataRecord> curveTable, int firstSlot, std::int32_t& progress, CurLinks& links)
{
    links = {};
    return withSource(file, [&](Source& source) {
        std::optional<SettingsReader> settings;
        if (source.hasWindows())
            settings.emplace(source, entry);
        advance(progress, PaletteProgress);

        const NamedEntry named = source.namedEntry(entry);
        trace.Name = named.Name;
        // Curves come before settings for two reasons: the views need the first curve's level unit
        // and sample positions, and the window's flags must override those that the axes have set.
        const bool cut = readCurveChain(source, named.FirstCurve, window, wave, trace, curveTable, firstSlot, links);
        advance(progress, CurvesProgress);

        WaveDataRecord& first = curveTable[firstSlot];
        if (settings) {
            settings->readWaveWindow(window, wave, trace, links);
            settings->readTraceViews(wave, trace, first);
        } else {
            // With no windows in the stream, the trace shows the scale of its first curve.
            trace.XStart = first.XStart;
            trace.XPerDiv = first.XPerDiv;
            trace.YCentre = first.YCentre;
            trace.YPerDiv = first.YPerDiv;
        }
        advance(progress, WindowProgress + ViewsProgress);
        // Raised last on purpose of order: `SamplesCut` thus means that all records are filled and
        // just the samples are fewer.
        require(!cut, CurStatus::SamplesCut);
    });
}

CurStatus CurRdSp(KwFile& file, int entry, WindowRecord& window, SpLayoutRecord& layout, SpViewRecord& view,
                  SpDataRecord& data, std::int32_t& progress, int& spectrumKey)
{
    return withSource(file, [&](Source& source) {
        SettingsReader settings(source, entry);
        advance(progress, PaletteProgress);

        const NamedEntry named = source.namedEntry(entry);
        view.GraphTitle = named.Name;
        // `readCurve` wants a curve without blocks. Unlike `initCurve`, nothing here resets the
        // record as a whole.
        WvSmpsFree(data.Curve);
        data.Curve.OriginCode = CurOriginCode;
        const CurveExtras extras = readCurve(source, named.FirstCurve, WindowKind::Spectrum, window, data.Curve);
        view.XTitle = extras.XTitle.value_or(view.XTitle);
        view.YTitle = extras.YTitle.value_or(view.YTitle);
        // An axis can turn its grid on but not off. The window's switches, read below, have the
        // final say.
        layout.ShowXGrid = layout.ShowXGrid || extras.XTitle;
        layout.ShowYGrid = layout.ShowYGrid || extras.YTitle;
        spectrumKey = extras.SpectrumKey;
        advance(progress, CurvesProgress);

        settings.readSpectrumWindow(window, layout);
        settings.readSpectrumViews(layout, view);
        advance(progress, WindowProgress + ViewsProgress);
        require(!extras.SamplesCut, CurStatus::SamplesCut);
    });
}
