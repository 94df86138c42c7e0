// The longest curve as a stream, and a million rows as a table.
#include "bench/yardstick.h"
#include "kw47/csv.h"
#include "kw47/cur.h"
#include "tests/basics.h"
#include "tests/libs/test_curve.h"

#include <malloc.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t CurveBytes = MaxCurveSamples * sizeof(std::int32_t);
constexpr int Rows = 1'000'000;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::filesystem::path Path()
{
    static const ScratchFolder folder;
    return folder / "measured";
}

File Open(const char* mode)
{
    return {std::fopen(Path().c_str(), mode), std::fclose};
}

LevelList Sawtooth(int count)
{
    LevelList levels(count);
    for (int i = 0; i < count; ++i)
        levels[i] = i % 60'001 - 30'000;
    return levels;
}

void WriteStream(const WaveDataRecord& curve)
{
    KwFile file;
    std::int32_t progress = 0;
    CurFileCreate(file, Path());
    CurWrWv(file, {.Count = 1, .WindowCount = 1}, {}, {}, {.CurveCount = 1, .FirstCurve = 0}, {&curve, 1}, progress,
            {.Active = true});
    CurFileClose(file, Path());
}

void ReadStream(WaveDataRecord& curve)
{
    KwFile file;
    WindowRecord window;
    WaveWindowRecord wave;
    TraceRecord trace;
    CurLinks links;
    std::int32_t progress = 0;
    CurFileOpen(file, Path());
    CurRdWv(file, 0, window, wave, trace, {&curve, 1}, 0, progress, links);
    CurFileClose(file, Path());
}

void OurWrite(benchmark::State& state)
{
    const TestCurve curve({Sawtooth(MaxCurveSamples)});
    for ([[maybe_unused]] auto iteration : state)
        WriteStream(curve);
}

void PlainWrite(benchmark::State& state)
{
    const LevelList levels = Sawtooth(MaxCurveSamples);
    const YardstickBytes bytes = PageAlignedBytes(CurveBytes);
    std::memcpy(bytes.get(), levels.data(), CurveBytes);
    for ([[maybe_unused]] auto iteration : state)
        std::fwrite(bytes.get(), 1, CurveBytes, Open("wb").get());
}

void OurRead(benchmark::State& state)
{
    WriteStream(TestCurve({Sawtooth(MaxCurveSamples)}));
    for ([[maybe_unused]] auto iteration : state) {
        TestCurve curve;
        ReadStream(curve);
    }
}

void PlainRead(benchmark::State& state)
{
    WriteStream(TestCurve({Sawtooth(MaxCurveSamples)}));
    for ([[maybe_unused]] auto iteration : state) {
        const YardstickBytes bytes = PageAlignedBytes(CurveBytes);
        benchmark::DoNotOptimize(std::fread(bytes.get(), 1, CurveBytes, Open("rb").get()));
    }
}

/// The most memory that the process has had resident since the mark was last reset.
double PeakBytes()
{
    const File status(std::fopen("/proc/self/status", "r"), std::fclose);
    long kilobytes = 0;
    for (char line[256]; kilobytes == 0 && std::fgets(line, sizeof line, status.get());)
        std::sscanf(line, "VmHWM: %ld", &kilobytes);
    return 1024.0 * static_cast<double>(kilobytes);
}

double ReadingPeak()
{
    WriteStream(TestCurve({Sawtooth(MaxCurveSamples)}));
    malloc_trim(0);
    WriteFile("/proc/self/clear_refs", "5");
    const double before = PeakBytes();
    TestCurve curve;
    ReadStream(curve);
    return (PeakBytes() - before) / CurveBytes;
}

/// Microseconds against millivolts.
struct Recording : TestCurve {
    explicit Recording(int rows) : TestCurve({Sawtooth(rows)})
    {
        SampleInterval = 1E-6;
        XExponent = -6;
        LevelUnit = 1E-3;
        YExponent = -3;
    }
};

CsvLabels Labels()
{
    CsvLabels labels;
    labels.fill("Label");
    return labels;
}

void Export(const WaveDataRecord& curve)
{
    const WindowRecord window;
    const CsvGroup group = CsvWaveGroup{&window, {.YPerDiv = 10, .XPerDiv = 0.1}, &curve};
    CsvFile* file = nullptr;
    std::int32_t progress = 0;
    CsvFileCreate(file, Path());
    CsvSvCurves(*file, {&group, 1}, {.Labels = Labels()}, progress);
    CsvFileClose(file);
}

template <int RowCount>
void OurExport(benchmark::State& state)
{
    const Recording curve(RowCount);
    for ([[maybe_unused]] auto iteration : state)
        Export(curve);
}

void PrintfExport(benchmark::State& state)
{
    const LevelList levels = Sawtooth(Rows);
    for ([[maybe_unused]] auto iteration : state) {
        const File file = Open("wb");
        for (int row = 0; row < Rows; ++row)
            std::fprintf(file.get(), "%.5E;%.4E\r\n", row * 1E-6, levels[row] * 1E-3);
    }
}

/// One import of the table's first group, as the program makes it: its sample count first where `rows` is given,
/// which must come out at that, then the curve.
void ImportTable(benchmark::State& state, char separator, std::optional<int> rows = std::nullopt)
{
    CsvFile* file = nullptr;
    CsvLabels labels = Labels();
    WindowRecord window;
    TraceRecord trace;
    TestCurve curve;
    std::int32_t progress = 0;
    int count = rows.value_or(0);
    CsvFileOpen(file, Path());
    if ((rows && (CsvWvSmps(*file, 1, separator, count) != CsvStatus::Success || count != *rows)) ||
        CsvRdWv(*file, labels, 1, window, trace, curve, progress, separator) != CsvStatus::Success)
        state.SkipWithError("The table was not read");
    CsvFileClose(file);
}

template <int RowCount>
void OurImport(benchmark::State& state)
{
    Export(Recording(RowCount));
    for ([[maybe_unused]] auto iteration : state)
        ImportTable(state, ';');
}

void StrtodImport(benchmark::State& state)
{
    Export(Recording(Rows));
    for ([[maybe_unused]] auto iteration : state) {
        const File file = Open("rb");
        for (char line[256]; std::fgets(line, sizeof line, file.get());) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtod(line, &end));
            benchmark::DoNotOptimize(std::strtod(end + 1, nullptr));
        }
    }
}

/// The least that reading the table in `Path()` can cost: its bytes in one read, and the two numbers of each sample
/// row taken where they stand. It knows that the samples begin after `head`, and that each row is a number, a
/// separator, a number and a line end of `lineEnd` bytes. Its buffer starts on a page boundary and is touched before
/// the clock starts, as the reader's own buffer of 256 KB is once it has been filled: the faults of fresh memory for
/// the whole file, about 10 ms, are work that the reader does not do.
void FromCharsRows(benchmark::State& state, std::string_view head, std::size_t lineEnd)
{
    const std::size_t size = std::filesystem::file_size(Path());
    const YardstickBytes bytes = PageAlignedBytes(size + 1);
    std::memset(bytes.get(), 0, size + 1);
    for ([[maybe_unused]] auto iteration : state) {
        const char* const end = bytes.get() + std::fread(bytes.get(), 1, size, Open("rb").get());
        const char* row =
            head.empty() ? bytes.get() : std::strstr(bytes.get(), std::string(head).c_str()) + head.size();
        int rows = 0;
        for (double x = 0, y = 0; row < end; row += lineEnd, ++rows) {
            row = std::from_chars(row, end, x).ptr + 1;
            row = std::from_chars(row, end, y).ptr;
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
        if (rows != Rows)
            state.SkipWithError("The rows were not all read");
    }
}

/// The program's export: its samples follow the empty row after the header rows, and its rows end in CR LF.
void FromCharsImport(benchmark::State& state)
{
    Export(Recording(Rows));
    FromCharsRows(state, "\r\n\r\n", 2);
}

/// The same samples as another tool writes them: no header rows, a comma between the numbers, six decimals each, and
/// a line feed at each row's end.
void WriteHeaderless()
{
    const LevelList levels = Sawtooth(Rows);
    const File file = Open("wb");
    for (int row = 0; row < Rows; ++row)
        std::fprintf(file.get(), "%.6f,%.6f\n", row * 1E-6, levels[row] * 1E-3);
}

/// What the import asks of the library for such a table: its sample count, which goes through all its rows, and the
/// curve, for which the reader first goes through them for the scales. Or the curve alone, as the other rows measure.
template <bool WithCount>
void OurHeaderlessImport(benchmark::State& state)
{
    WriteHeaderless();
    for ([[maybe_unused]] auto iteration : state)
        ImportTable(state, ',', WithCount ? std::optional(Rows) : std::nullopt);
}

/// The yardstick of the table with header rows, on this table: one read, and both numbers of each row where they
/// stand.
void FromCharsHeaderless(benchmark::State& state)
{
    WriteHeaderless();
    FromCharsRows(state, {}, 1);
}

/// For four times the rows. Quadratic growth would give 16.
constexpr double LinearGrowth = 6;

const Comparison Write{"CurWrWv, 16,777,216 samples", "fwrite", 2, OurWrite, PlainWrite};
const Comparison Read{"CurRdWv, 16,777,216 samples", "fread", 2, OurRead, PlainRead};
const Figure Peak{"CurRdWv, peak memory", "x the levels", 1.5, ReadingPeak};
const Comparison ExportSpeed{"CsvSvCurves, 1,000,000 rows", "fprintf", 0.5, OurExport<Rows>, PrintfExport};
const Comparison ImportSpeed{"CsvRdWv, 1,000,000 rows", "a read and from_chars", 1.3, OurImport<Rows>, FromCharsImport};
const Comparison ImportAgainstStrtod{"CsvRdWv, 1,000,000 rows", "fgets and strtod", InformationOnly, OurImport<Rows>,
                                     StrtodImport};
const Comparison HeaderlessImportSpeed{"CsvWvSmps and CsvRdWv, 1,000,000 rows without header rows",
                                       "a read and from_chars", 1.3, OurHeaderlessImport<true>, FromCharsHeaderless};
const Comparison HeaderlessReadSpeed{"CsvRdWv, 1,000,000 rows without header rows", "a read and from_chars",
                                     InformationOnly, OurHeaderlessImport<false>, FromCharsHeaderless};
const Comparison ExportGrowth{"CsvSvCurves, 1,000,000 rows", "250,000 rows", LinearGrowth, OurExport<Rows>,
                              OurExport<Rows / 4>};
const Comparison ImportGrowth{"CsvRdWv, 1,000,000 rows", "250,000 rows", LinearGrowth, OurImport<Rows>,
                              OurImport<Rows / 4>};

}  // namespace
