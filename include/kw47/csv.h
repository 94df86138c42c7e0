// kw47csv: curves as a table of text. Each curve is a group of columns, numbered from 1; see docs/file-formats.md.
#pragma once

#include "kw47/export.h"
#include "kw47/spectrum_records.h"
#include "kw47/wave_records.h"
#include "kw47/window_record.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

enum class CsvStatus {
    SamplesCut = -1,  ///< read, but only as many samples as a curve can hold
    Success = 0,
    NotOpened = 1,
    ReadError = 2,
    WriteError = 3,
    Stopped = 4,       ///< cut short by the caller
    BadNumbers = 20,   ///< a table without header rows from which no scales follow
    OutOfMemory = 30,  ///< also a cell that is too long
    BadRow = 200,      ///< too long, a cell missing or too many, or an x value that does not rise
    BadHeader = 201,
    NoData = 203,  ///< the file ends before the samples
};

/// An open table, from `CsvFileOpen` or `CsvFileCreate` until `CsvFileClose`.
struct CsvFile;

/// The header rows in their order, and the description rows that follow them.
enum CsvRow {
    CsvRowTitle,
    CsvRowOrdinal,
    CsvRowKind,
    CsvRowDate,
    CsvRowTime,
    CsvRowXPerDiv,
    CsvRowXStart,
    CsvRowSamplesPerDiv,
    CsvRowSampleCount,
    CsvRowXUnit,
    CsvRowXTitle,
    CsvRowYPerDiv,
    CsvRowYCentre,
    CsvRowLevelsPerDiv,
    CsvRowLevelCount,
    CsvRowYUnit,
    CsvRowYTitle,
    CsvRowDescription,
};

/// The label of each `CsvRow`.
using CsvLabels = std::array<std::string, CsvRowDescription + 1>;

KW47_EXPORT(csv, CsvFileOpen, CsvStatus(CsvFile*& file, const std::filesystem::path& name));
KW47_EXPORT(csv, CsvFileCreate, CsvStatus(CsvFile*& file, const std::filesystem::path& name));

/// Takes a null pointer too, and leaves one.
KW47_EXPORT(csv, CsvFileClose, void(CsvFile*& file));

/// From now on the reading of `file` asks `cutShort` each time it reads more of the file, at least once for every
/// 256 KB, and ends with `Stopped` while it answers true: the caller's way to end a long load at once.
KW47_EXPORT(csv, CsvFileCutShort, void(CsvFile& file, bool (*cutShort)()));

// Reading. Every call starts at the top of the file.

/// Detects the separator. `fallback` counts only where nothing else shows and it occurs in the row. 0 for none.
KW47_EXPORT(csv, CsvGetSep, CsvStatus(CsvFile& file, char& separator, char fallback));

enum class CsvMatch { NoGroup, OtherKind, Found };

/// Whether the group is there and its kind contains `kindName`. Without header rows every kind matches. A kind that is
/// a number, or missing, is `BadHeader`: the first rows are not header rows, such as a row of column names.
KW47_EXPORT(csv, CsvWvExist,
            CsvStatus(CsvFile& file, int group, std::string_view kindName, char separator, CsvMatch& match));

/// 0 for a group that is not there.
KW47_EXPORT(csv, CsvWvSmps, CsvStatus(CsvFile& file, int group, char separator, int& sampleCount));

/// Fills an initialised curve, which the caller finishes, and adds 1 to `progress` per row. Of `labels`, the title is
/// the name of a curve without header rows, and the description's marks rows to skip; those of kind, date and time are
/// replaced by the values in the header rows.
KW47_EXPORT(csv, CsvRdWv,
            CsvStatus(CsvFile& file, CsvLabels& labels, int group, WindowRecord& window, TraceRecord& trace,
                      WaveDataRecord& curve, std::int32_t& progress, char separator));

// Writing.

struct CsvWaveGroup {
    const WindowRecord* Window;
    TraceRecord Trace;  ///< with the axis titles that are in effect
    const WaveDataRecord* Curve;
};

struct CsvSpectrumGroup {
    const WindowRecord* Window;
    const SpViewRecord* View;
    const SpDataRecord* Data;
    int RowCount;  ///< the bars, and the mean value before them
};

using CsvGroup = std::variant<CsvWaveGroup, CsvSpectrumGroup>;

struct CsvStyle {
    char Separator = ';';
    char Decimal = '.';
    CsvLabels Labels;
    std::array<std::string, 3> WaveKinds;  ///< for one, two and three blocks
    std::string SpectrumKind;
    std::string Frequency;
    std::string Magnitude;
    std::string Phase;
    std::string PhaseUnit;
};

/// Writes the whole table and flushes it. Adds 1 to `progress` per sample row.
KW47_EXPORT(csv, CsvSvCurves,
            CsvStatus(CsvFile& file, std::span<const CsvGroup> groups, const CsvStyle& style, std::int32_t& progress));
