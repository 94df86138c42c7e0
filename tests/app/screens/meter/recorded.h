// What a recording has left in its windows.
#pragma once

#include "app/waveforms/tables.h"
#include "kw47/elements.h"

#include <cstdint>
#include <vector>

// The levels are copied into a vector while the lock on the curve's block is held, so callers can
// keep and compare them after it; the window overload does this trace by trace.
inline std::vector<std::int32_t> LevelsOf(const WaveDataRecord& curve)
{
    const LockedElems<std::int32_t> levels(curve.Blocks[0].LevelBlock, curve.SampleCount);
    return {levels.begin(), levels.end()};
}

/// Of each trace.
inline std::vector<std::vector<std::int32_t>> LevelsOf(int window)
{
    std::vector<std::vector<std::int32_t>> traces;
    for (const ShownTrace& shown : WvShownTraces(window))
        traces.push_back(LevelsOf(shown.Curve));
    return traces;
}
