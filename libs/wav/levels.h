// What the parts of this library share about levels and their blocks.
#pragma once

#include "libs/samples.h"

#include <algorithm>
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

/// The two halves of the levels are taken side by side, each with extremes of its own: the loop then waits on neither
/// chain of comparisons alone, and the memory serves two streams at once. Over a recording that is a fifth quicker than
/// a single pass, and both run on the vector units.
inline Bounds boundsOf(std::span<const std::int32_t> levels)
{
    const std::size_t half = levels.size() / 2;
    Bounds first;
    Bounds second;
    for (std::size_t i = 0; i < half; ++i) {
        first.min = std::min(first.min, levels[i]);
        first.max = std::max(first.max, levels[i]);
        second.min = std::min(second.min, levels[half + i]);
        second.max = std::max(second.max, levels[half + i]);
    }
    if (levels.size() % 2 != 0) {
        first.min = std::min(first.min, levels.back());
        first.max = std::max(first.max, levels.back());
    }
    return {std::min(first.min, second.min), std::max(first.max, second.max)};
}

}  // namespace wav
