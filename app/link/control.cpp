/*
 * Queries the instrument's status and acquisition mode and sends the commands that change them.
 * The yes-or-no questions about the status go through `statusIs`, which keeps "no answer" apart
 * from "no". Mode numbers are translated through `ModeNumbers`, since the instrument's numbering
 * differs from the enumeration's. Results are often left in the link's error state, which
 * `InsCheckHold` and `InsSetAcqMode` read back with `ComGetError`.
 */
#include "app/link/control.h"

#include "app/link/models.h"
#include "app/link/operations/setups.h"
#include "app/link/protocol.h"
#include "app/services/byte_arrays.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "texts/link.h"

#include <algorithm>

AcquisitionMode AcqModeCache = AcquisitionMode::None;
std::array<InputRange, 2> InputRanges;

namespace {

// The bits of the status word.
constexpr int NeedsHoldBit = 1 << 2;
constexpr int HoldBit = 1 << 8;
constexpr int ReadyBit = 1 << 13;

struct ModeNumber {
    AcquisitionMode Mode;
    int Number;  ///< the instrument's
};

constexpr ModeNumber ModeNumbers[] = {
    {AcquisitionMode::Scope, 1},       {AcquisitionMode::Meter, 2},        {AcquisitionMode::Recorder, 3},
    {AcquisitionMode::ScopeTrend, 10}, {AcquisitionMode::ScopeRecord, 11}, {AcquisitionMode::MeterTrend, 12},
};

/// Whether the bits of `mask` in the status word are just `wanted`.
std::optional<bool> statusIs(int mask, int wanted)
{
    // Empty when the query failed, so that each caller decides what silence means.
    const std::optional<int> status = InsQueryStatus();
    return status ? std::optional((*status & mask) == wanted) : std::nullopt;
}

ByteArray InsQueryQI50()
{
    const SuspendedProgress uncounted;
    return InsRunQuery("QI 50", TimeoutClass::Medium);
}

ByteArray InsQueryAcqModeRaw()
{
    const BusyStatus busy(Text::BusyReadingMode);
    if (!InsIs31x(ConnectedType))
        return InsQueryQI50();
    // The empty reply matches no number in `ModeNumbers`, which is how `InsAcqMode` comes to
    // `None` for a 31x.
    InsReadSetup();
    return {};
}

ResultCode InsSendAcqMode(int number)
{
    return InsRunCommand("IM " + std::to_string(number), TimeoutClass::Medium, SettlingPause);
}

}  // namespace

std::optional<int> InsQueryStatus()
{
    const SuspendedProgress uncounted;
    const ByteArray reply = InsRunQuery("IS", TimeoutClass::Medium);
    // Success is judged by the link's error state, not by the reply.
    return ComOk() ? std::optional(BaDecPrefix(reply)) : std::nullopt;
}

std::optional<bool> InsIsHold()
{
    return statusIs(HoldBit, HoldBit);
}

bool InsStatusReady()
{
    // No answer counts as not ready, so `identify` rejects the instrument.
    return statusIs(ReadyBit, ReadyBit).value_or(false);
}

std::optional<bool> InsNeedsHold()
{
    // Both bits are masked but only one is wanted: status 4 gives true, while 260 (4 + 256) is
    // already on hold and gives false.
    const std::optional<bool> needed = statusIs(NeedsHoldBit | HoldBit, NeedsHoldBit);
    // `needed` is tested here for holding an answer, not for being true. A 31x that answers gives
    // false; a failed query stays empty.
    return needed && InsIs31x(ConnectedType) ? false : needed;
}

bool InsCheckHold()
{
    // A failed query skips the question, and its error is picked up by `ComGetError` below, as is
    // that of `InsHoldRun`. `WrongState` gives no message but still stops the transfer.
    if (InsNeedsHold().value_or(false)) {
        if (MsgAskYesNo(Text::LinkAskHold) != Answer::Yes)
            return false;
        InsHoldRun(true);
    }
    const ResultCode result = ComGetError();
    if (result != ResultCode::Ok && result != ResultCode::WrongState)
        InsReportError();
    return result == ResultCode::Ok;
}

ResultCode InsHoldRun(bool hold)
{
    // Setting it running changes its state like any other "AT", and it needs the same time to settle.
    return hold ? InsRunCommand("HO", TimeoutClass::Medium) : InsRunCommand("AT", TimeoutClass::Medium, SettlingPause);
}

ResultCode InsArmTrigger()
{
    const BusyStatus busy(Text::BusyArmingTrigger);
    return InsRunCommand("AT", TimeoutClass::Short, SettlingPause);
}

ResultCode InsAutoset()
{
    const BusyStatus busy(Text::BusyAutoset);
    return InsRunCommand("AS", TimeoutClass::Medium, SettlingPause);
}

AcquisitionMode InsAcqMode()
{
    const auto* known = std::ranges::find(ModeNumbers, BaDecPrefix(InsQueryAcqModeRaw()), &ModeNumber::Number);
    return known != std::end(ModeNumbers) ? known->Mode : AcquisitionMode::None;
}

std::string InsAcqModeText(AcquisitionMode mode)
{
    // The code is an offset into the texts: `Recorder` takes the third after `AcqModeScope`.
    // `None` is -1 and would fall before the run.
    return LangStr(Text::AcqModeScope + static_cast<int>(mode));
}

ResultCode InsSetAcqMode(AcquisitionMode mode)
{
    const AcquisitionMode present = InsAcqMode();
    const auto* wanted = std::ranges::find(ModeNumbers, mode, &ModeNumber::Mode);
    // Also ends here for a `mode` without a number, such as `None`. The result is then that of the
    // mode query.
    if (present == AcquisitionMode::None || present == mode || wanted == std::end(ModeNumbers))
        return ComGetError();

    const BusyStatus busy(Text::BusySettingMode, InsAcqModeText(mode));
    // `Scope` has code 0 but is sent as "IM 1".
    return InsSendAcqMode(wanted->Number);
}
