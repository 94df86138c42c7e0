/*
 * Leads each transfer command from the user's choice to the function that reads. The dialogs leave
 * their result in shared selections such as `WaveSelection`, which are passed on once the dialog
 * is accepted. Requests for replay frames are split off behind the dialogs, so a selection that
 * comes from elsewhere is treated alike.
 */
#include "app/transfers/selection_commands.h"

#include "app/link/connection.h"
#include "app/screens/meter/recorder.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/setup/setup_reading.h"
#include "app/services/guard.h"
#include "app/services/status.h"
#include "app/transfers/dialogs/selection_dialog.h"
#include "app/transfers/reading_selection.h"
#include "app/transfers/recording.h"
#include "app/transfers/replay.h"
#include "app/waveforms/acquisition.h"

void WvCmdAcquire(bool series)
{
    const CommandScope command;
    WvAcquire(series);
}

void WvAcquire(bool series)
{
    // Set on each call, and before the dialog opens, so that no value from an earlier command is
    // left over.
    WaveSelActiveOnly = series;
    if (DlgOpenSelect(SelectionKind::Waveform) == DialogResult::Accepted)
        WvDispWvs(series, WaveSelection);
}

void WvCmdAcquireSource(int source)
{
    const CommandScope command;
    // A selection of its own leaves the user's last choice in `WaveSelection` untouched.
    ItemSelection selection;
    selection.at(source).Selected = true;
    WvDispWvs(false, selection);
}

void WvDispWvs(bool series, const ItemSelection& selection)
{
    Guarded("WvDispWvs", [&] {
        // A replay takes precedence over everything else: `series` and the other sources play no
        // part then.
        if (const std::optional<ReplayRequest> replay = WvReplayRequest(selection)) {
            ReplaySelection = *replay;
            RpDispRps(ReplaySelection);
            return;
        }
        WvReadSources(series, selection, RecSaveWaves);
    });
}

void WvCmdReferenceDialog()
{
    const CommandScope command;
    DlgOpenSelect(SelectionKind::Reference);
}

void ScMenuRead(bool useSettings)
{
    const CommandScope command;
    ScRdAskSel(useSettings);
}

void ScRdAskSel(bool useSettings)
{
    // A repeated transfer never asks, even where there is a choice, because `useSettings` is
    // tested first.
    const bool hasChoice = ModelCaps.ScreenCount > 1 || ModelCaps.ReplayAvailable;
    if (useSettings || !hasChoice)
        ScRdActual(useSettings, RecSaveScreen);
    else if (DlgOpenSelect(SelectionKind::Screen) == DialogResult::Accepted)
        ScRdScreens(false, ScreenSelection);
}

void ScRdScreens(bool useSettings, const ItemSelection& selection)
{
    if (const std::optional<ReplayRequest> replay = ScReplayRequest(selection)) {
        ReplaySelection = *replay;
        RpDispRps(ReplaySelection);
        return;
    }
    ScRdMemories(useSettings, selection, RecSaveScreen);
}

void SuMenuRead()
{
    const CommandScope command;
    // With fewer than two setups there is nothing to ask, so the first is selected directly.
    if (ModelCaps.SetupCount < 2)
        SetupSelection[0] = true;
    else if (DlgOpenSelect(SelectionKind::Setup) != DialogResult::Accepted)
        return;
    SuRdSetups();
}

void MtRecordCmd()
{
    const CommandScope command;
    Guarded("MtRecordStart", [] {
        // The user is asked only after the preparation has succeeded. A cancelled choice is passed
        // on as an empty list.
        if (MtRecordPrepare())
            MtRecordReadings(MtSelectDialog());
    });
}
