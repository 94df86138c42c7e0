/*
 * Saves and loads documents that hold graph windows and other windows together in one container.
 * Saving splits the selection into runs of neighbours of the same sort, writes each run as a
 * section into a replacement file, and puts that file in place only when all of it is written.
 * Loading goes through the sections in order and gives each to the reader for its type. Both
 * directions renew the document's name and stamp, which are global state. Links between windows
 * are resolved after the last section, as their ends may lie in different ones.
 */
#include "app/files/document.h"

#include "app/files/curve_stream.h"
#include "app/files/file_helpers.h"
#include "app/files/streams.h"
#include "app/files/window_links.h"
#include "app/files/window_stream.h"
#include "app/services/day_number.h"
#include "app/services/library_check.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/waveforms/tables.h"
#include "app/windows/window_table.h"
#include "kw47/kwf.h"
#include "platform/safe_file.h"
#include "texts/files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

fs::path DocumentName;

namespace {

bool LibrariesPresent()
{
    return LibCheckAll({Library::Wav, Library::Fft, Library::Cur, Library::Img, Library::Kws, Library::Kwf});
}

/// Neighbours in the selection that go into one section.
struct Run {
    KwfSection Type;
    std::vector<int> Windows;
};

// Keeps the order of the selection, so the same type can occur in several runs. Waveform,
// spectrum, text, waveform gives three: the first two windows as `Curves`, the text as `Windows`,
// and the last as `Curves` again. If nothing is left after the skipping, there are no runs.
std::vector<Run> RunsOf(std::span<const int> windows)
{
    std::vector<Run> runs;
    for (const int window : windows) {
        // A stream cannot express a window without traces, and a section without bytes would take in the next one.
        if (WvIsWaveWindow(window) && WvWinIsEmpty(window))
            continue;
        const KwfSection type = WinIsGraphKind(window) ? KwfSection::Curves : KwfSection::Windows;
        if (runs.empty() || runs.back().Type != type)
            runs.push_back({type, {}});
        runs.back().Windows.push_back(window);
    }
    return runs;
}

bool WriteSection(KwFile& file, const Run& run)
{
    if (KwfSectCreate(file, run.Type) != KwfCreateStatus::Success)
        return false;
    const bool written =
        run.Type == KwfSection::Curves ? CurSave(file, run.Windows) == CurStatus::Success : KwsSave(file, run.Windows);
    return written && KwfSectClose(file) == KwfSectStatus::Success;
}

bool WriteContainer(const fs::path& path, std::span<const int> windows)
{
    const std::vector<Run> runs = RunsOf(windows);
    int work = 0;
    for (const Run& run : runs)
        work += run.Type == KwfSection::Curves ? CurProgressSize(run.Windows) : KwsCountSel(run.Windows);
    const ProgressScope progress(work);

    KwFile file = KwfInitFileRec(KwFileKind::Container);
    // Covers the returns on which an earlier step failed. On the good path the close is also part
    // of the condition below, because its result decides whether the container counts as written.
    const StreamCloser closer([&] { KwfFileClose(file, path); });
    return KwfFileCreate(file, path, static_cast<int>(windows.size())) == KwfFileStatus::Success &&
           std::ranges::all_of(runs, [&](const Run& run) { return WriteSection(file, run); }) &&
           KwfFileClose(file, path) == 0;
}

int SectionSize(KwFile& file)
{
    int size = 0;
    const KwfSection type = KwfSectType(file);
    if (type == KwfSection::Curves && CurFileOpen(file, {}) == CurStatus::Success) {
        size = CurSizeFile(file);
        CurFileClose(file, {});
    } else if (type == KwfSection::Windows && KwsFileOpen(file, {}) == KwsStatus::Success) {
        size = KwsSizeSections(file);
        KwsFileClose(file, {});
    }
    // A section that cannot be opened, or is of another type, counts as 0. So does the -1 of
    // `CurSizeFile`, which would otherwise take away from the work of the other sections.
    return std::max(size, 0);
}

LoadResult KwfReadCurSect(KwFile& file)
{
    if (const CurStatus status = CurFileOpen(file, {}); status != CurStatus::Success) {
        CurErrMsg(file, status);
        return LoadResult::Stopped;
    }
    const StreamCloser closer([&] { CurFileClose(file, {}); });
    return CurLoadCurves(file);
}

LoadResult KwfReadKwsSect(KwFile& file)
{
    // Set up before the open, so the close also runs when opening fails.
    const StreamCloser closer([&] { KwsFileClose(file, {}); });
    if (KwsFileOpen(file, {}) == KwsStatus::Success && KwsLoadSections(file) == KwsStatus::Success)
        return LoadResult::Complete;
    if (!KwfReadCutShort())
        FileShowMsg(Text::MsgDocumentUnreadable, file.Name);
    return LoadResult::Stopped;
}

// Goes through the sections twice, first to add up the work for the progress display, then to
// read. The first pass ends quietly at any failed seek; reporting is left to the second, which
// tells the regular end, `NoSuchEntry`, from a real failure.
LoadResult ReadSections(KwFile& file)
{
    std::int64_t work = 0;
    for (int index = 0; KwfSectSeek(file, index) == KwfSectStatus::Success; ++index)
        work += SectionSize(file);
    const ProgressScope progress(work);

    // Empty until a section of a known type has been read, which is how a document without any is
    // noticed. An empty value differs from `Stopped`, so the loop starts, and `Damaged` lets it go
    // on to the next section.
    std::optional<LoadResult> result;
    for (int index = 0; result != LoadResult::Stopped; ++index) {
        const KwfSectStatus status = KwfSectSeek(file, index);
        if (status == KwfSectStatus::NoSuchEntry)
            break;
        if (status != KwfSectStatus::Success) {
            FileShowMsg(Text::MsgDocumentUnreadable, file.Name);
            return LoadResult::Stopped;
        }
        if (const KwfSection type = KwfSectType(file); type == KwfSection::Curves)
            result = KwfReadCurSect(file);
        else if (type == KwfSection::Windows)
            result = KwfReadKwsSect(file);
    }
    if (!result)
        FileShowMsg(Text::MsgDocumentEmpty, file.Name);
    return result.value_or(LoadResult::Complete);
}

}  // namespace

void KwfSetDocName(const fs::path& path)
{
    DocumentName = path.filename();
    // Never the same twice, however fast one save follows another.
    const double now = DayNumberNow();
    // If the clock stands still or was set back, the stamp becomes the next larger double after
    // the old one. With an old stamp of 45000.5 and a present time of 45000.25, the result lies
    // just above 45000.5.
    DocumentStamp = std::max(now, std::nextafter(DocumentStamp, std::numeric_limits<double>::max()));
    DocumentStampCount = 0;
}

bool KwfSave(const fs::path& path, std::span<const int> windows)
{
    if (!LibrariesPresent())
        return false;
    platform::ReplacementFile replacement(path);
    // The order matters: `commit` is reached only after the container has been written and closed,
    // so a failure before it leaves an existing document as it was.
    const bool saved = replacement.created() && WriteContainer(replacement.path(), windows) && replacement.commit();
    StatEndBusy();
    if (!saved) {
        FileShowMsg(Text::MsgDocumentNotWritten, path);
        return false;
    }

    // The new stamp has to exist before the windows are marked as saved, or they would be marked
    // while the old one is still in force.
    KwfSetDocName(path);
    for (const int window : windows) {
        WinSetModified(false, window);
        WinSetSavedStamp(true, window);
    }
    PrjUpdateCaption();
    return true;
}

LoadResult KwfLoad(const fs::path& path)
{
    if (!LibrariesPresent())
        return LoadResult::Stopped;
    KwFile file = KwfInitReadRec(KwFileKind::Container);
    if (KwfFileOpen(file, path) != KwfFileStatus::Success) {
        FileShowMsg(Text::MsgDocumentUnreadable, path);
        return LoadResult::Stopped;
    }
    const StreamCloser closer([&] { KwfFileClose(file, path); });

    KwfSetDocName(path);
    // Numbers and keys noted for an earlier document must not be matched with those of this one,
    // so both lists are emptied before any section is read.
    KwfClearWinIds();
    KwfClearSpecLinks();
    const LoadResult result = ReadSections(file);
    // Also done after a result of `Stopped` or `Damaged`, since the windows that were read before
    // the failure stay open.
    KwfRelinkPairs();
    KwfLinkSpectra();
    PrjUpdateCaption();
    return result;
}
