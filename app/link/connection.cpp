/*
 * Connects to an instrument and disconnects from it, and keeps the port, rate and timeouts in the
 * settings. `InsConnect` runs the search inside the modal `FmConnect` box and then makes the type
 * it left the current model through `InsSetModel`. The state is shared in `ComState`, with the
 * user's rate in `BaudTable[0]`. Since boxes and questions let events through, flags keep
 * connecting, disconnecting and the offer to reconnect from being entered twice.
 */
#include "app/link/connection.h"

#include "app/link/baud_search.h"
#include "app/link/dialogs/connect_box.h"
#include "app/link/dialogs/port_dialog.h"
#include "app/link/operations/selections.h"
#include "app/link/ports.h"
#include "app/services/guard.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "platform/termination.h"
#include "texts/link.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <string>
#include <utility>

bool ReconnectAtStart = false;

namespace {

constexpr std::string_view Section = "Instrument";

// Pairs a key with the member it sets, so that reading and writing go through the same table and a
// new timeout needs just one more entry.
struct TimeoutKey {
    std::string_view Key;
    int LinkState::* Value;
};

constexpr TimeoutKey TimeoutKeys[] = {
    {"ShortTimeout", &LinkState::ShortTimeout},
    {"MediumTimeout", &LinkState::MediumTimeout},
    {"LongTimeout", &LinkState::LongTimeout},
};

bool DisconnectRunning = false;
bool OfferPosted = false;

void reportFailure(ConnectResult result)
{
    if (result == ConnectResult::NotFound)
        MsgShowId(Text::LinkNoInstrument);
    else if (result == ConnectResult::OldFirmware)
        MsgShowId2(Text::LinkOldFirmware, InsFmtVersion(FirmwareVersion), InsFmtVersion(InsMinFirmware()));
}

/// A bus command is a command too, although it lets the user's commands go on under it.
bool idle()
{
    return PrjIsIdle() && !DdeCommandActive;
}

void askToReconnect()
{
    // Tested again, because time has passed since `InsOfferReconnect` posted this call.
    if (!ComState.Lost || !idle())
        return;
    // Cleared before the question, so that one break is asked about once, whatever the answer.
    ComState.Lost = false;
    if (MsgAskYesNo(Text::LinkAskReconnect) != Answer::Yes)
        return;
    const CommandScope command;
    InsConnect(ComState.PortNumber, BaudTable[0], true);
}

}  // namespace

void InsReadIni(const IniFile& file)
{
    // A fresh `LinkState` supplies the fallback for each timeout missing from the file.
    const LinkState defaults;
    ReconnectAtStart = IniGetBool(file, Section, "Connected", false);
    ComState.PortNumber = ComNumberInName(IniGetStr(file, Section, "ComPort", "Com1"));
    BaudTable[0] = IniGetLong(file, Section, "BaudRate", InsDefaultBaud(InstrumentType::None));
    for (const auto& [key, value] : TimeoutKeys)
        ComState.*value = IniGetTimeout(file, Section, key, defaults.*value);
}

void InsWriteIni(IniFile& file)
{
    IniPutBool(file, Section, "Connected", ComState.Connected);
    IniPutStr(file, Section, "ComPort", ComPortName());
    IniPutLong(file, Section, "BaudRate", BaudTable[0]);
    for (const auto& [key, value] : TimeoutKeys)
        IniPutLong(file, Section, key, ComState.*value);
}

void InsResetState()
{
    ComState.Connected = false;
    ComState.Lost = false;
    ComState.RateFound = 0;
    ComRelease();
}

void InsConnectOrAsk(bool reconnect)
{
    // Not interactive: finding no instrument gives no message here, as the dialog opens instead.
    if (reconnect)
        InsConnect(ComState.PortNumber, BaudTable[0], false);
    if (!ComState.Connected)
        InsOpenComDlg();
}

void InsOpenComDlg()
{
    const CommandScope command;
    DlgShow<FmCom>();
    // The dialog closes right after the connection box. A window manager that is still handing the keyboard from the
    // one to the other then leaves it with no window at all.
    if (MfWindow->isVisible() && !MfWindow->isMinimized())
        MfWindow->activateWindow();
}

void InsConnect(int port, int rate, bool interactive)
{
    if (ComState.ConnectRunning)
        return;
    const QScopedValueRollback running(ComState.ConnectRunning, true);
    // The attempts of the search leave errors of their own. The caller's is kept here and put back
    // at the end.
    const ResultCode callersError = ComGetError();
    // Must be reset before the box opens, or an earlier cancel would end this search before its
    // first rate.
    ComState.AbortRequested = false;
    ComState.Lost = false;
    ComState.PortText = FtdiPortName(port);

    FmConnect box(port, rate);
    // The box has to be shown first, as `outcome` is only settled when it has closed. A cancelled
    // search is not reported.
    if (DlgShowModal(box) != DialogResult::Failed && interactive && !ComState.AbortRequested)
        reportFailure(box.outcome());

    // Runs after a failed search too, so that model name and capabilities agree with
    // `ConnectedType`.
    InsSetModel(ConnectedType);
    MnUpdateAll();
    ComReplaceError(callersError);
}

ResultCode InsDisconnect(bool interactive)
{
    if (DisconnectRunning || !ComState.Connected)
        return ResultCode::Ok;
    const QScopedValueRollback running(DisconnectRunning, true);
    ResultCode switched = ResultCode::Ok;
    if (interactive) {
        StatBusyId(Text::BusyDisconnecting);
        // An instrument found at 1200 and switched to 9600 goes back to 1200. If that fails, the
        // port is closed all the same and the caller gets the result.
        switched = InsSwitchBaud(ComState.RateFound);
        platform::traceEnd("switched back to " + std::to_string(ComState.RateFound) + ": result " +
                           std::to_string(static_cast<int>(switched)));
    }
    ComClose();
    ComState.Connected = false;
    StatEndBusy();
    MnUpdateAll();
    return switched;
}

void InsOfferReconnect()
{
    // The exchange stands last, so the flag is set only when an offer is really posted.
    if (!ComState.Lost || !idle() || std::exchange(OfferPosted, true))
        return;
    // A timer does not fire while its handler runs, and the one that calls this must go on polling the line.
    QTimer::singleShot(0, [] {
        Guarded("InsOfferReconnect", askToReconnect);
        // Cleared only after the question has been dealt with; until then the main timer cannot
        // post a second one.
        OfferPosted = false;
    });
}

void InsSetModel(InstrumentType type)
{
    // The type comes first because `InsConnectedModelName` takes no argument, and the hook last so
    // that it finds the new model complete. `FirmwareVersion` must already be valid for
    // `InsCapabilities`.
    ConnectedType = type;
    LangSetModelName(InsConnectedModelName());
    ModelCaps = InsCapabilities(type, FirmwareVersion);
    ReplayFrameSelected = false;
    if (InsModelSetHook)
        InsModelSetHook();
}
