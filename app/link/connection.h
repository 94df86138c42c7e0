// Finding an instrument on a port, identifying it and leaving it again, and the settings of section [Instrument].
#pragma once

#include "app/link/models.h"
#include "app/link/serial_link.h"
#include "app/services/settings.h"

/// The previous run ended with an instrument connected.
extern bool ReconnectAtStart;

void InsReadIni(const IniFile& file);
void InsWriteIni(IniFile& file);

/// At start-up: nothing is connected, and nothing has been lost.
void InsResetState();

inline bool InsIsConnected()
{
    return ComState.Connected;
}

/// With `reconnect`, first tries the stored port and rate without asking. Opens the connection dialog unless that
/// connects.
void InsConnectOrAsk(bool reconnect);

/// The user command that opens the connection dialog.
void InsOpenComDlg();

/// Searches for the instrument under a box that can be cancelled, and switches it to `rate`, or to its highest if it
/// cannot do that. Finding none is only reported if `interactive`.
void InsConnect(int port, int rate, bool interactive);

/// If `interactive`, the instrument first gets its own baud rate back. The result of that switch; `Ok` where there was
/// none to make.
ResultCode InsDisconnect(bool interactive);

/// For the main frame's timer: after a break on the line, asks whether to connect again as soon as the program is idle.
void InsOfferReconnect();

/// Makes `type` the connected model, with its capabilities and its default selections.
void InsSetModel(InstrumentType type);

/// Called by `InsSetModel`: a new model resets what the user chose of screens, waveforms, setups, the replay and the
/// kind of a series. Those choices belong to the kinds and the transfers above the link, so the shell registers the
/// procedure that resets them.
inline void (*InsModelSetHook)() = nullptr;
