/*
 * Tries one rate after another until an instrument identifies itself, then moves instrument and
 * port to the rate asked for. `findInstrument` walks the list from `searchOrder`, and each attempt
 * reopens the port and runs `identify`. Only `NotFound` leads on to the next rate.
 * `ComState.RateFound` keeps the rate at which the instrument answered, even after the switch,
 * because `InsDisconnect` later returns it to that rate.
 */
#include "app/link/baud_search.h"

#include "app/link/connection.h"
#include "app/link/control.h"
#include "app/link/protocol.h"
#include "app/link/waits.h"
#include "app/services/byte_arrays.h"
#include "app/services/guard.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "texts/link.h"

#include <string>
#include <vector>

namespace {

/// Every instrument has this rate after it was switched on.
constexpr int PowerOnRate = 1200;

constexpr int WakeUpPauseMs = 250;
constexpr std::size_t IdentificationLength = 35;

// A longer reply is cut; a shorter or empty one passes as it is.
std::string InsQueryId()
{
    return BaToStr(InsRunQuery("ID", TimeoutClass::Short)).substr(0, IdentificationLength);
}

ResultCode InsSendBaudCmd(int rate)
{
    return InsRunCommand("PC" + InsSignedArgument(rate), TimeoutClass::Medium);
}

/// A CR ends whatever the instrument has made of the bytes sent at other rates.
void wakeUp()
{
    IntvWaitMs(WakeUpPauseMs);
    // Discarding after the pause also removes what came in during it, so that it is not taken for
    // a reply to the next command.
    ComDiscardInput();
    ComWrite(BaOne(CarriageReturn));
    IntvWaitMs(WakeUpPauseMs);
}

ConnectResult identify()
{
    wakeUp();
    // The empty command only tests whether anything answers at this rate, before the
    // identification is asked for.
    if (InsRunCommand("", TimeoutClass::Short) != ResultCode::Ok)
        return ConnectResult::NotFound;

    const std::string identification = InsQueryId();
    // Set even when the attempt then fails; `InsConnect` passes on whatever type is left here.
    ConnectedType = InsTypeFromId(identification);
    LangSetModelName(InsConnectedModelName());
    if (ConnectedType == InstrumentType::Unknown)
        return ConnectResult::NotFound;

    FirmwareVersion = InsFirmwareVersion(identification, ConnectedType);
    if (!InsStatusReady())
        return ConnectResult::NotFound;
    return FirmwareVersion < InsMinFirmware() ? ConnectResult::OldFirmware : ConnectResult::Found;
}

ConnectResult InsOpenAndIdentify(int port, int rate)
{
    ComSetPort(port, rate);
    if (!ComOpen()) {
        ComState.Connected = false;
        MsgShowId(Text::LinkPortUnavailable);
        return ConnectResult::PortFailed;
    }

    ComState.Connected = true;
    ComState.PortNumber = port;
    // Remains `PortFailed` if `identify` does not get as far as returning a result, which ends the
    // search.
    ConnectResult result = ConnectResult::PortFailed;
    Guarded("InsOpenAndIdentify", [&] { result = identify(); });
    if (result == ConnectResult::Found) {
        ComState.RateFound = rate;
    } else {
        // An instrument with old firmware is let go here too, although it answered.
        ComClose();
        ComState.Connected = false;
    }
    return result;
}

ConnectResult InsTryBaud(int port, int rate, const SearchStepDisplay& showStep)
{
    showStep(Text::ConnectTrying, rate);
    const BusyStatus busy(Text::BusyConnecting);
    return InsOpenAndIdentify(port, rate);
}

/// The wanted rate gets a second chance, since the first attempt may only have woken the instrument.
std::vector<int> searchOrder(int wanted)
{
    // For a wanted 9600 the list starts 9600, 1200, 9600; for a wanted 1200, that rate comes just
    // once.
    std::vector<int> rates = {wanted, PowerOnRate};
    if (wanted != PowerOnRate)
        rates.push_back(wanted);
    // Runs from the last slot down and stops before slot 0, which holds the user's stored rate.
    for (int slot = std::ssize(BaudTable) - 1; slot > 0; --slot) {
        if (const int rate = BaudTable[slot]; PrjBaudSlotUsable(slot) && rate != wanted && rate != PowerOnRate)
            rates.push_back(rate);
    }
    return rates;
}

ConnectResult findInstrument(int port, int wanted, const SearchStepDisplay& showStep)
{
    for (const int rate : searchOrder(wanted)) {
        if (ComState.AbortRequested)
            break;
        if (const ConnectResult result = InsTryBaud(port, rate, showStep); result != ConnectResult::NotFound)
            return result;
    }
    return ConnectResult::NotFound;
}

}  // namespace

ConnectResult InsConnectSearch(int port, int rate, const SearchStepDisplay& showStep)
{
    if (rate == AutomaticRate)
        rate = BaudTable.back();
    const ConnectResult result = findInstrument(port, rate, showStep);
    if (result != ConnectResult::Found || ComState.RateFound == rate)
        return result;

    // Can only be tested now, since the model is not known until the search has succeeded.
    if (!InsBaudAllowed(ConnectedType, rate)) {
        rate = InsDefaultBaud(ConnectedType);
        MsgShowId1(Text::LinkRateLowered, std::to_string(rate));
    }
    showStep(Text::ConnectSwitching, rate);
    if (InsSwitchBaud(rate) == ResultCode::Ok)
        return ConnectResult::Found;

    MsgShowId(Text::LinkSwitchFailed);
    // `false` leaves out the switch back to the rate found, as the instrument has just failed such
    // a command.
    InsDisconnect(false);
    return ConnectResult::SwitchFailed;
}

ResultCode InsSwitchBaud(int rate)
{
    // The command must go out at the old rate. The port follows only once the instrument has
    // accepted, so after a failure it stays where it was.
    const ResultCode result = InsSendBaudCmd(rate);
    if (result == ResultCode::Ok)
        ComSetBaud(rate);
    return result;
}
