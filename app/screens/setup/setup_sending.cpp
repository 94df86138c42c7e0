/*
 * Sends the contents of setup windows to the connected instrument, each to a memory or to the
 * actual setup. The command builds a table of the windows, lets the user change it where there is
 * a choice, and passes on the flagged rows. Without direct access a memory is reached through the
 * actual setup: the block is sent there and then saved under the memory's number. Rows for
 * memories therefore go first, and the actual setup is read beforehand and put back afterwards if
 * no row replaces it.
 */
#include "app/screens/setup/setup_sending.h"

#include "app/link/connection.h"
#include "app/link/operations/series.h"
#include "app/link/operations/setups.h"
#include "app/link/protocol.h"
#include "app/screens/setup/send_dialog.h"
#include "app/screens/setup/setup_reading.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/byte_arrays.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/dispatch.h"
#include "app/windows/selection.h"
#include "texts/common.h"
#include "texts/setups.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

/// A row for each setup window, newest first, with the memory that it came from as its target.
std::vector<SetupSendEntry> MakeSendTable()
{
    std::vector<SetupSendEntry> table;
    for (const int window : WinSelectList(WindowKind::Setup)) {
        const int memory = SuRecord(window).MemoryNo;
        // SetupCount includes memory 0: with a count of 10, memory 9 stays the target, while 10 or
        // a negative number falls back to 0, the actual setup.
        const bool exists = memory >= 0 && memory < ModelCaps.SetupCount;
        table.push_back({window, WinCaptionGet(window), exists ? memory : 0, true});
    }
    return table;
}

SetupBlock WithUserText(const SetupWindowRecord& record)
{
    const InstrumentType model = WinModel(record.WindowNo);
    const ByteView block = record.SetupBytes;
    if (!InsIs7xx(model))
        return InsSetupSetName(block, model, record.UserText);

    // The title of these models begins with a time stamp.
    const ByteView stamp = record.NameHead.empty() ? InsSetupNameHead(block) : ByteView(record.NameHead);
    return InsSetupSetStampedText(block, SetupTitleField, InsSetupNameMerge(block, model, record.UserText), stamp);
}

ResultCode SuSendOne(int window, int target, bool direct)
{
    const BusyStatus busy(Text::BusySending, SuMemText(target));
    SetupWindowRecord& record = SuRecord(window);
    // An empty user text leaves the block untouched. Otherwise the merged block replaces the one
    // in the record, so the window holds what is sent.
    if (!record.UserText.empty())
        record.SetupBytes = WithUserText(record);

    const ResultCode result = InsSendSetup(record.SetupBytes, direct ? target : 0);
    if (result != ResultCode::Ok || direct || target == 0)
        return result;
    return InsSaveSetup(SuInstrumentMemory(target), false);
}

void SendRows(std::span<const SetupSendEntry> rows, bool direct)
{
    MultTrSelect(TransferKind::Setup, false);
    const TransferSeries series(TransferKind::Setup, static_cast<int>(rows.size()));
    for (const SetupSendEntry& row : rows) {
        if (!MultTrIsRunning())
            return;
        // A setup that the instrument does not understand loses only its own row; a failed
        // transfer below ends the loop.
        if (!SuIsSendable(row.WindowNo)) {
            MsgShowId(Text::MsgSetupOfOtherModel);
            continue;
        }
        if (SuSendOne(row.WindowNo, row.TargetMemory, direct) != ResultCode::Ok)
            return InsReportError();

        const int memory = SuInstrumentMemory(row.TargetMemory);
        if (std::exchange(WindowTable[row.WindowNo].CurveType, memory) != memory)
            WinDraw(row.WindowNo, false);
    }
}

}  // namespace

void SuMenuSend()
{
    const CommandScope command;
    SuSendDialog();
}

void SuSendDialog()
{
    std::vector<SetupSendEntry> table = MakeSendTable();
    if (table.empty())
        return;
    // With a SetupCount of 1, MakeSendTable can only have chosen target 0, so a single row is sent
    // to the actual setup without asking.
    const bool hasChoice = table.size() > 1 || ModelCaps.SetupCount > 1;
    if (!hasChoice || DlgShow<FmSuSelSnd>(table) == DialogResult::Accepted)
        SuSendSetups(table);
}

void SuSendSetups(std::span<const SetupSendEntry> table)
{
    std::vector<SetupSendEntry> rows;
    std::ranges::copy_if(table, std::back_inserter(rows), &SetupSendEntry::SendFlag);
    if (rows.empty())
        return;
    // Targets 0, 3, 5 become 3, 5, 0. Sent earlier, the row for the actual setup would be
    // overwritten by the memories that pass through it.
    std::ranges::stable_partition(rows, [](const SetupSendEntry& row) { return row.TargetMemory != 0; });

    const bool direct = SuDirectAccess();
    // After the partition, a last row with a memory as target means that no row is for the actual
    // setup. The progress total then grows by one reading and one writing of a setup.
    const bool restore = !direct && rows.back().TargetMemory != 0;
    const ProgressScope progress(InsSendTableBytes(rows) + (restore ? 2 * InsSetupLen() : 0));

    ByteArray actual;
    // If the actual setup cannot be read, nothing is sent, because it could not be put back.
    if (restore && SuRdQuery(0, actual, direct) != ResultCode::Ok)
        return InsReportError();
    SendRows(rows, direct);
    // This also runs when SendRows has stopped early, as long as the connection still stands.
    if (restore && InsIsConnected())
        SuRestoreActual(actual);
}

bool SuIsSendable(int window)
{
    const InstrumentType model = WinModel(window);
    return model == ConnectedType || (InsIs55x(model) && InsIs55x(ConnectedType));
}

int InsSendTableBytes(std::span<const SetupSendEntry> table)
{
    int bytes = 0;
    for (const SetupSendEntry& row : table)
        bytes += row.SendFlag ? BaLen(SuRecord(row.WindowNo).SetupBytes) : 0;
    return bytes;
}
