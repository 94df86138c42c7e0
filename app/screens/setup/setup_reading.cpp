#include "app/screens/setup/setup_reading.h"

#include "app/link/connection.h"
#include "app/link/operations/selections.h"
#include "app/link/operations/series.h"
#include "app/link/operations/setups.h"
#include "app/link/protocol.h"
#include "app/link/waits.h"
#include "app/screens/setup/memory_pick.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "texts/common.h"
#include "texts/setups.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr int FirstSpecialMemory = 1001;
constexpr double FirstDirectFirmware = 2.0;
constexpr int PauseAfterFailureMs = 100;

/// 0 when there is no window for it, which the user knows.
int ShowSetup(int memory, const ByteArray& bytes)
{
    const int windowsBefore = WinCount();
    const int window = SuWinGet(memory, WinDefaultPlacement(WindowKind::Setup));
    if (window == 0)
        return 0;

    SetupWindowRecord& record = SuRecord(window);
    const std::optional<std::string> title = InsSetupTitle(bytes, WinModel(window));
    const ByteView head = InsSetupNameHead(bytes);
    record.MemoryNo = memory;
    record.Date = InsSetupDate(bytes, WinModel(window));
    record.SetupBytes = bytes;
    record.NameHead.assign(head.begin(), head.end());
    record.UserText = StrTrimRight(title.value_or(""));
    record.HasText = title.has_value();

    if (!WinShowNew(window))
        return 0;
    if (WinCount() != windowsBefore)
        WinAutoTile();
    return window;
}

/// Reads a memory into a window and returns its setup, which is empty for an empty memory. Nothing after a failure,
/// which has been reported.
std::optional<ByteArray> SuRdOne(int memory, bool reportEmpty, bool direct)
{
    if (!InsIsConnected())
        return std::nullopt;
    ByteArray bytes;
    const ResultCode result = SuRdQuery(memory, bytes, direct);
    ProgrAdd(InsSetupLen() - std::ssize(bytes));
    if (result == ResultCode::Ok)
        return ShowSetup(memory, bytes) != 0 ? std::optional(bytes) : std::nullopt;

    IntvWaitMs(PauseAfterFailureMs);
    if (result != ResultCode::Refused) {
        InsReportError();
        return std::nullopt;
    }
    if (reportEmpty)
        MsgShowId1(Text::MsgSetupMemoryEmpty, SuMemText(memory));
    return ByteArray();
}

/// If the actual setup is among several that are selected, `actual` receives it.
void ReadSelected(std::span<const bool> selection, int count, bool direct, ByteArray& actual)
{
    // Whoever asks for all memories expects some to be empty.
    const bool reportEmpty = count != ModelCaps.SetupCount || count == 1;
    const TransferSeries series(TransferKind::Setup, count);
    bool first = true;
    for (int memory = 0; memory < std::ssize(selection) && MultTrIsRunning(); ++memory) {
        if (!selection[memory])
            continue;
        if (!std::exchange(first, false))
            IntvWaitClockTick();  // windows are ordered by the second in which they were made

        const bool keep = memory == 0 && count > 1;
        const bool needed = keep && !direct;  // without it, the first recall would lose the actual setup
        const std::optional<ByteArray> setup = SuRdOne(memory, reportEmpty || needed, direct);
        if (!setup || (needed && setup->empty()))
            return;
        if (keep)
            actual = *setup;
    }
}

}  // namespace

void SuRdSetups()
{
    const auto selection = std::span<const bool>(SetupSelection).first(ModelCaps.SetupCount);
    const int count = static_cast<int>(std::ranges::count(selection, true));
    MultTrSelect(TransferKind::Setup, false);

    const bool direct = SuDirectAccess();
    const bool saveFirst = !direct && !SetupSelection[0];
    const int extraSetups = saveFirst ? 2 : !direct && count > 1 ? 1 : 0;
    const ProgressScope progress(InsSetupSelBytes(selection) + extraSetups * InsSetupLen());

    ByteArray actual;
    if (saveFirst && SuRdQuery(0, actual, direct) != ResultCode::Ok)
        return InsReportError();
    ReadSelected(selection, count, direct, actual);
    if (!actual.empty())
        SuRestoreActual(actual);
}

ResultCode SuRdQuery(int memory, ByteArray& bytes, bool direct)
{
    bytes.clear();
    if (!direct && memory > 0) {
        const int number = SuInstrumentMemory(memory);
        if (const ResultCode result = InsRecallSetup(number, false); result != ResultCode::Ok)
            return result;
        if (number < FirstSpecialMemory)
            memory = 0;  // it is the actual setup now; a special memory keeps its name in the status bar
    }
    const BusyStatus busy(Text::BusyReadingSetup, SuMemText(memory));
    bytes = InsReadSetup(direct ? memory : 0);
    return bytes.empty() ? ComGetError() : ResultCode::Ok;
}

void SuRestoreActual(ByteView setup)
{
    const BusyStatus busy(Text::BusySending, SuMemText(0));
    if (InsSendSetup(setup, 0) != ResultCode::Ok)
        InsReportError();
}

bool SuDirectAccess()
{
    return InsIs31x(ConnectedType) && FirmwareVersion >= FirstDirectFirmware;
}

int SuInstrumentMemory(int memory)
{
    const int ordinaryCount = ModelCaps.SetupCount - ModelCaps.ScreenCountOffset;
    return memory < ordinaryCount ? memory : FirstSpecialMemory + memory - ordinaryCount;
}

void SuSelInit()
{
    SetupSelection = {true};
    SetupPickMemory = 1;
}
