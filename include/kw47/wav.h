// kw47wav: computations on curves. A point is a place on the x axis, a sample an element of a block; they differ only
// in a block with x indexes. The library keeps no state.
#pragma once

#include "kw47/elements.h"
#include "kw47/export.h"
#include "kw47/wave_records.h"
#include "platform/bytes.h"
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace platform {
class DeviceContext;
}

// Points, samples, levels and values. Rounding adds a half and drops the fraction, also below zero.

KW47_EXPORT(wav, WvPntXval, double(int point, const WaveDataRecord& curve));

/// The nearest point; at least 0, but possibly beyond the last.
KW47_EXPORT(wav, WvXvalPnt, int(double x, const WaveDataRecord& curve));

/// The nearest sample of block 0. With x indexes it is the last at or before `x`, and 0 beyond the end.
KW47_EXPORT(wav, WvXvalSmp, int(double x, const WaveDataRecord& curve));

/// The level of a block at the nearest point, interpolated between indexed samples; `LvlNoValue` outside the block.
KW47_EXPORT(wav, WvXvalLvl, std::int32_t(double x, int block, const WaveDataRecord& curve));

KW47_EXPORT(wav, WvLvlValid, bool(std::int32_t level));

/// Less than half a level is exactly 0. A special level gives the y offset.
KW47_EXPORT(wav, WvLvlYval, double(std::int32_t level, const WaveDataRecord& curve));

/// Halves go away from zero. A value beyond all levels is over or under range.
KW47_EXPORT(wav, WvYvalLvl, std::int32_t(double y, const WaveDataRecord& curve));

// Pixels. `divisions` span the rectangle; the trace's `XStart` lies at its left and its `YCentre` in its middle.

/// Ordinary results lie within plus and minus this.
inline constexpr int LargestPixel = 32767;
inline constexpr int PixelNone = std::numeric_limits<std::int32_t>::max();
inline constexpr int PixelOverRange = std::numeric_limits<std::int32_t>::min();

KW47_EXPORT(wav, WvXvalXcoor, int(double x, const TraceRecord& trace, const Rect& plot, int divisions));
KW47_EXPORT(wav, WvXcoorXval, double(int pixelX, const TraceRecord& trace, const Rect& plot, int divisions));

/// `PixelOverRange` over range and `PixelNone` under range; `LvlNoValue` lies at the y offset.
KW47_EXPORT(wav, WvLvlYcoor,
            int(std::int32_t level, const TraceRecord& trace, const WaveDataRecord& curve, const Rect& plot,
                int divisions));
KW47_EXPORT(wav, WvYcoorYval, double(int pixelY, const TraceRecord& trace, const Rect& plot, int divisions));

KW47_EXPORT(wav, WvSmpXcoor,
            int(int sample, const TraceRecord& trace, const WaveDataRecord& curve, const Rect& plot, int divisions));

/// `PixelNone` for a special level, and outside the block.
KW47_EXPORT(wav, WvSmpYcoor,
            int(int sample, int block, const TraceRecord& trace, const WaveDataRecord& curve, const Rect& plot,
                int divisions));

// Statistics.

/// The blocks that have levels and are not hidden.
KW47_EXPORT(wav, WvCurves, int(const WaveDataRecord& curve));

struct BlockRange {
    int First = 0;
    int Count = 0;

    bool operator==(const BlockRange&) const = default;
};

/// The blocks to draw. With `singleCurve` an envelope is shown by its middle or average curve alone.
KW47_EXPORT(wav, WvCurvesToDisp, BlockRange(const WaveDataRecord& curve, bool singleCurve));

/// `LvlNoValue` where a block has no such level.
struct LevelExtremes {
    std::int32_t Max = LvlNoValue;
    std::int32_t Min = LvlNoValue;
    std::int32_t MaxAny = LvlNoValue;  ///< these two count over and under range too
    std::int32_t MinAny = LvlNoValue;
    bool AllValid = true;

    bool operator==(const LevelExtremes&) const = default;
};

KW47_EXPORT(wav, WvCvLvlMinMax, LevelExtremes(const CurveBlock& block));

/// Sets the four extremes of the curve, and `AllValid` of the blocks that count.
KW47_EXPORT(wav, WvLvlMinMax, void(WaveDataRecord& curve));

/// Levels to a run of `LevelRuns`: a column of a long recording holds many runs, and reads again only the levels of
/// the runs that it shares with its neighbours.
inline constexpr int LevelRunLength = 512;

/// The extremes of each run of `LevelRunLength` levels of one block, the last run holding what is left, with the
/// special levels taken for numbers. The pass that finds a block's extremes leaves them to the drawing that follows it,
/// which then need not read those levels again. They hold for the block and count that they were found for, and only
/// while its levels stay as they were: they are for that one drawing, not to be kept.
struct LevelRuns {
    ElemBlock Block = 0;
    int Count = 0;
    std::vector<std::int32_t> Min;
    std::vector<std::int32_t> Max;
};

/// One for each curve block.
using CurveRuns = std::array<LevelRuns, 3>;

/// As `WvLvlMinMax`, in the same one pass over the levels of each counted block, and the extremes of the runs of those
/// blocks into `runs`. Those of the other blocks are emptied.
KW47_EXPORT(wav, WvLvlMinMaxRuns, void(WaveDataRecord& curve, CurveRuns& runs));

enum class AverageResult {
    AllValid = 0,
    SpecialLevels = -1,
    Indexed = -2,  ///< not averaged; the target has a new level block, its contents undefined, and keeps its count
    Failed = -3,
};

/// Sample by sample, as far as the shorter block goes.
KW47_EXPORT(wav, WvCvsAverage, AverageResult(const CurveBlock& a, const CurveBlock& b, CurveBlock& target));

// These change the real levels only, and keep them real.
KW47_EXPORT(wav, WvLvlsAdd, void(std::span<CurveBlock> blocks, std::int32_t shift));
KW47_EXPORT(wav, WvLvlsDiv, void(std::span<CurveBlock> blocks, std::int32_t divisor));

// Making and freeing the blocks of a curve.

/// What the caller wants of one curve block, and where it lies while locked.
struct BlockPlace {
    bool WantLevels = false;
    bool WantIndexes = false;
    std::span<std::int32_t> Levels;
    std::span<std::int32_t> Indexes;
};

using CurvePlaces = std::array<BlockPlace, 3>;

/// Makes and locks each block for its `Count`; block 0 always. The first block that is not wanted is emptied, and one
/// after it left alone. 0, or -1 with all that was made freed again.
KW47_EXPORT(wav, WvSmpsAllocAndLock, int(WaveDataRecord& curve, CurvePlaces& places));
KW47_EXPORT(wav, WvSmpsUnlock, void(WaveDataRecord& curve, CurvePlaces& places));
KW47_EXPORT(wav, WvSmpsFree, void(WaveDataRecord& curve));

// Drawing.

/// Draws the blocks, and a lighter band between the outer ones. The caller sets the clipping.
KW47_EXPORT(wav, WvCvsDraw,
            void(platform::DeviceContext& context, const WaveDataRecord& curve, const TraceRecord& trace,
                 const Rect& plot, int xDivisions, int yDivisions, Color color, BlockRange blocks));

/// The same pixels, taking the extremes of the whole runs within a column from `runs` where they are those of the block
/// drawn, with its count. Runs of other blocks or counts are passed over.
KW47_EXPORT(wav, WvCvsDrawRuns,
            void(platform::DeviceContext& context, const WaveDataRecord& curve, const TraceRecord& trace,
                 const Rect& plot, int xDivisions, int yDivisions, Color color, BlockRange blocks,
                 const CurveRuns& runs));

/// The squared distance from a segment. An end whose y is `PixelNone` does not count; without any it is 1000.
KW47_EXPORT(wav, WvDistance, int(Point point, Point start, Point end));

// To and from the instrument.

/// The layout of a waveform reply. Every other value stands for a text header too.
enum class WaveProtocol {
    TextHeader = 1,
    Binary = 2,
    BinaryWithScales = 3,
    BinaryLong = 4,  ///< with scales, and a 32-bit length for the samples
};

enum class ExtractResult { Ok = 0, BadFormat = 1, NoData = 2 };  ///< the last also for lack of memory

/// Fills the curve's scales and blocks from one to three replies. Units are left as the instrument sent them, which in
/// a binary header is a code number. After a failure the curve is good only for freeing.
KW47_EXPORT(wav, WvExtractRegData,
            ExtractResult(WaveDataRecord& curve, std::span<const ByteView> replies, WaveProtocol protocol));

/// The curve as a reference waveform, in a new block of exactly that size for the caller to free; 0 on failure.
KW47_EXPORT(wav, WvCreateWv, ElemBlock(const WaveDataRecord& curve));
