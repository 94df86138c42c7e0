/*
 * Reads and selects the replay frame of the instrument, and turns frame codes into frame numbers,
 * which run from `OldestFrame` up to 0. `SeqFrameCount` relies on `SeqFrameRange`, which resolves
 * each end through `SeqFrameNumber`. The instrument is asked only for codes that depend on its
 * position.
 */
#include "app/link/operations/selections.h"

#include "app/link/control.h"
#include "app/link/protocol.h"
#include "app/services/byte_arrays.h"

#include <algorithm>

bool ReplayFrameSelected = false;

namespace {

int signedPrefix(ByteView field)
{
    const ByteArray text = BaTrimLeft(field);
    return BaByteIs(text, 0, '-') ? -BaDecPrefix(ByteView(text).subspan(1)) : BaDecPrefix(text);
}

bool dependsOnPosition(int code)
{
    // Relies on these codes being consecutive.
    return code >= FirstFrameCode && code <= NextFrameCode;
}

}  // namespace

bool InsReplayPossible()
{
    return InsHasReplay(ConnectedType) && InsAcqMode() == AcquisitionMode::Scope;
}

std::optional<ReplayPosition> InsQueryReplayPos()
{
    if (!InsHasReplay(ConnectedType))
        return ReplayPosition();

    const ByteArray reply = InsRunQuery("RP", TimeoutClass::Short);
    const int comma = BaFind(0, reply, ',');
    const int count = signedPrefix(reply);
    // "20,-3" means 20 frames with frame -3 selected; a reply without a comma or with a negative
    // count is refused.
    if (comma < 0 || count < 0) {
        ComSetError(ResultCode::BadReply);
        return {};
    }
    return ReplayPosition{count, signedPrefix(ByteView(reply).subspan(comma + 1))};
}

ResultCode InsSelectReplay(int frame)
{
    if (!InsHasReplay(ConnectedType))
        return ResultCode::Ok;
    const ResultCode result = InsRunCommand("RP" + InsSignedArgument(frame), TimeoutClass::Medium);
    // Set only on success, and not cleared here.
    if (result == ResultCode::Ok)
        ReplayFrameSelected = true;
    return result;
}

int SeqFrameNumber(int code, const ReplayPosition& position)
{
    int frame = code;
    // With 20 frames the first is 1 - 20 = -19. A count of 0 gives 1, which the last line brings
    // back to 0.
    if (code == FirstFrameCode)
        frame = 1 - position.Count;
    else if (dependsOnPosition(code))
        frame = std::clamp(position.Current, OldestFrame, 0) + code - CurrentFrameCode;
    return std::clamp(frame, OldestFrame, 0);
}

int SeqFrameNumber(int code)
{
    if (!dependsOnPosition(code))
        return SeqFrameNumber(code, ReplayPosition());
    const std::optional<ReplayPosition> position = InsQueryReplayPos();
    // After a failed query the frame is 0, and only the link's error tells the difference.
    return position ? SeqFrameNumber(code, *position) : 0;
}

FrameRange SeqFrameRange(RangeMode mode, int from, int to)
{
    if (!InsHasReplay(ConnectedType))
        return FrameRange();
    if (mode == RangeMode::AllFrames) {
        from = LastFrameCode;
        to = FirstFrameCode;
    } else if (mode != RangeMode::FromTo || (from == CurrentFrameCode && to == CurrentFrameCode)) {
        return FrameRange();
    }

    // Each end may send a query of its own, `from` before `to`.
    const int start = SeqFrameNumber(from);
    return FrameRange{start, SeqFrameNumber(to)};
}

int SeqFrameCount(RangeMode mode, int from, int to)
{
    return SeqFrameRange(mode, from, to).count();
}
