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

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include <immintrin.h>

namespace {

constexpr int RecordingSamples = 1 << 24;
/// So few that the opening of their document is all that a document costs besides its levels.
constexpr int FewSamples = 600;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

const ScratchFolder& Folder()
{
    static const ScratchFolder folder;
    return folder;
}

/// A document of one waveform window with `samples` levels, saved once as `name`.
std::filesystem::path SavedDocument(const char* name, int samples)
{
    static const bool started = [] {
        platform::setProgramFolder(BuildFolder() / "enu");
        return PrjStartup("-s", "enu");
    }();
    if (!started)
        throw std::runtime_error("The program did not start");
    Levels levels(samples);
    for (int i = 0; i < samples; ++i)
        levels[i] = i % 60'001 - 30'000;
    const int window = MakeWaves({{.Blocks = {std::move(levels)}, .Interval = "1E-6", .XPerDiv = 1.6}});
    const std::filesystem::path document = Folder() / name;
    if (!KwfSave(document, std::array{window}))
        throw std::runtime_error("The document was not saved");
    return document;
}

/// The document with the longest recording.
const std::filesystem::path& Document()
{
    static const std::filesystem::path path = SavedDocument("recording.kwf", RecordingSamples);
    return path;
}

/// The same window with a few levels.
const std::filesystem::path& FewDocument()
{
    static const std::filesystem::path path = SavedDocument("few.kwf", FewSamples);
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

/// Memory for the whole document, not yet touched, that the system gives in huge pages of 2 MB, as the opening asks
/// for them for its levels.
YardstickBytes FreshHugePages()
{
    constexpr std::size_t HugePage = 2 << 20;
    YardstickBytes bytes = PageAlignedBytes(DocumentBytes(), HugePage);
    platform::adviseHugePages(bytes.get(), (DocumentBytes() + HugePage - 1) / HugePage * HugePage);
    return bytes;
}

/// The least that reading the document can cost, as a document needs memory of its own: its bytes in one read, into
/// fresh huge pages. The page faults and the system's clearing of the fresh pages are timed, as the opening has them
/// too; the freeing as well.
template <bool FromTheDisk>
void FreshRead(benchmark::State& state)
{
    for ([[maybe_unused]] auto iteration : state) {
        if constexpr (FromTheDisk)
            DropDocument(state);
        YardstickBytes bytes = FreshHugePages();
        ReadDocument(state, bytes.get());
        // The opening closes its document outside the timing, and so the memory goes back outside it here too.
        state.PauseTiming();
        bytes.reset();
        state.ResumeTiming();
    }
}

/// Levels to a run, whose extremes the opening finds for the curve and its first drawing (`WvLvlMinMaxRuns`).
constexpr std::size_t RunLevels = 512;

struct RunExtremes {
    std::vector<std::int32_t> Mins;
    std::vector<std::int32_t> Maxs;
};

/// Room for the extremes of each run of the document's levels, made before the timing.
RunExtremes RunsOfTheDocument()
{
    const std::size_t runs = (DocumentBytes() / sizeof(std::int32_t) + RunLevels - 1) / RunLevels;
    return {std::vector<std::int32_t>(runs), std::vector<std::int32_t>(runs)};
}

/// The extremes of `runs` whole runs from `levels` on: the quickest pass that AVX2 makes, eight levels at a step into
/// four minima and four maxima, so that no step waits for the one before.
[[gnu::target("avx2")]] void FindRunExtremes(const std::int32_t* levels, std::size_t runs, std::int32_t* mins,
                                             std::int32_t* maxs)
{
    constexpr int Lanes = 8;
    constexpr int Ways = 4;
    static_assert(RunLevels % (Lanes * Ways) == 0);
    for (std::size_t run = 0; run < runs; ++run, levels += RunLevels) {
        __m256i low[Ways];
        __m256i high[Ways];
        for (int way = 0; way < Ways; ++way)
            low[way] = high[way] = _mm256_load_si256(reinterpret_cast<const __m256i*>(levels) + way);
        for (std::size_t step = Lanes * Ways; step < RunLevels; step += Lanes * Ways) {
            for (int way = 0; way < Ways; ++way) {
                const __m256i eight = _mm256_load_si256(reinterpret_cast<const __m256i*>(levels + step) + way);
                low[way] = _mm256_min_epi32(low[way], eight);
                high[way] = _mm256_max_epi32(high[way], eight);
            }
        }
        __m256i lowest = _mm256_min_epi32(_mm256_min_epi32(low[0], low[1]), _mm256_min_epi32(low[2], low[3]));
        __m256i highest = _mm256_max_epi32(_mm256_max_epi32(high[0], high[1]), _mm256_max_epi32(high[2], high[3]));
        // The eight lanes to one: halves, then pairs, then neighbours.
        lowest = _mm256_min_epi32(lowest, _mm256_permute2x128_si256(lowest, lowest, 1));
        highest = _mm256_max_epi32(highest, _mm256_permute2x128_si256(highest, highest, 1));
        lowest = _mm256_min_epi32(lowest, _mm256_shuffle_epi32(lowest, _MM_SHUFFLE(1, 0, 3, 2)));
        highest = _mm256_max_epi32(highest, _mm256_shuffle_epi32(highest, _MM_SHUFFLE(1, 0, 3, 2)));
        lowest = _mm256_min_epi32(lowest, _mm256_shuffle_epi32(lowest, _MM_SHUFFLE(2, 3, 0, 1)));
        highest = _mm256_max_epi32(highest, _mm256_shuffle_epi32(highest, _MM_SHUFFLE(2, 3, 0, 1)));
        mins[run] = _mm256_cvtsi256_si32(lowest);
        maxs[run] = _mm256_cvtsi256_si32(highest);
    }
}

/// The document's bytes read as levels, a part at a time into fresh huge pages, and the extremes of each part's runs
/// found while the part is still in the cache, then the curve's from those of its runs: the read with its one pass over
/// the levels, at the least that the two can cost together. Of parts of 64 KB to 1 MB, 1 MB came out the quickest. The
/// memory is given back to the caller, which frees it outside the timing, as the opening closes its document outside
/// it.
YardstickBytes ReadWithExtremes(benchmark::State& state, RunExtremes& extremes)
{
    constexpr std::size_t Part = 1 << 20;
    static_assert(Part % (RunLevels * sizeof(std::int32_t)) == 0);

    YardstickBytes bytes = FreshHugePages();
    const File file(std::fopen(Document().c_str(), "rb"), std::fclose);
    auto* const levels = reinterpret_cast<const std::int32_t*>(bytes.get());
    std::size_t read = 0;
    for (std::size_t got = Part; got == Part; read += got) {
        got = std::fread(bytes.get() + read, 1, std::min(Part, DocumentBytes() - read), file.get());
        const std::size_t first = read / sizeof(std::int32_t) / RunLevels;
        FindRunExtremes(levels + first * RunLevels, got / sizeof(std::int32_t) / RunLevels, &extremes.Mins[first],
                        &extremes.Maxs[first]);
    }
    if (read != DocumentBytes())
        state.SkipWithError("The document was not read");
    // The levels of a last run that is not whole.
    const std::size_t whole = read / sizeof(std::int32_t) / RunLevels;
    if (const auto rest = std::span(levels + whole * RunLevels, read / sizeof(std::int32_t) - whole * RunLevels);
        !rest.empty()) {
        extremes.Mins[whole] = std::ranges::min(rest);
        extremes.Maxs[whole] = std::ranges::max(rest);
    }
    std::array curve{std::ranges::min(extremes.Mins), std::ranges::max(extremes.Maxs)};
    benchmark::DoNotOptimize(curve);
    return bytes;
}

/// The least that opening the document can cost: the read with its pass for the extremes, and the opening of the
/// same window for a document of a few levels, which reads a document's sections and records, makes the window and its
/// form, lays out and draws the graph, and paints the frame, as the opening does.
template <bool FromTheDisk>
void Floor(benchmark::State& state)
{
    if (!__builtin_cpu_supports("avx2")) {
        state.SkipWithError("The yardstick's pass needs AVX2");
        return;
    }
    Document();
    FewDocument();
    CloseAll();
    RunExtremes extremes = RunsOfTheDocument();
    for ([[maybe_unused]] auto iteration : state) {
        if constexpr (FromTheDisk)
            DropDocument(state);
        // The window first, as the opening makes its window before it reads the levels: the other order finds the
        // caches cold after 64 MB, and comes out slower.
        if (KwfLoad(FewDocument()) != LoadResult::Complete)
            state.SkipWithError("The small document was not opened");
        YardstickBytes bytes = ReadWithExtremes(state, extremes);
        state.PauseTiming();
        bytes.reset();
        CloseAll();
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

/// The read with its pass, and nothing more.
void ReadWithExtremesAlone(benchmark::State& state)
{
    RunExtremes extremes = RunsOfTheDocument();
    for ([[maybe_unused]] auto iteration : state) {
        YardstickBytes bytes = ReadWithExtremes(state, extremes);
        state.PauseTiming();
        bytes.reset();
        state.ResumeTiming();
    }
}

const Comparison SaveTarget{"Saving a document with 16,777,216 samples", "a durable replace", 1.1, Save,
                            DurableReplace};
// Every save waits until its file is on the disk before it replaces the old one; a plain write does not.
const Comparison UnflushedSave{"Saving it, against a write that is not flushed", "fwrite", InformationOnly, Save,
                               PlainWrite};
const Comparison OpenTarget{"Opening a document with 16,777,216 samples",
                            "a read with its extremes, and the same window for 600 samples", 1.3, Open<false>,
                            Floor<false>};
// A save flushes its file, so that dropping the document from the cache leaves nothing of it behind.
const Comparison ColdOpenTarget{"Opening it from the disk", "the same from the disk", 1, Open<true>, Floor<true>};
const Comparison AgainstRead{"Opening a document with 16,777,216 samples", "a read into fresh 2 MB pages",
                             InformationOnly, Open<false>, FreshRead<false>};
const Comparison ColdAgainstRead{"Opening it from the disk", "a read into fresh 2 MB pages from the disk",
                                 InformationOnly, Open<true>, FreshRead<true>};
const Comparison AgainstTouched{"Opening a document with 16,777,216 samples", "a read into touched memory",
                                InformationOnly, Open<false>, TouchedRead<false>};
const Comparison ColdAgainstTouched{"Opening it from the disk", "a read into touched memory from the disk",
                                    InformationOnly, Open<true>, TouchedRead<true>};
// What the page faults and the clearing of fresh memory add to a read, in huge pages and in ordinary ones.
const Comparison FreshPages{"Reading it into fresh 2 MB pages", "a read into touched memory", InformationOnly,
                            FreshRead<false>, TouchedRead<false>};
const Comparison PassInRead{"Reading it with its extremes", "a read into fresh 2 MB pages", InformationOnly,
                            ReadWithExtremesAlone, FreshRead<false>};
const Comparison FreshBuffer{"Reading it into fresh 4 KB pages", "a read into touched memory", InformationOnly,
                             PlainRead, TouchedRead<false>};
const Comparison AgainstFread{"Opening a document with 16,777,216 samples", "fread into fresh 4 KB pages",
                              InformationOnly, Open<false>, PlainRead};

}  // namespace
