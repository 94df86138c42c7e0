#include "app/files/curve_table.h"
#include "app/files/file_helpers.h"
#include "app/files/streams.h"
#include "app/link/units.h"
#include "app/link/waits.h"
#include "app/services/day_number.h"
#include "app/services/language.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/settings.h"
#include "app/services/status.h"
#include "app/services/time_text.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "platform/clock.h"
#include "platform/termination.h"
#include "texts/common.h"
#include "texts/files.h"

#include <string>
#include <utility>

namespace {

/// Clock times show milliseconds.
constexpr int TimeDigits = 3;

struct OpenTable {
    CsvFile& File;
    char Separator = 0;
};

CsvStatus CsvSepOfFile(OpenTable& table)
{
    const CsvStatus status = CsvGetSep(table.File, table.Separator, IniListSep());
    return status == CsvStatus::Success && table.Separator == 0 ? CsvStatus::BadRow : status;
}

/// `Found` means a waveform, `OtherKind` anything else: a spectrum, or a kind that the program does not know, which the
/// import leaves out as it does a spectrum. A kind that is a number, or none, shows that the first rows are not the
/// header rows of an export but, say, a row of column names: the library refuses it as a bad header, whose message
/// asks to remove them.
CsvStatus CsvFindCol(const OpenTable& table, int group, CsvMatch& match)
{
    for (const TextId kind : {Text::CsvKindSingle, Text::CsvKindEnvelope, Text::CsvKindEnvelopeAverage}) {
        const CsvStatus status = CsvWvExist(table.File, group, LangStr(kind), table.Separator, match);
        if (status != CsvStatus::Success || match != CsvMatch::OtherKind)
            return status;
    }
    return CsvStatus::Success;
}

/// Only for the progress bar, so a failure is left for the import itself to report.
std::int64_t CsvCountSamples(const OpenTable& table)
{
    std::int64_t total = 0;
    CsvMatch match = CsvMatch::NoGroup;
    for (int group = 1; CsvFindCol(table, group, match) == CsvStatus::Success && match != CsvMatch::NoGroup; ++group) {
        if (int count = 0;
            match == CsvMatch::Found && CsvWvSmps(table.File, group, table.Separator, count) == CsvStatus::Success)
            total += count;
    }
    return total;
}

/// An export writes NN/NN/NN, month first, whatever the region.
DateGuess OrderOf(std::string_view date)
{
    return date.size() == 8 && date[2] == '/' && date[5] == '/' ? DateGuess::MonthFirst : DateGuess::Regional;
}

/// The present time for a table without header rows, which names no kind either.
double TimeFrom(const CsvLabels& labels)
{
    if (labels[CsvRowKind].empty())
        return DayNumberNow();
    const double time = StrParseDateTime(labels[CsvRowDate], labels[CsvRowTime], OrderOf(labels[CsvRowDate]));
    if (time != 0)
        return time;
    MsgShowId(Text::MsgCsvNoDate);
    return DayNumberNow();
}

void FinishTrace(int trace, WaveDataRecord& curve)
{
    if (WavScaleXIsTime(curve))
        curve.XDigits = TimeDigits;
    WavRegCurveFinish(curve);
    TraceRecord& record = TraceTable[trace];
    record.XTitleCustom = record.YTitleCustom = true;
    record.Name = curve.Name;
    WvTraceFixScales(trace, curve.Slot);
    record.XUnit = InsUnitDisplayText(curve.XUnit);
    record.YUnit = InsUnitDisplayText(curve.YUnit);
}

CsvStatus CsvImportCol(const OpenTable& table, int group, int window)
{
    const int trace = WavActiveTrace(window);
    TraceRecord& record = TraceTable[trace];
    record.CurveCount = 1;
    record.FirstCurve = record.CurrentCurve = WavRegCurveSlot(0, trace);
    WaveDataRecord& curve = CurveTable[record.CurrentCurve];
    WavRegCurveInit(curve, trace, record.CurrentCurve, ImportedCurveType);
    curve.XUnit = "s";
    curve.YUnit = "V";
    curve.XExponent = curve.YExponent = ExponentUnset;

    CsvLabels labels;
    labels[CsvRowTitle] = LangStr(Text::CsvImportedName);
    labels[CsvRowDescription] = LangStr(Text::CsvDescription);
    const CsvStatus status =
        CsvRdWv(table.File, labels, group, WindowTable[window], record, curve, ProgrDoneCounter(), table.Separator);
    StatEndBusy();
    if (status == CsvStatus::Success || status == CsvStatus::SamplesCut) {
        curve.Time = TimeFrom(labels);
        FinishTrace(trace, curve);
    }
    return status;
}

void ShowImported(int window)
{
    DescrShowStored(window);
    const bool drawn = WinDrawNew(window);
    platform::runPendingEvents();
    if (drawn)
        WinBringToFront(window);
}

/// Every table has a first group, so an import that makes no window has said why: that its columns hold spectra, or
/// what keeps them from being read.
LoadResult CsvImportCols(const OpenTable& table)
{
    bool toldOfOtherKind = false;
    bool toldOfCut = false;
    for (int group = 1;; ++group) {
        CsvMatch match = CsvMatch::NoGroup;
        if (const CsvStatus status = CsvFindCol(table, group, match); status != CsvStatus::Success) {
            CsvErrMsg(status);
            return LoadResult::Stopped;
        }
        if (match == CsvMatch::NoGroup)
            return LoadResult::Complete;
        if (match == CsvMatch::OtherKind) {
            if (!std::exchange(toldOfOtherKind, true))
                MsgShowId(Text::MsgCsvNotWaveform);
            continue;
        }

        const int window =
            WvWinGet({.CurveType = ImportedCurveType, .Placement = WinDefaultPlacement(WindowKind::Waveform)}).Window;
        if (window == 0)
            return LoadResult::Stopped;
        WinStatusText(window, Text::BusyLoadingWindow);
        const CsvStatus status = CsvImportCol(table, group, window);
        if (status != CsvStatus::Success && status != CsvStatus::SamplesCut) {
            WinClose(window);
            CsvErrMsg(status);
            return status == CsvStatus::Stopped ? LoadResult::Stopped : LoadResult::Damaged;
        }
        if (status == CsvStatus::SamplesCut && !std::exchange(toldOfCut, true))
            CsvErrMsg(status);
        ShowImported(window);
    }
}

}  // namespace

LoadResult CsvImport(const std::filesystem::path& path)
{
    if (!LibCheckAll({Library::Wav, Library::Csv}))
        return LoadResult::Stopped;
    CsvFile* file = nullptr;
    if (CsvFileOpen(file, path) != CsvStatus::Success) {
        FileShowMsg(Text::MsgCsvUnreadable, path);
        return LoadResult::Stopped;
    }
    const StreamCloser closer([&] { CsvFileClose(file); });
    // A table of millions of rows is read for seconds, and the end that the system asks for cannot wait that long.
    CsvFileCutShort(*file, IntvCutShort);

    OpenTable table{*file};
    if (const CsvStatus status = CsvSepOfFile(table); status != CsvStatus::Success) {
        CsvErrMsg(status);
        return LoadResult::Stopped;
    }
    const ProgressScope progress(CsvCountSamples(table));
    return CsvImportCols(table);
}

void CsvErrMsg(CsvStatus status)
{
    switch (status) {
    case CsvStatus::Stopped:
        return platform::traceEnd("the table is left unread");
    case CsvStatus::SamplesCut:
        return MsgShowId1(Text::MsgSamplesCut, std::to_string(MaxCurveSamples));
    case CsvStatus::OutOfMemory:
        return MsgShowId(Text::MsgCsvNoMemory);
    case CsvStatus::BadHeader:
        return MsgShowId(Text::MsgCsvBadHeader);
    case CsvStatus::NoData:
        return MsgShowId(Text::MsgCsvEndsEarly);
    default:
        return MsgShowId1(Text::MsgCsvUnreadable, "");
    }
}
