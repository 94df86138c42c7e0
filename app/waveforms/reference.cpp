/*
 * Converts the active trace's curve into a block of bytes and sends it to the instrument as one of
 * four references. `WvSendReference` reads the acquisition mode anew, selects the waveform
 * transfer, uploads only in scope mode and then ends the transfer.
 */
#include "app/waveforms/reference.h"

#include "app/link/control.h"
#include "app/link/operations/selections.h"
#include "app/link/operations/series.h"
#include "app/link/operations/waveforms.h"
#include "app/link/result_code.h"
#include "app/link/sources.h"
#include "app/link/waits.h"
#include "app/services/guard.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/waveforms/tables.h"
#include "kw47/wav.h"
#include "texts/common.h"
#include "texts/waveforms.h"

#include <array>

namespace {

// Indexed by the reference's number: 2 gives 53.
constexpr std::array ReferenceCodes = {13, 23, 53, 63};
static_assert(ReferenceCodes.size() == MaxInputs);
constexpr int PauseAfterFailureMs = 100;

ResultCode send(int reference, ElemBlock block)
{
    // The lock and the busy text last until the sending has returned.
    const LockedElems<const std::uint8_t> bytes(block);
    const BusyStatus busy(Text::BusySending, WavRegSourceName(ConnectedType, ReferenceSource + reference));
    return InsSendWaveform(bytes, ReferenceCodes.at(reference));
}

void upload(int reference, const WaveDataRecord& curve)
{
    const ScopedBlock block(WvCreateWv(curve));
    // Handle 0 means that there is no block to send, so the transfer for it is not selected.
    if (block.handle() == 0) {
        MsgShowId(Text::WaveReferenceUnusable);
        return;
    }

    MultTrSelect(TransferKind::Waveform, true);
    const ProgressScope progress(InsWaveSize(InputSource, WavePart::Samples, true) / 2);
    const ResultCode result = send(reference, block.handle());
    if (result == ResultCode::Ok)
        return;
    IntvWaitMs(PauseAfterFailureMs);
    // The text ids of the references must follow one another: number 1 gives B.
    if (result == ResultCode::Refused)
        MsgShowId1(Text::WaveReferenceRefused, LangStr(Text::SourceReferenceA + reference));
    else
        MsgShowResultCode(result);
}

}  // namespace

bool WvCanSend()
{
    return InsFw6OrLater() && !WvWinIsEmpty(ActiveWindow);
}

void WvCmdSendReference(int reference)
{
    const CommandScope command;
    WvSendReference(reference);
}

void WvSendReference(int reference)
{
    Guarded("WvSendReference", [reference] {
        AcqModeCache = InsAcqMode();
        MultTrSelect(TransferKind::Waveform, false);
        if (AcqModeCache != AcquisitionMode::Scope)
            MsgShowId1(Text::WaveReferenceNeedsScope, WavRegSourceName(ConnectedType, InputSource + reference));
        else if (const auto* curve = WvShownCurve(WavActiveTrace(ActiveWindow)))
            upload(reference, *curve);
    });
    // Stands outside the guarded body, so it also follows a wrong mode, a missing curve and an
    // upload that gave up.
    MultTrEnd();
}
