// Reading waveforms from the instrument into windows, once or as a series.
#pragma once

#include "app/link/operations/selections.h"
#include "app/link/operations/waveforms.h"

#include <optional>

/// Whether the last transfer of a download for another program filled a window.
extern bool DdeWaveArrived;

// The commands that read waveforms begin in the transfers, which show the selection dialog and run a replay.

/// The replay that the selection asks for: the frames of the first item with a range, of inputs A and B as selected.
/// Nothing when no item has a range.
std::optional<ReplayRequest> WvReplayRequest(const ItemSelection& selection);

/// Reads the selected sources, each into a window; with `series`, as the settings of repeated transfers say. An
/// instrument that was running is set running again, unless the series ends in an error. The caller guards it.
void WvReadSources(bool series, const ItemSelection& selection);

/// Reads one source into `block`, which stays the caller's.
WaveformReply WvQuerySource(int source, ElemBlock& block);

/// The bytes to expect, for the progress display.
int WvTransferSize(const ItemSelection& selection);
/// Every source that the connected model has is selected.
bool WvAllSourcesSelected(const ItemSelection& selection);

/// Resets `WaveSelection` to input A. For a change of model.
void WvSourcesInit();
