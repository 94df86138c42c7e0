/*
 * Builds the table of meter readings afresh, carries the earlier choice over to it and lets the
 * user confirm or change that choice. The choice lives in the table itself: the `Selected` flags
 * in `MeterReadings` are set before the dialog and read back after it. The pointers returned lead
 * into that table, so they hold only until it is built again.
 */
#include "app/transfers/reading_selection.h"

#include "app/link/control.h"
#include "app/link/serial_link.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/transfers/dialogs/selection_dialog.h"
#include "texts/meter.h"

#include <algorithm>
#include <span>

namespace {

/// A quantity that was selected last time is selected again, whatever its place in the table is now.
void RestoreSelection(std::span<const MeterReading> previous)
{
    for (MeterReading& reading : MeterReadings) {
        reading.Selected = reading.Displayable && std::ranges::any_of(previous, [&](const MeterReading& old) {
                               return old.Selected && old.Name == reading.Name && old.Unit == reading.Unit;
                           });
    }
}

bool IsChosen(const MeterReading& reading)
{
    return reading.Selected && reading.selectable();
}

void ReportNoChoice()
{
    if (std::ranges::any_of(MeterReadings, &MeterReading::Enabled))
        MsgShowId1(Text::MsgNoReadingsInMode, InsAcqModeText(AcqModeCache));
    else
        MsgShowId(Text::MsgNoReadings);
}

}  // namespace

std::vector<MeterReading*> MtSelectDialog()
{
    if (!ComState.Connected)
        return {};
    if (!MtCheckMode()) {
        if (AcqModeCache == AcquisitionMode::None)
            MsgShowId(Text::MsgNoReadings);
        return {};
    }
    // Taken before the table is cleared, because the old choices live in its entries.
    const auto previous = MeterReadings;
    MtClearTable();
    if (!MtBuildTable())
        return {};
    RestoreSelection(previous);

    const auto choices = std::ranges::count_if(MeterReadings, &MeterReading::selectable);
    if (choices == 0) {
        ReportNoChoice();
        return {};
    }
    // With a single choice no dialog opens, and this is what selects it. The search finds an entry
    // for certain, since `choices` is not 0 here.
    if (std::ranges::none_of(MeterReadings, IsChosen))
        std::ranges::find_if(MeterReadings, &MeterReading::selectable)->Selected = true;
    if (choices > 1 && DlgOpenSelect(SelectionKind::Meter) != DialogResult::Accepted) {
        StatEndBusy();
        return {};
    }

    std::vector<MeterReading*> list;
    for (MeterReading& reading : MeterReadings) {
        if (IsChosen(reading))
            list.push_back(&reading);
    }
    return list;
}
