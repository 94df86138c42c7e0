// The samples of a curve block, locked for reading.
#pragma once

#include "kw47/wave_records.h"

#include <algorithm>
#include <cstdint>
#include <span>

/// Holds as many samples as the block claims, or as its memory has room for if that is fewer.
class BlockSamples {
public:
    explicit BlockSamples(const CurveBlock& block)
        : m_indexed(block.XIndexBlock != 0),
          m_points(block.XIndexBlock, block.Count),
          m_levels(block.LevelBlock, m_indexed ? static_cast<int>(m_points.size()) : block.Count)
    {
    }

    int count() const { return static_cast<int>(m_levels.size()); }
    bool indexed() const { return m_indexed; }
    std::span<const std::int32_t> levels() const { return m_levels; }
    std::int32_t level(int sample) const { return m_levels[sample]; }
    int point(int sample) const { return m_indexed ? m_points[sample] : sample; }

    /// The number of samples that were taken before `point`, which is also the first one at or after it.
    int countBefore(std::int64_t point) const
    {
        if (!m_indexed)
            return static_cast<int>(std::clamp<std::int64_t>(point, 0, count()));
        // Not the standard's bisection: it demands an order that indexes from a file may lack.
        int low = 0;
        for (int high = count(); low < high;) {
            const int middle = low + (high - low) / 2;
            if (m_points[middle] < point)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

private:
    bool m_indexed;
    LockedElems<const std::int32_t> m_points;
    LockedElems<const std::int32_t> m_levels;
};
