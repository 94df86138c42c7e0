/*
 * Shows the settings of repeated transfers and, if the user starts one, calls the command for the
 * chosen kind. The proposal comes from the caller, else from the active window, else from the kind
 * remembered in `LastKind`. In Record mode a second dialog has to be accepted before the transfer
 * begins.
 */
#include "app/transfers/series_command.h"

#include "app/link/models.h"
#include "app/link/operations/series.h"
#include "app/screens/meter/recorder.h"
#include "app/screens/screen_transfer.h"
#include "app/transfers/dialogs/recording_dialog.h"
#include "app/transfers/dialogs/transfer_mode_dialog.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"

namespace {

/// Screens or waveforms, whichever the user chose last.
TransferKind LastKind = TransferKind::Screen;

TransferKind kindOfActiveWindow()
{
    const int window = WinActiveGet();
    switch (WinKind(window)) {
    case WindowKind::Waveform:
        // A special curve says nothing about the kind of transfer, so the last choice decides.
        return WvIsSpecialCurve(window) ? LastKind : TransferKind::Waveform;
    case WindowKind::Spectrum:
        return TransferKind::Waveform;
    case WindowKind::Screen:
        return TransferKind::Screen;
    default:
        return LastKind;
    }
}

bool modelOffers(TransferKind kind)
{
    // `Screen` is judged by the waveform sources too. That makes no difference, since the caller
    // falls back to `Screen` anyway.
    return kind == TransferKind::Meter ? ModelCaps.MeterAvailable : ModelCaps.WaveSourceCount > 0;
}

/// The kind to start, if any.
std::optional<TransferKind> askForSettings(TransferKind proposed)
{
    FmMultTrans dialog(modelOffers(proposed) ? proposed : TransferKind::Screen);
    const DialogResult result = DlgShowModal(dialog);
    // The dialog can also be accepted without starting. The kind is remembered in both cases, but
    // only a start returns it.
    const bool stored = result == FmMultTrans::StartTransfer || result == DialogResult::Accepted;
    if (stored && dialog.kind() != TransferKind::Meter)
        LastKind = dialog.kind();
    return result == FmMultTrans::StartTransfer ? std::optional(dialog.kind()) : std::nullopt;
}

}  // namespace

void MultTrDialog(std::optional<TransferKind> kind)
{
    const std::optional<TransferKind> chosen = askForSettings(kind.value_or(kindOfActiveWindow()));
    if (!chosen)
        return;
    // Cancelling here gives up the transfer, while the kind chosen before stays remembered.
    if (StoredTransfers[*chosen].NewMode == ResultMode::Record && DlgShow<FmRec>(*chosen) != DialogResult::Accepted)
        return;
    platform::runPendingEvents();

    if (chosen == TransferKind::Screen)
        ScMenuRead(true);
    else if (chosen == TransferKind::Waveform)
        WvCmdAcquire(true);
    else
        MtRecordCmd();
}

void MultTrResetKind()
{
    LastKind = TransferKind::Screen;
}
