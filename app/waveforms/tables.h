// The tables of waveform windows, traces and curves, and the numbering that ties them together. The window with kind
// index k owns eight consecutive traces, and each trace a hundred consecutive curve slots. Trace 0 and slot -1 mean
// "none". A curve's position counts back from the trace's newest curve, which is 0.
#pragma once

#include "app/windows/window_table.h"
#include "kw47/wave_records.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

inline constexpr int MaxWaveWindows = WinKindMax(WindowKind::Waveform);
inline constexpr int MaxTraces = MaxWaveWindows * TracesPerWindow;

/// Indexed by kind index and by trace number; entry 0 of both is never used.
extern std::array<WaveWindowRecord, MaxWaveWindows + 1> WaveWindowTable;
extern std::array<TraceRecord, MaxTraces + 1> TraceTable;
/// The curve slots, indexed by slot. It owns the blocks of its records. Its records take some megabytes, which are
/// made at the first use, so that a program that never shows a waveform does not build them while it starts.
class CurveSlots {
public:
    static constexpr std::size_t Count = std::size_t{MaxTraces} * CurvesPerTrace;

    WaveDataRecord& operator[](std::size_t slot) { return records()[slot]; }
    /// Throws `std::out_of_range` beyond the last slot.
    WaveDataRecord& at(std::size_t slot) { return records().at(slot); }
    operator std::span<WaveDataRecord>() { return records(); }
    operator std::span<const WaveDataRecord>() { return records(); }

private:
    std::array<WaveDataRecord, Count>& records();

    std::unique_ptr<std::array<WaveDataRecord, Count>> m_records;
};

extern CurveSlots CurveTable;

// Windows and their traces.

bool WvIsWaveWindow(int window);
/// Throws `std::out_of_range` unless `window` is a waveform window.
WaveWindowRecord& WvRecord(int window);

/// In display order; empty for any other kind of window.
std::vector<int> WvTraces(int window);
int WvTraceCount(int window);
bool WvWinIsEmpty(int window);
/// 0 when the window has none.
int WavActiveTrace(int window);
/// The trace belongs to a window in use.
bool WvTraceValid(int trace);

// Slots and positions. For trace 0, slots are -1, and counts and positions 0.

int WvCurveBase(int trace);
int WvCurveLastSlot(int trace);
/// -1 beyond the trace's block.
int WvCurveNextSlot(int slot, int trace);
/// Counted from the last slot of the trace's block, where a download puts its curve; `offset` is 0 or negative.
int WavRegCurveSlot(int offset, int trace);

int WvCurveCount(int trace);
int WvFirstCurve(int trace);
int WvLastCurve(int trace);
bool WavCurveValid(int slot, int trace);
int WvCurrentCurve(int trace);

int WvCurvePos(int slot, int trace);
int WvCurveAtPos(int position, int trace);
int WvFirstPos(int trace);
int WvCurrentPos(int trace);

int WvWinMaxRelPos(int window);
int WvWinMinRelPos(int window);
int WvWinMinCurrentPos(int window);
int WvWinMaxCurveCount(int window);

// What is on show.

/// The record of `WvCurrentCurve`; null for trace 0, and for a loaded trace without a curve.
const WaveDataRecord* WvShownCurve(int trace);
/// The same, or else a curve with the usual divisions and no samples.
const WaveDataRecord& WvShownOrBlank(int trace);

struct ShownTrace {
    TraceRecord& Trace;
    const WaveDataRecord& Curve;
};

/// The window's traces that have a curve, in display order.
std::vector<ShownTrace> WvShownTraces(int window);

/// The same traces from the bottom up: companions, references and math first, and the active one last.
std::vector<int> WvStackingOrder(int window);

enum class GraphAxis { X, Y };

inline constexpr int UsualXDivisions = 10;
inline constexpr int UsualYDivisions = 8;

/// The divisions of the window's grid: the most that any of its curves has, within 1..100.
int WavXDivisions(int window, GraphAxis axis);
