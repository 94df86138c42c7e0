// What the parts of this library share about levels and their blocks.
#pragma once

#include "libs/samples.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace wav {

/// The level at a point, interpolated between indexed samples. Next to a special level it is that level, and outside
/// the block `LvlNoValue`.
std::int32_t WvXvalInterp(const BlockSamples& samples, int point);

void WvCurveBlockFree(CurveBlock& block);

/// The extremes of levels, taking the special ones for numbers.
struct Bounds {
    std::int32_t min = std::numeric_limits<std::int32_t>::max();
    std::int32_t max = std::numeric_limits<std::int32_t>::min();

    /// No special level lies within them. As those are at the ends of the range, that is the usual case.
    bool allReal() const { return min > LvlInvalid && max < LvlOverRange; }
};

/// The extremes of `levels`, the special ones taken for numbers. Built for the widest vector units of the processor,
/// and the same to the bit on every build.
Bounds boundsOf(std::span<const std::int32_t> levels);

/// Levels to a run; the same as the curves' own `LevelRunLength`.
inline constexpr std::size_t RunLength = 512;

/// The extremes of each run of `RunLength` levels into `mins` and `maxs`, which hold one for each run begun, the last
/// holding what is left. The same as `boundsOf` for each run, in one pass over the levels.
void boundsOfRuns(std::span<const std::int32_t> levels, std::span<std::int32_t> mins, std::span<std::int32_t> maxs);

/// The extremes of each of `spans` into `bounds`, which holds as many, as `boundsOf` would give them. Quicker than a
/// call for each where the spans follow each other in memory.
void boundsOfEach(std::span<const std::span<const std::int32_t>> spans, std::span<Bounds> bounds);

}  // namespace wav
