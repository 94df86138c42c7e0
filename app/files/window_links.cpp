/*
 * Restores the links between windows after a load, by comparing keys that were stored with them.
 * During the load the Note functions collect pair ids by window and spectrum keys in a list;
 * afterwards KwfRelinkPairs and KwfLinkSpectra join the ends whose keys are equal. Both tables
 * outlive a load, so they have to be cleared before the next one, or old keys could match new
 * ones.
 */
#include "app/files/window_links.h"

#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

/// One end of the link between a spectrum and its source.
struct SpectrumLink {
    int Key;
    int Window;
    int Trace;  ///< 0 at the spectrum's end
};

/// By new window number; 0 for none.
std::array<int, MaxWindows + 1> KwfWinIds{};
std::vector<SpectrumLink> KwfSpecLinks;

void NoteSpectrumLink(const SpectrumLink& link)
{
    if (link.Key >= 1 && link.Key <= MaxTraces)
        KwfSpecLinks.push_back(link);
}

}  // namespace

int KwfLinkId(int window)
{
    if (!WinInUse(window))
        return 0;
    const auto [low, high] = std::minmax(window, WindowTable[window].Paired);
    // Sorting the two numbers gives both windows the same id: 3 paired with 7 yields 7 * 256 + 3 =
    // 1795 from either side.
    return high * 256 + low;
}

bool KwfIsSpecSource(int trace)
{
    return std::ranges::any_of(WinAll(WindowKind::Spectrum),
                               [&](int window) { return SpRecords(window).View.SourceTrace == trace; });
}

void KwfClearWinIds()
{
    KwfWinIds.fill(0);
}

void KwfClearSpecLinks()
{
    KwfSpecLinks.clear();
}

void KwfNoteLinkId(int window, int linkId)
{
    KwfWinIds.at(window) = linkId;
}

void KwfNoteSpecSource(int window, int trace, int key)
{
    NoteSpectrumLink({key, window, trace});
}

void KwfNoteSpectrum(int window, int key)
{
    NoteSpectrumLink({key, window, 0});
}

void KwfForgetLinks(int window)
{
    KwfNoteLinkId(window, 0);
    std::erase_if(KwfSpecLinks, [&](const SpectrumLink& link) { return link.Window == window; });
}

void KwfRelinkPairs()
{
    for (const int first : WinAll()) {
        // An id of 0 ends the inner loop at once, so windows without a link are not paired with
        // each other.
        for (int second = WinNext(first); second != 0 && KwfWinIds[first] != 0; second = WinNext(second)) {
            if (KwfWinIds[second] == KwfWinIds[first])
                WinPairLink(first, second);
        }
    }
}

void KwfLinkSpectra()
{
    for (const SpectrumLink& source : KwfSpecLinks) {
        for (const SpectrumLink& spectrum : KwfSpecLinks) {
            // The list mixes both kinds of end, so each entry is tried in either role.
            if (spectrum.Key == source.Key && WvTraceValid(source.Trace) &&
                WinKind(spectrum.Window) == WindowKind::Spectrum)
                SpRecords(spectrum.Window).View.SourceTrace = source.Trace;
        }
    }
}
