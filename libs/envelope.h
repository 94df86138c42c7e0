// The blocks of an envelope are drawn together, so a special level in one of them has to be in all.
#pragma once

#include "kw47/wave_records.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace formats {

/// `levels` are those of one sample. No value beats over range, which leaves under range alone.
inline void shareSpecialLevels(std::span<std::int32_t> levels)
{
    const auto any = [&](std::int32_t level) { return std::ranges::find(levels, level) != levels.end(); };
    if (any(LvlNoValue))
        std::ranges::fill(levels, LvlNoValue);
    else if (any(LvlOverRange))
        std::ranges::replace_if(levels, [](std::int32_t level) { return level != LvlInvalid; }, LvlOverRange);
    else if (any(LvlInvalid))
        std::ranges::fill(levels, LvlInvalid);
}

}  // namespace formats
