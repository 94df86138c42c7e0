// Reading waveforms from the instrument into windows, once or as a series.
#pragma once

#include "app/link/operations/selections.h"
#include "app/link/operations/waveforms.h"

/// Whether the last transfer of a download for another program filled a window.
extern bool DdeWaveArrived;

/// Lets the user choose the sources, and reads them; with `series`, as the settings of repeated transfers say.
void WvCmdAcquire(bool series);
void WvAcquire(bool series);
/// Reads one source into a new window, or for another program into a window that matches.
void WvCmdAcquireSource(int source);

/// Failures are reported. An instrument that was running is set running again, unless the series ends in an error.
void WvDispWvs(bool series, const ItemSelection& selection);

/// Reads one source into `block`, which stays the caller's.
WaveformReply WvQuerySource(int source, ElemBlock& block);

/// The bytes to expect, for the progress display.
int WvTransferSize(const ItemSelection& selection);
/// Every source that the connected model has is selected.
bool WvAllSourcesSelected(const ItemSelection& selection);

/// Resets `WaveSelection` to input A. For a change of model.
void WvSourcesInit();
