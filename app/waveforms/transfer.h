// One transfer into one waveform window: reading the sources, with the traces that the instrument shows along with
// them, and filling the window.
#pragma once

#include "app/link/operations/selections.h"

#include <optional>
#include <vector>

/// What the transfers of a series share, and may change for those that follow.
struct WaveSeriesState {
    ItemSelection Selection;  ///< on a 31x, a source that fails is deselected
    bool Overwrite = false;   ///< refill a window that matches
    bool Messages = true;     ///< tell of a source that is not available; one message switches it off
};

/// Gives the window that was filled, 0 when no source was available, and nothing after an error, which has been
/// reported. With `Overwrite`, the window `target` is tried first.
std::optional<int> WvTransferOne(std::vector<int> sources, int target, WaveSeriesState& series);
