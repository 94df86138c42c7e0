// kw47cur: curve streams, which hold waveform and spectrum windows; see docs/file-formats.md. A stream has one entry
// for each trace and each spectrum, counted from 0. With an empty name it is the current section of an open container.
#pragma once

#include "kw47/export.h"
#include "kw47/kw_file.h"
#include "kw47/spectrum_records.h"
#include "kw47/wave_records.h"
#include "kw47/window_record.h"
#include "platform/graphics.h"

#include <cstdint>
#include <filesystem>
#include <span>

enum class CurStatus {
    NotOpened = -1,
    Success = 0,
    ReadError = 2,  ///< also the end of the data
    WriteError = 3,
    SeekError = 4,
    OutOfMemory = 30,
    BadFormat = 300,
    BadVersion = 301,
    BadSampleWidth = 302,
    SamplesCut = 303,  ///< the entry was read, with only as many samples as a curve can hold
    NoMemoryForSamples = 304,
    BadPalette = 305,
    BadKind = 306,
};

/// The `OriginCode` of a curve from a stream.
inline constexpr int CurOriginCode = 254;

/// What an entry adds to the progress counter when it is read, and when it is written with or without its window.
inline constexpr int CurEntryProgress = 100;
inline constexpr int CurTraceProgress = 76;

/// How a trace belongs to others. The two keys are the caller's, and are only stored.
struct CurLinks {
    bool Active = false;  ///< the active trace of its window; its entry brings the window's settings along
    int PairId = 0;
    int SpectrumKey = 0;
};

KW47_EXPORT(cur, CurFileOpen, CurStatus(KwFile& file, const std::filesystem::path& name));
KW47_EXPORT(cur, CurFileCreate, CurStatus(KwFile& file, const std::filesystem::path& name));
KW47_EXPORT(cur, CurFileClose, void(KwFile& file, const std::filesystem::path& name));

// Reading, in any order. After a failure the records keep what had been filled, blocks included.

/// -1 for a stream without a directory.
KW47_EXPORT(cur, CurCurveCount, CurStatus(KwFile& file, int& count));

/// Waveform, spectrum, or `None` beyond the last entry.
KW47_EXPORT(cur, CurCurveType, CurStatus(KwFile& file, int entry, WindowKind& kind));

KW47_EXPORT(cur, CurLastInWin, CurStatus(KwFile& file, int entry, bool& last));

/// `BadFormat` for the old streams that hold no placement.
KW47_EXPORT(cur, CurRdWinPos, CurStatus(KwFile& file, int entry, WindowPlacement& placement, int& windowState));

/// The trace's curves go into the table from `firstSlot` on. The caller finishes them.
KW47_EXPORT(cur, CurRdWv,
            CurStatus(KwFile& file, int entry, WindowRecord& window, WaveWindowRecord& wave, TraceRecord& trace,
                      std::span<WaveDataRecord> curveTable, int firstSlot, std::int32_t& progress, CurLinks& links));

/// Only the source curve is stored. The caller finishes it and computes the spectrum.
KW47_EXPORT(cur, CurRdSp,
            CurStatus(KwFile& file, int entry, WindowRecord& window, SpLayoutRecord& layout, SpViewRecord& view,
                      SpDataRecord& data, std::int32_t& progress, int& spectrumKey));

// Writing: entry after entry, and the traces of a window together.

/// The place of an entry in its stream. Counts and colours must be the same for all entries.
struct CurEntry {
    int Index = 0;
    int Count = 0;  ///< with 0 nothing is written
    int WindowIndex = 0;
    int WindowCount = 0;
    std::span<const Color> Colors;  ///< all that the windows use
    WindowPlacement Placement;
    int WindowState = 0;
};

KW47_EXPORT(cur, CurWrWv,
            CurStatus(KwFile& file, const CurEntry& entry, const WindowRecord& window, const WaveWindowRecord& wave,
                      const TraceRecord& trace, std::span<const WaveDataRecord> curveTable, std::int32_t& progress,
                      const CurLinks& links));

KW47_EXPORT(cur, CurWrSp,
            CurStatus(KwFile& file, const CurEntry& entry, const WindowRecord& window, const SpLayoutRecord& layout,
                      const SpViewRecord& view, const SpDataRecord& data, std::int32_t& progress, int spectrumKey));
