// The first groups of a table, with the separator that is detected.
#include "kw47/csv.h"
#include "kw47/wav.h"
#include "tests/basics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::filesystem::path path = folder / "input.csv";
    WriteFile(path, platform::asText({data, size}));
    CsvFile* file = nullptr;
    if (CsvFileOpen(file, path) != CsvStatus::Success)
        return 0;

    char separator = 0;
    // The separator is detected once and then used for every group.
    CsvGetSep(*file, separator, ';');
    // Groups count from 1. The records are declared inside the loop, so nothing read for one group
    // reaches the next.
    for (int group = 1; group <= 3; ++group) {
        CsvMatch match{};
        CsvLabels labels;
        labels[CsvRowDescription] = "Description";
        WindowRecord window;
        TraceRecord trace;
        WaveDataRecord curve;
        std::int32_t progress = 0;
        CsvWvExist(*file, group, "Waveform", separator, match);
        // The sample count is stored in the same curve that CsvRdWv then receives, so this call
        // comes first. No status is checked, so the reader runs even when the group was not found.
        CsvWvSmps(*file, group, separator, curve.SampleCount);
        CsvRdWv(*file, labels, group, window, trace, curve, progress, separator);
        WvSmpsFree(curve);
    }
    CsvFileClose(file);
    return 0;
}
