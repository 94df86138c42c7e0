// Reading waveforms from the instrument into windows, once or as a series.
#pragma once

#include "app/link/operations/selections.h"
#include "app/link/operations/waveforms.h"

#include <functional>
#include <optional>
#include <span>

/// Whether the last transfer of a download for another program filled a window.
extern bool DdeWaveArrived;

// The commands that read waveforms begin in the transfers, which show the selection dialog and run a replay.

/// The replay that the selection asks for: the frames of the first item with a range, of inputs A and B as selected.
/// Nothing when no item has a range.
std::optional<ReplayRequest> WvReplayRequest(const ItemSelection& selection);

struct RecordedWave {
    int Source = 0;
    int Window = 0;
};

/// Saves what a transfer of a series in Record mode has just filled: `waves` are the sources that were transferred, in
/// rising order, and they may all name the same window. False when it could not, which ends the series.
using WaveRecording = std::function<bool(std::span<const RecordedWave> waves)>;

/// Reads the selected sources, each into a window; with `series`, as the settings of repeated transfers say, and in
/// Record mode each transfer goes to `record`. An instrument that was running is set running again, unless the series
/// ends in an error. The caller guards it.
void WvReadSources(bool series, const ItemSelection& selection, const WaveRecording& record);

/// Reads one source into `block`, which stays the caller's.
WaveformReply WvQuerySource(int source, ElemBlock& block);

/// The bytes to expect, for the progress display.
int WvTransferSize(const ItemSelection& selection);
/// Every source that the connected model has is selected.
bool WvAllSourcesSelected(const ItemSelection& selection);

/// Resets `WaveSelection` to input A. For a change of model.
void WvSourcesInit();
