// A whole document that holds the longest recording: saved and opened again, against moving its bytes plainly.
#include "app/files/document.h"
#include "app/shell/startup.h"
#include "app/windows/closing.h"
#include "app/windows/window_table.h"
#include "bench/yardstick.h"
#include "platform/safe_file.h"
#include "platform/shared_library.h"
#include "tests/basics.h"
#include "tests/support/made_waves.h"

#include <array>
#include <cstdio>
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

void CloseAll()
{
    for (const int window : WinAll())
        WinClose(window);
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

void Open(benchmark::State& state)
{
    CloseAll();
    for ([[maybe_unused]] auto iteration : state) {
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
    const auto bytes = std::make_unique<char[]>(DocumentBytes());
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
    const auto bytes = std::make_unique<char[]>(DocumentBytes());
    const std::filesystem::path path = Folder() / "plain";
    const std::filesystem::path beside = Folder() / "plain.new";
    for ([[maybe_unused]] auto iteration : state) {
        std::fwrite(bytes.get(), 1, DocumentBytes(), File(std::fopen(beside.c_str(), "wb"), std::fclose).get());
        if (!platform::syncFile(beside) || std::rename(beside.c_str(), path.c_str()) != 0 ||
            !platform::syncFile(Folder().path()))
            state.SkipWithError("The file did not replace the old one");
    }
}

void PlainRead(benchmark::State& state)
{
    for ([[maybe_unused]] auto iteration : state) {
        const auto bytes = std::make_unique_for_overwrite<char[]>(DocumentBytes());
        const File file(std::fopen(Document().c_str(), "rb"), std::fclose);
        benchmark::DoNotOptimize(std::fread(bytes.get(), 1, DocumentBytes(), file.get()));
    }
}

const Comparison SaveTarget{"Saving a document with 16,777,216 samples", "a durable replace", 1.1, Save,
                            DurableReplace};
// Every save waits until its file is on the disk before it replaces the old one; a plain write does not.
const Comparison UnflushedSave{"Saving it, against a write that is not flushed", "fwrite", InformationOnly, Save,
                               PlainWrite};
const Comparison OpenTarget{"Opening a document with 16,777,216 samples", "fread", 1, Open, PlainRead};

}  // namespace
