/*
 * Takes a choice of replay frames, checks that the instrument can deliver them, and reads them
 * while it is on hold. The dialog leaves the choice in `ReplaySelection`, and `RpDispRps` works on
 * a copy of it. That function frames the reading loop with the hold, the series and the progress
 * display.
 */
#include "app/transfers/replay.h"

#include "app/link/control.h"
#include "app/link/operations/series.h"
#include "app/link/protocol.h"
#include "app/services/guard.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/transfers/dialogs/replay_viewer.h"
#include "app/transfers/dialogs/selection_dialog.h"
#include "app/transfers/replay_reader.h"
#include "texts/link.h"

namespace {

int SeqProgressTotal(const ReplayRequest& request)
{
    // Ten frames with the screen and two inputs make ten times the sum of one screen and two
    // waveforms.
    const int frameCount = SeqFrameCount(request.Mode, request.From, request.To);
    int frameBytes = request.Screen ? InsScreenSizeEstimate() : 0;
    for (int input = 0; input < MaxInputs; ++input)
        frameBytes += request.Wave[input] ? InsWaveSize(input, WavePart::Both, true) : 0;
    return frameCount * frameBytes;
}

void readFrames(const ReplayRequest& request)
{
    MultTrSelect(TransferKind::Waveform, false);
    // Has to exist before the loop starts, since the loop asks between frames whether the series
    // still runs.
    const TransferSeries series(TransferKind::Waveform, SeqFrameCount(request.Mode, request.From, request.To));
    const ProgressScope progress(SeqProgressTotal(request));
    SeqReadLoop(request);
}

}  // namespace

void SeqMenuRead()
{
    const CommandScope command;
    SeqSelectAndRead();
}

void SeqOpenViewer()
{
    const CommandScope command;
    DlgShow<FmRpView>();
}

void SeqSelectAndRead()
{
    if (DlgOpenSelect(SelectionKind::Replay) == DialogResult::Accepted)
        RpDispRps(ReplaySelection);
}

void RpDispRps(ReplayRequest request)
{
    if (!LibCheckAll({Library::Wav, Library::Img}) || !InsCheckHold())
        return;
    // A working link means that the instrument has no replay to offer; otherwise the link's own
    // error is reported.
    if (!InsReplayPossible()) {
        if (ComOk())
            MsgShowId(Text::ReplayNotPossible);
        else
            InsReportError();
        return;
    }

    // Empty if the state could not be read. Nothing is read then, as it would be unknown whether
    // to release the hold afterwards.
    const std::optional<bool> wasOnHold = InsIsHold();
    if (!wasOnHold || (!*wasOnHold && InsHoldRun(true) != ResultCode::Ok)) {
        InsReportError();
        return;
    }
    Guarded("RpDispRps", [&] { readFrames(request); });
    if (!*wasOnHold)
        InsHoldRun(false);
}

void SeqDefaultParams()
{
    const bool four = InsHasFourInputs(ConnectedType);
    ReplaySelection = {.Screen = true, .Wave = {true, true, four, four}, .From = LastFrameCode, .To = FirstFrameCode};
}
