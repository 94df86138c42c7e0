// The replay memory, in which an instrument keeps its last hundred screens: choosing its frames, and reading them into
// one waveform window and one screen window.
#pragma once

#include "app/link/operations/selections.h"

// User commands.
void SeqMenuRead();
void SeqOpenViewer();

void SeqSelectAndRead();

/// Reads the frames, with the instrument on hold meanwhile. Failures are reported.
void RpDispRps(ReplayRequest request);

/// Sets `ReplaySelection` to the screen and every input. For a change of model.
void SeqDefaultParams();
