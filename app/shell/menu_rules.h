// The rules that the menu bar and the pop-up menus share.
#pragma once

#include "app/services/status.h"
#include "kw47/text_id.h"

/// An instrument is connected that gives waveforms, readings and setups as well as screens.
bool MnWaveModelConnected();

// The captions that follow the state.

/// For the connected instrument: its one screen, or a choice of screens.
TextId MnReadScreenText();
TextId MnConnectText(bool connected);
/// Only graphs have axis titles.
TextId MnTitleText(int window);

/// What `MnUpdateAll` and `MnSetStopState` do here; start-up registers them.
void MnUpdateRules();
void MnStopButton(StopState state);
