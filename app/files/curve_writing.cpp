/*
 * Writes waveform and spectrum windows as one curve stream into a container section. `CurSave`
 * first gathers the totals and the colours of all windows, then goes through the windows with a
 * single `CurEntry` that carries the running position to the writers. Each trace makes an entry
 * and so does each spectrum. The first failure ends the loop, and its status is returned.
 */
#include "app/files/curve_stream.h"
#include "app/files/streams.h"
#include "app/files/window_links.h"
#include "app/services/progress.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/tables.h"
#include "app/windows/captions.h"
#include "app/windows/description/description.h"
#include "app/windows/placement.h"
#include "texts/common.h"

#include <algorithm>
#include <vector>

namespace {

/// Each once, in the order in which they appear.
std::vector<Color> CurColorList(std::span<const int> windows)
{
    std::vector<Color> colors;
    const auto add = [&](std::initializer_list<Color> candidates) {
        for (const Color color : candidates) {
            if (std::ranges::find(colors, color) == colors.end())
                colors.push_back(color);
        }
    };
    for (const int window : windows) {
        if (WvIsWaveWindow(window)) {
            const WaveWindowRecord& wave = WvRecord(window);
            add({wave.BackColor, wave.GridColor, wave.TextColor});
            for (const int trace : WvTraces(window))
                add({TraceTable[trace].Color});
        } else {
            // Whatever is not a waveform is treated as a spectrum here and in the functions below,
            // so callers may pass graph windows only.
            const Spectrum& spectrum = SpRecords(window);
            const SpLayoutRecord& layout = spectrum.Layout;
            add({layout.BackColour, layout.GridColour, layout.TextColour, spectrum.View.BarColour});
        }
    }
    return colors;
}

int CurCountCurves(std::span<const int> windows)
{
    int count = 0;
    for (const int window : windows)
        count += WvIsWaveWindow(window) ? WvTraceCount(window) : 1;
    return count;
}

CurStatus CurSaveWvWin(KwFile& file, CurEntry& entry, int window)
{
    const WaveWindowRecord& wave = WvRecord(window);
    for (const int trace : WvTraces(window)) {
        // A trace that is the source of a spectrum carries its own trace number as the key, any
        // other carries 0. `CurSaveSpWin` writes the spectrum's `SourceTrace`, so equal numbers
        // bring the two together again on loading.
        const CurLinks links{trace == wave.ActiveTrace, KwfLinkId(window), KwfIsSpecSource(trace) ? trace : 0};
        const CurStatus status = CurWrWv(file, entry, WindowTable[window], wave, TraceWithTitles(trace), CurveTable,
                                         ProgrDoneCounter(), links);
        if (status != CurStatus::Success)
            return status;
        ++entry.Index;
    }
    return CurStatus::Success;
}

CurStatus CurSaveSpWin(KwFile& file, CurEntry& entry, int window)
{
    const Spectrum& spectrum = SpRecords(window);
    // The titles are replaced in a copy, so saving does not alter what the window itself holds.
    SpViewRecord view = spectrum.View;
    view.XTitle = SpScaleXTitle(spectrum);
    view.YTitle = SpScaleYTitle(spectrum);
    const CurStatus status = CurWrSp(file, entry, WindowTable[window], spectrum.Layout, view, spectrum.Data,
                                     ProgrDoneCounter(), view.SourceTrace);
    ++entry.Index;
    return status;
}

}  // namespace

CurStatus CurSave(KwFile& file, std::span<const int> windows)
{
    CurStatus status = CurFileCreate(file, {});
    const StreamCloser closer([&] { CurFileClose(file, {}); });
    const std::vector<Color> colors = CurColorList(windows);
    CurEntry entry{.Count = CurCountCurves(windows), .WindowCount = static_cast<int>(windows.size()), .Colors = colors};
    // `WindowIndex` counts windows, while `Index` is advanced by the writers and counts entries.
    // After a waveform window with three traces, `WindowIndex` has grown by 1 and `Index` by 3.
    for (; status == CurStatus::Success && entry.WindowIndex < entry.WindowCount; ++entry.WindowIndex) {
        const int window = windows[entry.WindowIndex];
        WinStatusText(window, Text::BusySavingWindow);
        // Comes before the entries are written; `CurLoadCurves` shows the stored description again
        // after reading.
        DescrStore(window);
        entry.Placement = WinPlacementGet(window);
        entry.WindowState = static_cast<int>(WinStateGet(window));
        status = WvIsWaveWindow(window) ? CurSaveWvWin(file, entry, window) : CurSaveSpWin(file, entry, window);
        ProgrUpdate();
    }
    return status;
}

int CurProgressSize(std::span<const int> windows)
{
    // Amounts to `CurEntryProgress` for each window plus `CurTraceProgress` for each trace after
    // its first. A waveform with three traces and one spectrum have 4 entries in 2 windows, which
    // gives two of each.
    return CurCountCurves(windows) * CurTraceProgress +
           static_cast<int>(windows.size()) * (CurEntryProgress - CurTraceProgress);
}
