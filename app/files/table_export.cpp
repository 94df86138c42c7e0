/*
 * Writes the shown curves and spectra of the given windows as groups of one text table. CsvExport
 * checks the separators, collects the groups, has the library write them to a replacement file,
 * and commits that file only if the writing succeeded. The groups point to the window and spectrum
 * records instead of copying them, so these must not change until the table is written. The
 * windows lose their modified mark only after a successful export to a file, not after copying.
 */
#include "app/files/curve_table.h"
#include "app/files/streams.h"
#include "app/services/language.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/settings.h"
#include "app/services/status.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "app/windows/captions.h"
#include "app/windows/description/description.h"
#include "platform/safe_file.h"
#include "texts/common.h"
#include "texts/files.h"
#include "texts/windows.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// By `CsvRow`.
constexpr TextId LabelTexts[] = {
    Text::CsvTitle,   Text::CsvOrdinal, Text::CsvKind,          Text::CsvDate,         Text::CsvTime,
    Text::CsvXPerDiv, Text::CsvXStart,  Text::CsvSamplesPerDiv, Text::CsvSampleCount,  Text::CsvXUnit,
    Text::CsvXTitle,  Text::CsvYPerDiv, Text::CsvYCentre,       Text::CsvLevelsPerDiv, Text::CsvLevelCount,
    Text::CsvYUnit,   Text::CsvYTitle,  Text::CsvDescription,
};
// The check sees only the number of labels. Their order has to follow the row constants by hand,
// since each label is found by its position.
static_assert(std::size(LabelTexts) == std::tuple_size_v<CsvLabels>, "a label for each row of the header");

CsvLabels CsvRowLabels()
{
    CsvLabels labels;
    std::ranges::transform(LabelTexts, labels.begin(), LangStr);
    return labels;
}

CsvStyle StyleWith(char separator)
{
    return {
        .Separator = separator,
        .Decimal = IniDecimalSep(),
        .Labels = CsvRowLabels(),
        .WaveKinds = {LangStr(Text::CsvKindSingle), LangStr(Text::CsvKindEnvelope),
                      LangStr(Text::CsvKindEnvelopeAverage)},
        .SpectrumKind = LangStr(Text::CsvKindSpectrum),
        .Frequency = LangStr(Text::CsvFrequency),
        .Magnitude = LangStr(Text::CsvMagnitude),
        .Phase = LangStr(Text::CsvPhase),
        .PhaseUnit = LangStr(Text::CsvPhaseUnit),
    };
}

// Rows is the length of the longest group, which sets the range of the progress bar.
struct Table {
    std::vector<CsvGroup> Groups;
    int Rows = 0;
};

Table TableOf(std::span<const int> windows)
{
    Table table;
    for (const int window : windows) {
        DescrStore(window);
        for (const ShownTrace& shown : WvShownTraces(window)) {
            // The trace goes in as a copy because its titles are replaced by the displayed ones;
            // the trace table itself stays as it is.
            table.Groups.emplace_back(
                CsvWaveGroup{&WindowTable[window], TraceWithTitles(shown.Trace.Index), &shown.Curve});
            table.Rows = std::max(table.Rows, shown.Curve.Blocks[0].Count);
        }
        if (WinKind(window) == WindowKind::Spectrum) {
            const Spectrum& spectrum = SpRecords(window);
            // A spectrum takes one row more than its bar count: 256 bars give 257 rows. Next to a
            // curve of 2000 samples, the table still has 2000 rows.
            const int rows = SpScaleBarCount(spectrum) + 1;
            table.Groups.emplace_back(CsvSpectrumGroup{&WindowTable[window], &spectrum.View, &spectrum.Data, rows});
            table.Rows = std::max(table.Rows, rows);
        }
    }
    return table;
}

CsvStatus WriteTable(const fs::path& path, const Table& table, const CsvStyle& style)
{
    const ProgressScope progress(table.Rows);
    CsvFile* file = nullptr;
    // The closer holds the pointer by reference, so it sees what CsvFileCreate stores there later.
    // It runs when this function returns, and the stream is therefore closed before CsvExport
    // commits the file.
    const StreamCloser closer([&] { CsvFileClose(file); });
    const CsvStatus status = CsvFileCreate(file, path);
    return status == CsvStatus::Success ? CsvSvCurves(*file, table.Groups, style, ProgrDoneCounter()) : status;
}

}  // namespace

bool CsvExport(const fs::path& path, std::span<const int> windows, char separator, ExportPurpose purpose)
{
    if (!LibCheckAll({Library::Wav, Library::Csv}))
        return false;
    const CsvStyle style = StyleWith(separator);
    // With a comma in both roles, 1,5 would read as two fields, so nothing is written.
    if (style.Decimal == style.Separator) {
        MsgShowId(Text::MsgCsvSameSeparators);
        return false;
    }

    WinStatusText(windows.size() == 1 ? windows[0] : 0,
                  purpose == ExportPurpose::File ? Text::BusySavingWindow : Text::BusyCopying);
    platform::ReplacementFile replacement(path);
    const CsvStatus status =
        replacement.created() ? WriteTable(replacement.path(), TableOf(windows), style) : CsvStatus::NotOpened;
    // A failed commit leaves the status at Success, yet the export counts as not saved and the
    // message below is the one for a file not written.
    const bool saved = status == CsvStatus::Success && replacement.commit();
    StatEndBusy();
    if (!saved) {
        MsgShowId(status == CsvStatus::OutOfMemory ? Text::MsgCsvNoMemory : Text::MsgCsvNotWritten);
    } else if (purpose == ExportPurpose::File) {
        for (const int window : windows)
            WinSetModified(false, window);
    }
    return saved;
}

bool CsvExportTo(const fs::path& path, std::span<const int> windows)
{
    return CsvExport(path, windows, IniListSep(), ExportPurpose::File);
}

bool CsvExportTab(const fs::path& path, std::span<const int> windows, ExportPurpose purpose)
{
    return CsvExport(path, windows, '\t', purpose);
}
