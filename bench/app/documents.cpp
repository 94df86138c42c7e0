// A whole document that holds the longest recording: saved and opened again, against moving its bytes plainly.
#include "app/files/document.h"
#include "app/shell/startup.h"
#include "app/windows/closing.h"
#include "app/windows/window_table.h"
#include "bench/yardstick.h"
#include "platform/large_memory.h"
#include "platform/raw_file.h"
#include "platform/safe_file.h"
#include "platform/shared_library.h"
#include "tests/basics.h"
#include "tests/support/made_waves.h"

#include <QCoreApplication>
#include <QEvent>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr int RecordingSamples = 1 << 24;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

const ScratchFolder& Folder()
{
    static const ScratchFolder folder;
    return folder;
}

/// A document of one waveform window with a recording, saved once.
const std::filesystem::path& Document()
{
    static const std::filesystem::path path = [] {
        platform::setProgramFolder(BuildFolder() / "enu");
        if (!PrjStartup("-s", "enu"))
            throw std::runtime_error("The program did not start");
        Levels levels(RecordingSamples);
        for (int i = 0; i < RecordingSamples; ++i)
            levels[i] = i % 60'001 - 30'000;
        const int window = MakeWaves({{.Blocks = {std::move(levels)}, .Interval = "1E-6", .XPerDiv = 1.6}});
        const std::filesystem::path document = Folder() / "recording.kwf";
        if (!KwfSave(document, std::array{window}))
            throw std::runtime_error("The document was not saved");
        return document;
    }();
    return path;
}

/// And deletes their forms and paints the frame without them, as the event loop does once a command has closed them:
/// until then their pictures stay, and the next opening would paint the whole frame for the closing.
void CloseAll()
{
    for (const int window : WinAll())
        WinClose(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Save(benchmark::State& state)
{
    CloseAll();
    KwfLoad(Document());
    const std::array windows{WinAll().front()};
    for ([[maybe_unused]] auto iteration : state) {
        if (!KwfSave(Folder() / "saved.kwf", windows))
            state.SkipWithError("The document was not saved");
    }
    CloseAll();
}

/// Takes the document out of the page cache, outside the timing, so that the next read comes from the disk. Only this
/// file goes, and the rest of the machine keeps its cache.
void DropDocument(benchmark::State& state)
{
    state.PauseTiming();
    const int file = platform::openRawFile(Document());
    if (file < 0 || !platform::dropCachedFile(file))
        state.SkipWithError("The document could not be taken out of the cache");
    platform::closeRawFile(file);
    state.ResumeTiming();
}

template <bool FromTheDisk>
void Open(benchmark::State& state)
{
    CloseAll();
    for ([[maybe_unused]] auto iteration : state) {
        if constexpr (FromTheDisk)
            DropDocument(state);
        if (KwfLoad(Document()) != LoadResult::Complete)
            state.SkipWithError("The document was not opened");
        state.PauseTiming();
        CloseAll();
        state.ResumeTiming();
    }
}

std::size_t DocumentBytes()
{
    return std::filesystem::file_size(Document());
}

/// The flush comes after the timing: left to the system, it would fall in the save's round that follows.
void PlainWrite(benchmark::State& state)
{
    const YardstickBytes bytes = PageAlignedBytes(DocumentBytes());
    std::memset(bytes.get(), 0, DocumentBytes());
    const std::filesystem::path path = Folder() / "plain";
    for ([[maybe_unused]] auto iteration : state) {
        std::fwrite(bytes.get(), 1, DocumentBytes(), File(std::fopen(path.c_str(), "wb"), std::fclose).get());
        state.PauseTiming();
        if (!platform::syncFile(path))
            state.SkipWithError("The file was not flushed");
        state.ResumeTiming();
    }
}

/// The least that a file which replaces another one durably costs: written beside it, flushed, renamed over it, and
/// the folder flushed so that the new name is on the disk too.
void DurableReplace(benchmark::State& state)
{
    const YardstickBytes bytes = PageAlignedBytes(DocumentBytes());
    std::memset(bytes.get(), 0, DocumentBytes());
    const std::filesystem::path path = Folder() / "plain";
    const std::filesystem::path beside = Folder() / "plain.new";
    for ([[maybe_unused]] auto iteration : state) {
        std::fwrite(bytes.get(), 1, DocumentBytes(), File(std::fopen(beside.c_str(), "wb"), std::fclose).get());
        if (!platform::syncFile(beside) || std::rename(beside.c_str(), path.c_str()) != 0 ||
            !platform::syncFile(Folder().path()))
            state.SkipWithError("The file did not replace the old one");
    }
}

/// The whole document in one read into `bytes`, which `fread` passes to the system as it is, as the buffer of the file
/// is still empty.
void ReadDocument(benchmark::State& state, char* bytes)
{
    const File file(std::fopen(Document().c_str(), "rb"), std::fclose);
    if (std::fread(bytes, 1, DocumentBytes(), file.get()) != DocumentBytes())
        state.SkipWithError("The document was not read");
    benchmark::DoNotOptimize(bytes);
}

/// The least that reading the document can cost, as a document needs memory of its own: its bytes in one read, into
/// fresh memory that is given in huge pages of 2 MB, as the opening asks for them for its levels. The page faults and
/// the system's clearing of the fresh pages are timed, as the opening has them too; the freeing as well.
template <bool FromTheDisk>
void FreshRead(benchmark::State& state)
{
    constexpr std::size_t HugePage = 2 << 20;
    for ([[maybe_unused]] auto iteration : state) {
        if constexpr (FromTheDisk)
            DropDocument(state);
        YardstickBytes bytes = PageAlignedBytes(DocumentBytes(), HugePage);
        platform::adviseHugePages(bytes.get(), (DocumentBytes() + HugePage - 1) / HugePage * HugePage);
        ReadDocument(state, bytes.get());
        // The opening closes its document outside the timing, and so the memory goes back outside it here too.
        state.PauseTiming();
        bytes.reset();
        state.ResumeTiming();
    }
}

/// The same read into memory that is already in place: touched before the timing, so that none of its pages is
/// faulted in or cleared by the read, and on huge pages where the system gives them. No document can be opened so,
/// as its levels need memory of their own, but it is the least that moving the bytes costs.
template <bool FromTheDisk>
void TouchedRead(benchmark::State& state)
{
    const YardstickBytes bytes = PageAlignedBytes(DocumentBytes());
    platform::adviseHugePages(bytes.get(), DocumentBytes());
    std::memset(bytes.get(), 1, DocumentBytes());
    for ([[maybe_unused]] auto iteration : state) {
        if constexpr (FromTheDisk)
            DropDocument(state);
        ReadDocument(state, bytes.get());
    }
}

/// The same read into fresh memory of ordinary pages, one page fault for each 4 KB, as `fread` into a new buffer has
/// it.
void PlainRead(benchmark::State& state)
{
    for ([[maybe_unused]] auto iteration : state)
        ReadDocument(state, PageAlignedBytes(DocumentBytes()).get());
}

const Comparison SaveTarget{"Saving a document with 16,777,216 samples", "a durable replace", 1.1, Save,
                            DurableReplace};
// Every save waits until its file is on the disk before it replaces the old one; a plain write does not.
const Comparison UnflushedSave{"Saving it, against a write that is not flushed", "fwrite", InformationOnly, Save,
                               PlainWrite};
const Comparison OpenTarget{"Opening a document with 16,777,216 samples", "a read into fresh 2 MB pages", 1.3,
                            Open<false>, FreshRead<false>};
// A save flushes its file, so that dropping the document from the cache leaves nothing of it behind.
const Comparison ColdOpenTarget{"Opening it from the disk", "a read into fresh 2 MB pages from the disk", 1, Open<true>,
                                FreshRead<true>};
const Comparison AgainstTouched{"Opening a document with 16,777,216 samples", "a read into touched memory",
                                InformationOnly, Open<false>, TouchedRead<false>};
const Comparison ColdAgainstTouched{"Opening it from the disk", "a read into touched memory from the disk",
                                    InformationOnly, Open<true>, TouchedRead<true>};
// What the page faults and the clearing of fresh memory add to a read, in huge pages and in ordinary ones.
const Comparison FreshPages{"Reading it into fresh 2 MB pages", "a read into touched memory", InformationOnly,
                            FreshRead<false>, TouchedRead<false>};
const Comparison FreshBuffer{"Reading it into fresh 4 KB pages", "a read into touched memory", InformationOnly,
                             PlainRead, TouchedRead<false>};
const Comparison AgainstFread{"Opening a document with 16,777,216 samples", "fread into fresh 4 KB pages",
                              InformationOnly, Open<false>, PlainRead};

}  // namespace
