// The transfer commands that ask the user first. The connected model's selection dialog says what to transfer; a
// selection that asks for frames of the replay memory is read as a replay, which fills windows of two kinds, and any
// other is handed to the kind that reads it.
#pragma once

#include "app/link/operations/selections.h"

// Waveforms. With `series`, a transfer repeats as the settings of repeated transfers say, and in Record mode each is
// saved in the recording's numbered files (app/transfers/recording.h).

/// Lets the user choose the sources, and reads them.
void WvCmdAcquire(bool series);
void WvAcquire(bool series);
/// Reads one source into a new window, or for another program into a window that matches.
void WvCmdAcquireSource(int source);
/// Reads the selected sources, or the replay that the selection asks for. Failures are reported.
void WvDispWvs(bool series, const ItemSelection& selection);

/// Lets the user choose the waveforms to send as references, and sends them.
void WvCmdReferenceDialog();

// Screens. With `useSettings`, a transfer repeats as the settings for screens say, and in Record mode each screen is
// saved as with waveforms; otherwise it runs once.

void ScMenuRead(bool useSettings);
/// Lets the user choose the screens, if the model offers a choice and the transfer is not a repeated one, and reads
/// them.
void ScRdAskSel(bool useSettings);
/// Reads each selected memory into a window. A selection that asks for a replay reads that and nothing else.
void ScRdScreens(bool useSettings, const ItemSelection& selection);

/// Asks which setup memories, if the model has several, and reads them into windows.
void SuMenuRead();

/// Asks for the meter readings and records them with the stored settings of meter transfers.
void MtRecordCmd();
