// Curve records: preparing, finishing, copying and freeing them, and small computations on one curve.
#pragma once

#include "kw47/wav.h"
#include "kw47/wave_records.h"

#include <optional>
#include <string_view>

/// Source codes 256 to 456 are those of recorded meter readings.
constexpr bool WvIsMeterCurveType(int sourceCode)
{
    return sourceCode >= 256 && sourceCode <= 456;
}

/// Gives the fields of a new curve their defaults. It does not free the blocks.
void WavRegCurveInit(WaveDataRecord& curve, int trace, int slot, int originCode);

/// `value`, or 0 if it is not finite or larger than anything that can be measured.
double WavRegPlausible(double value);

enum class CurveOrigin {
    File,        ///< exponents are derived, and origins and scales rounded to the resolution
    Instrument,  ///< units and scales are set already
};

/// Derives sample count, average, extremes and least scales from what was read. A step, exponent or scale that no
/// measurement can have counts as not given.
void WavRegCurveFinish(WaveDataRecord& curve, CurveOrigin origin = CurveOrigin::File);

/// While one lives, finishing a long curve also finds the extremes of runs of its levels, in the same pass that finds
/// those of the curve, and keeps them for its first drawing: that drawing takes them, and then reads hardly a level
/// again. Until then nothing may change the curve's levels. What no drawing has taken goes when the last one goes.
class FirstDrawingRuns {
public:
    FirstDrawingRuns();
    ~FirstDrawingRuns();
    FirstDrawingRuns(const FirstDrawingRuns&) = delete;
    FirstDrawingRuns& operator=(const FirstDrawingRuns&) = delete;
};

/// The runs kept for `curve` as it was finished, which are then no longer kept; none where there are none.
std::optional<CurveRuns> WavRegTakeFirstRuns(const WaveDataRecord& curve);

/// A deep copy of all but `Slot` and `Trace`. False for lack of memory; the target is then left without blocks.
[[nodiscard]] bool WavRegCurveCopy(const WaveDataRecord& source, WaveDataRecord& target);
void WavRegCurveFreeBlocks(WaveDataRecord& curve);

// These set `Count`. On failure they leave the block empty.

[[nodiscard]] bool WavRegBlockAlloc(CurveBlock& block, int count, bool withoutIndexes);
[[nodiscard]] bool WavRegBlockCopy(const CurveBlock& source, CurveBlock& target);
void WavRegBlockFree(CurveBlock& block);

/// Stores and returns the span of the levels: a power of two less one, and at least 255.
int WavRegLevelSpan(WaveDataRecord& curve);

struct LevelRange {
    int Min = LvlNoValue;
    int Max = LvlNoValue;
};

/// Of the valid levels.
LevelRange WavRegLevelMinMax(const CurveBlock& block);

/// The sample interval, or the level step, with its two exponents. A text that reads as 0 counts as 1.
void WavRegXUnitParse(std::string_view text, WaveDataRecord& curve);
void WavRegYUnitParse(std::string_view text, WaveDataRecord& curve);

int WavRegSamplesPerDivRaw(const WaveDataRecord& curve);
/// For a view of the whole curve; at least 1.
int WavRegSamplesPerDiv(const WaveDataRecord& curve);
double WavRegSampleRate(const WaveDataRecord& curve);

// The x range of the samples, widened to hold the curve's own `XStart`; and that of all of a window's current curves.

double WavRegFirstX(const WaveDataRecord& curve);
double WavRegLastX(const WaveDataRecord& curve);
double WavRegWinFirstX(int window);
double WavRegWinLastX(int window);
double WavRegWinXSpan(int window);

/// Gives `target` the scales of `source`. Its samples keep their places on the grid.
void WavRegCopyScales(const WaveDataRecord& source, WaveDataRecord& target);
