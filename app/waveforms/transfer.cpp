/*
 * Carries one transfer from the instrument into a window in two passes: readSources collects the
 * raw replies, then fillTraces decodes them into curves. A window is requested only after reading
 * has ended without an error, so a failed read leaves the open windows as they were. Unavailable
 * sources are skipped, and the list can grow while it is read, since a reply may bring in a trace
 * shown along with it. The order of the replies becomes the order of the traces.
 */
#include "app/waveforms/transfer.h"

#include "app/link/connection.h"
#include "app/link/result_code.h"
#include "app/link/setup_values.h"
#include "app/link/sources.h"
#include "app/link/waits.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/decode.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "texts/common.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

constexpr int PauseAfterFailureMs = 100;

struct SourceReply {
    int Source = 0;
    ScopedBlock Block;
};

using Replies = std::deque<SourceReply>;

/// The message for a source that is merely not available; nothing for a real error.
std::optional<TextId> unavailableMessage(ResultCode result)
{
    switch (result) {
    case ResultCode::Refused:
        return Text::WaveSourceInactive;
    case ResultCode::NoSamples:
        return Text::WaveSourceNeedsScope;
    case ResultCode::NoUsableCurve:
        return Text::WaveSourceNeedsOtherMode;
    default:
        return std::nullopt;
    }
}

/// False for an error that ends the series.
bool skipSource(int source, const std::string& name, ResultCode result, WaveSeriesState& series)
{
    if (!InsHasReplay(ConnectedType))
        series.Selection[source].Selected = false;
    IntvWaitMs(PauseAfterFailureMs);

    // A real error is shown each time and leaves series.Messages as it is. Only a message about an
    // unavailable source uses the flag up.
    const auto message = unavailableMessage(result);
    if (!message)
        MsgShowResultCode(result);
    else if (std::exchange(series.Messages, false))
        MsgShowId1(*message, name);
    return message.has_value();
}

/// The trace that the instrument shows along with `source`: its envelope, its reference, or beside the first the math.
std::optional<int> attachedSource(int source, int headerByte, bool first)
{
    // The companion wins when both bits are set. With either bit set the math trace is not
    // considered, even where nothing is returned.
    if ((headerByte & (HasCompanionBit | HasReferenceBit)) != 0) {
        if (!InsIsWideScreen(ConnectedType) || source >= TrendSource)
            return std::nullopt;
        return source + ((headerByte & HasCompanionBit) != 0 ? CompanionSource : ReferenceSource);
    }
    if (first && InsHasReplay(ConnectedType)) {
        // Function 1 gives MathSource itself and 2 the source after it; 0 gives MathSource - 1,
        // which the lower bound rejects.
        if (const int math = MathSource + InsMathFunction() - 1; math >= MathSource && math <= LastMathSource)
            return math;
    }
    return std::nullopt;
}

/// Leaves the replies of the sources that were available. False after an error.
bool readSources(std::vector<int> sources, WaveSeriesState& series, Replies& replies)
{
    // The size is asked for again in each round because the insertion below lengthens the vector.
    // It would also invalidate the iterators of a range-based loop.
    for (int place = 0; place < std::ssize(sources); ++place) {
        const int source = sources[place];
        const std::string name = WavRegSourceName(ConnectedType, source);
        StatBusyId1(Text::BusyReading, name);

        // The reply enters the deque before the query so that its block is filled in place; a
        // failed source takes it out again.
        SourceReply& reply = replies.emplace_back();
        reply.Source = source;
        const auto [result, headerByte] = WvQuerySource(source, reply.Block.handle());
        if (result != ResultCode::Ok) {
            replies.pop_back();
            if (!skipSource(source, name, result, series))
                return false;
        } else if (std::ssize(sources) < TracesPerWindow) {
            const auto attached = attachedSource(source, headerByte, place == 0);
            // A source that is already listed is not read twice. A new one goes right behind its
            // owner: with a companion for source 0, the list 0, 1 becomes 0, CompanionSource, 1.
            if (attached && std::ranges::count(sources, *attached) == 0) {
                sources.insert(sources.begin() + place + 1, *attached);
                ProgrAdjEstim(InsWaveSize(*attached, WavePart::Both, false));
            }
        }
    }
    return true;
}

ResultCode fillTraces(WindowSlot slot, const Replies& replies)
{
    const WaveDataRecord* previous = nullptr;
    for (const auto& [source, block] : replies) {
        // WvWinGet has already made the first trace, so only later replies allocate one.
        int trace = WvRecord(slot.Window).FirstTrace;
        if (previous) {
            trace = WvTraceAlloc(slot.Window);
            WvTraceInit(trace, slot.Reused, InsHasReplay(ConnectedType) ? source : NoColorSource);
        }

        const int curveSlot = WvCurveLastSlot(trace);
        WaveDataRecord& curve = CurveTable[curveSlot];
        WavRegCurveInit(curve, trace, curveSlot, source);
        if (const ResultCode result = WavRegDecode(curve, source, std::array{block.handle()}); result != ResultCode::Ok)
            return result;
        // An attached reference comes right after its source, so the previous curve has the scales
        // it needs. They must be in place before WvTraceScaleFromCurve takes them over.
        if (previous && source >= ReferenceSource && source < MathSource)
            WavRegCopyScales(*previous, curve);
        previous = &curve;

        TraceRecord& record = TraceTable[trace];
        record.CurveCount = 1;
        record.FirstCurve = record.CurrentCurve = curveSlot;
        WvTraceScaleFromCurve(trace, curveSlot);
    }
    return ResultCode::Ok;
}

}  // namespace

std::optional<int> WvTransferOne(std::vector<int> sources, int target, WaveSeriesState& series)
{
    Replies replies;
    if (!InsIsConnected() || !readSources(std::move(sources), series, replies))
        return std::nullopt;
    if (replies.empty())
        return 0;

    WindowRequest request{
        .Placement = WinDefaultPlacement(WindowKind::Waveform), .Reuse = series.Overwrite, .Preferred = target};
    for (const SourceReply& reply : replies)
        request.Sources.push_back(reply.Source);
    // Counted before WvWinGet, so that a difference later tells of a new window; a refill leaves
    // the arrangement alone.
    const int windowsBefore = WinCount();
    const WindowSlot slot = WvWinGet(request);
    if (slot.Window == 0)
        return std::nullopt;

    if (const ResultCode result = fillTraces(slot, replies); result != ResultCode::Ok) {
        // A refilled window is closed too, as WvWinInit has already freed its former traces.
        WvWinClose(slot.Window);
        MsgShowResultCode(result);
        return std::nullopt;
    }
    if (!WinShowNew(slot.Window))
        return std::nullopt;
    if (WinCount() != windowsBefore)
        WinAutoTile();
    WvTracesSpectrumUpdate(slot.Window);
    return slot.Window;
}
