// The first entries of a curve stream, of either kind.
#include "kw47/cur.h"
#include "kw47/wav.h"
#include "tests/basics.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::filesystem::path path = folder / "input.cur";
    WriteFile(path, platform::asText({data, size}));
    KwFile file;
    if (CurFileOpen(file, path) != CurStatus::Success)
        return 0;

    // These records are shared by all the entries, so each entry is read over what the one before
    // it left behind.
    WindowRecord window;
    WaveWindowRecord wave;
    TraceRecord trace;
    std::vector<WaveDataRecord> curves(CurvesPerTrace);
    CurLinks links;
    SpLayoutRecord layout;
    SpViewRecord view;
    SpDataRecord spectrum;
    std::int32_t progress = 0;
    int count = 0;
    CurCurveCount(file, count);
    // The count starts at zero, so no entry is read if CurCurveCount leaves it alone. A large
    // count in the file is cut to four entries.
    for (int entry = 0; entry < std::min(count, 4); ++entry) {
        WindowKind kind{};
        bool last = false;
        int state = 0;
        CurCurveType(file, entry, kind);
        CurLastInWin(file, entry, last);
        CurRdWinPos(file, entry, window.Placement, state);
        // Both readers run on every entry without a look at `kind`, so each also meets entries
        // meant for the other. The links carry from the first call to the second, which takes its
        // key from them.
        CurRdWv(file, entry, window, wave, trace, curves, 0, progress, links);
        CurRdSp(file, entry, window, layout, view, spectrum, progress, links.SpectrumKey);
    }
    CurFileClose(file, path);
    // The samples are freed once, after the last entry, because the curves are reused until then.
    for (WaveDataRecord& curve : curves)
        WvSmpsFree(curve);
    WvSmpsFree(spectrum.Curve);
    return 0;
}
