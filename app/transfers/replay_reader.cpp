/*
 * Steps through a range of replay frames, adding the traces of each as curves to one waveform
 * window and its screen as a frame to one screen window. A frame is selected on the instrument,
 * everything wanted is read, and only then is it stored, so a failed read adds nothing of that
 * frame to the windows. The first frame settles the list of traces and creates the windows that
 * later frames fill. Each download keeps its reply from reading to storing, and a trace that is
 * the same in all frames is stored again from its first reply.
 */
#include "app/transfers/replay_reader.h"

#include "app/link/operations/screens.h"
#include "app/link/operations/series.h"
#include "app/link/operations/waveforms.h"
#include "app/link/protocol.h"
#include "app/link/result_code.h"
#include "app/link/setup_values.h"
#include "app/link/sources.h"
#include "app/link/waits.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/screen_window.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/decode.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/closing.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "platform/numbers.h"
#include "texts/common.h"
#include "texts/link.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <list>
#include <utility>

namespace {

constexpr int PauseAfterFailureMs = 100;

/// A wide screen takes this long to show the frame that was selected.
constexpr int ScreenPauseMs = 500;

// A source with the block of its latest reply. The downloads are kept in a list, so adding or
// erasing one does not move the others and their blocks.
struct Download {
    explicit Download(int source) : Source(source) {}

    int Source;
    ScopedBlock Reply;
};

bool isReference(int source)
{
    return source >= ReferenceSource && source < MathSource;
}

/// An input's second trace is the same in all frames.
bool changesWithFrame(int source)
{
    return source < TrendSource || source >= MathSource;
}

// Tiles only if the number of windows has changed since `windowsBefore`, which the caller must
// therefore count before it makes the window.
void showNewWindow(int window, int windowsBefore)
{
    if (WinShowNew(window) && WinCount() != windowsBefore)
        WinAutoTile();
}

/// Each step returns false when the sequence is to end, and has then told the user why.
class ReplayReader {
public:
    ReplayReader(const ReplayRequest& request, FrameRange frames)
        : m_frames(frames), m_frame(frames.Start), m_withScreen(request.Screen)
    {
        for (int input = 0; input < MaxInputs; ++input) {
            if (request.Wave[input])
                m_downloads.emplace_back(input);
        }
    }

    void run()
    {
        // The end is tested after reading, so it is included and at least one frame is tried. The
        // range may run backwards: from 3 to 1 it reads 3, 2 and 1.
        while (readFrame() && m_frame != m_frames.End && MultTrIsRunning())
            m_frame += m_frame < m_frames.End ? 1 : -1;
        // Done once for all frames, also after a failure. The number is 0 if there were no traces
        // or if `addCurve` has closed the window.
        if (m_waveWindow != 0)
            WvTracesSpectrumUpdate(m_waveWindow);
    }

private:
    bool firstFrame() const { return m_frame == m_frames.Start; }

    bool readFrame()
    {
        const bool withTraces = !m_downloads.empty();
        // The first step that fails skips the rest. Traces are stored before the screen, because
        // `storeScreen` links its window to the waveform window.
        return selectFrame() && (!withTraces || readTraces()) && (!m_withScreen || readScreen()) &&
               (!withTraces || storeTraces()) && (!m_withScreen || storeScreen());
    }

    bool selectFrame() const
    {
        const ResultCode result = InsSelectReplay(m_frame);
        if (result == ResultCode::Refused)
            MsgShowId1(Text::ReplayFrameMissing, platform::formatPadded(m_frame, 2));
        else if (result != ResultCode::Ok)
            MsgShowResultCode(result);
        return result == ResultCode::Ok;
    }

    /// The first frame settles which traces there are: an input that is off drops out, and one may bring a second.
    bool readTraces()
    {
        // Taken before the loop, in which entries can be erased and inserted.
        const int leadingSource = m_downloads.front().Source;
        for (auto download = m_downloads.begin(); download != m_downloads.end();) {
            if (!firstFrame() && !changesWithFrame(download->Source)) {
                ++download;
                continue;
            }
            const auto [result, headerByte] = readTrace(*download);
            // Only the first frame may drop an input. Later the window already has a trace for it,
            // so a refusal ends the sequence.
            if (result == ResultCode::Refused && firstFrame()) {
                download = m_downloads.erase(download);
                continue;
            }
            if (result != ResultCode::Ok)
                return false;

            const int source = download->Source;
            const bool leading = source == leadingSource;
            // Moving on first puts the second trace right behind its input. The iterator then
            // stands on the new entry, so the loop reads it next, within the same frame.
            ++download;
            if (const auto second = firstFrame() ? secondSource(source, headerByte, leading) : std::nullopt) {
                download = m_downloads.emplace(download, *second);
                // The estimate made before the loop knew only the inputs. Over ten frames, a math
                // result adds ten reads and an input's second trace adds one.
                const int reads = changesWithFrame(*second) ? m_frames.count() : 1;
                ProgrAdjEstim(reads * InsWaveSize(*second, WavePart::Both, true));
            }
        }
        // If every input turned out to be off, the sequence ends here, before a window is made.
        return !m_downloads.empty();
    }

    WaveformReply readTrace(Download& download) const
    {
        const std::string name = WavRegSourceName(ConnectedType, download.Source, m_frame);
        StatBusyId1(Text::BusyReading, name);
        const WaveformReply reply = InsReadWaveform(download.Source, download.Reply.handle());
        if (reply.Result == ResultCode::Ok)
            return reply;

        IntvWaitMs(PauseAfterFailureMs);
        if (reply.Result == ResultCode::Refused)
            MsgShowId1(Text::WaveSourceInactive, name);
        else
            MsgShowResultCode(reply.Result);
        return reply;
    }

    /// The result of math goes with the `leading` input, unless that has a second trace of its own.
    static std::optional<int> secondSource(int source, int headerByte, bool leading)
    {
        // A second trace never brings a third, so the loop in `readTraces` comes to an end.
        if (source >= TrendSource)
            return {};
        // If both bits are set, the companion wins. For input 1 it is source `CompanionSource` +
        // 1.
        if ((headerByte & HasCompanionBit) != 0)
            return CompanionSource + source;
        if ((headerByte & HasReferenceBit) != 0)
            return ReferenceSource + source;
        // Functions count from 1, so function 1 is `MathSource` itself. Any value below 1 gives no
        // trace.
        const int function = leading ? InsMathFunction() : 0;
        return function > 0 ? std::optional(MathSource + function - 1) : std::nullopt;
    }

    bool readScreen()
    {
        StatBusyId1(Text::BusyReading, ScMemText(0, m_frame, true));
        if (InsIsWideScreen(ConnectedType))
            IntvWaitMs(ScreenPauseMs);
        const ResultCode result = ScRdFromInstr(0, m_format, m_screen);
        ProgrUpdate();
        if (result != ResultCode::Ok)
            MsgShowResultCode(result);
        return result == ResultCode::Ok;
    }

    bool storeTraces()
    {
        const int windowsBefore = WinCount();
        if (firstFrame() && !makeWaveWindow())
            return false;

        // The curve stored just before. For a second trace that is its input's curve, since the
        // list keeps the two side by side.
        const WaveDataRecord* previous = nullptr;
        const std::vector<int> traces = WvTraces(m_waveWindow);
        // Traces and downloads are matched by position alone, so the list must keep the order in
        // which `makeWaveWindow` requested the sources.
        for (std::size_t index = 0; const Download& download : m_downloads) {
            previous = addCurve(traces.at(index++), download, previous);
            if (!previous)
                return false;
        }

        if (firstFrame())
            showNewWindow(m_waveWindow, windowsBefore);
        else
            WinDraw(m_waveWindow, true);
        return true;
    }

    bool makeWaveWindow()
    {
        WindowRequest request{.Placement = WinDefaultPlacement(WindowKind::Waveform),
                              .MultiCurve = m_frames.count() > 1};
        for (const Download& download : m_downloads)
            request.Sources.push_back(download.Source);
        m_waveWindow = WvWinGet(request).Window;
        if (m_waveWindow == 0)
            return false;
        // Adds what the window lacks, so that each download has a trace. With one trace present
        // and three sources, those at index 1 and 2 are added.
        for (auto index = static_cast<std::size_t>(WvTraceCount(m_waveWindow)); index < request.Sources.size(); ++index)
            WvTraceInit(WvTraceAlloc(m_waveWindow), false, request.Sources[index]);
        return true;
    }

    /// Null when the reply cannot be decoded, which also closes the window.
    const WaveDataRecord* addCurve(int traceNumber, const Download& download, const WaveDataRecord* previous)
    {
        const int slot = WavRegCurveSlot(m_frame, traceNumber);
        WaveDataRecord& curve = CurveTable.at(slot);
        WavRegCurveInit(curve, traceNumber, slot, download.Source);
        const ElemBlock reply[] = {download.Reply.handle()};
        // The curve gives up its blocks before the window closes. The window number is set to 0 as
        // well, or `run` would update the spectrum of a closed window.
        if (const ResultCode result = WavRegDecode(curve, download.Source, reply); result != ResultCode::Ok) {
            WavRegCurveFreeBlocks(curve);
            WinClose(std::exchange(m_waveWindow, 0));
            MsgShowResultCode(result);
            return nullptr;
        }
        // A reference is shown in the scales of its input's curve rather than those decoded from
        // its own reply.
        if (isReference(download.Source) && previous)
            WavRegCopyScales(*previous, curve);

        TraceRecord& trace = TraceTable.at(traceNumber);
        // The first curve sets the value outright, as there is nothing yet to compare with. After
        // that the lowest slot counts, because frames can also arrive in descending order.
        trace.FirstCurve = ++trace.CurveCount == 1 ? slot : std::min(trace.FirstCurve, slot);
        trace.CurrentCurve = slot;
        WvTraceScaleFromCurve(traceNumber, slot);
        return &curve;
    }

    bool storeScreen()
    {
        const int windowsBefore = WinCount();
        if (firstFrame()) {
            m_screenWindow = ScWinGet(0, WinDefaultPlacement(WindowKind::Screen), false, 0, m_frames.count() > 1);
            if (m_screenWindow == 0)
                return false;
            ScSetImgKind(ScreenImageKind::Instrument, m_screenWindow);
        }

        const int slot = ScFrameSlot(m_frame);
        // Only the screen window closes on failure. Traces stored for this frame stay in the
        // waveform window.
        if (!InsScreenToImage(m_screenWindow, slot, m_format, m_screen)) {
            WinClose(m_screenWindow);
            ComSetError(ResultCode::BadReply);
            InsReportError();
            return false;
        }
        ScreenWindowRecord& record = ScRecord(m_screenWindow);
        record.FirstFrame = ++record.FrameCount == 1 ? slot : std::min(record.FirstFrame, slot);
        record.CurFrame = slot;

        if (!firstFrame()) {
            WinDraw(m_screenWindow, true);
            return true;
        }
        showNewWindow(m_screenWindow, windowsBefore);
        // The traces of the first frame are stored by now, so both windows exist. Without traces
        // there is nothing to link.
        if (m_waveWindow != 0)
            WinPairLink(m_screenWindow, m_waveWindow);
        return true;
    }

    const FrameRange m_frames;
    int m_frame;

    std::list<Download> m_downloads;  ///< in the order of the window's traces
    int m_waveWindow = 0;

    const bool m_withScreen;
    // Asked for once, when the reader is made, and used for all frames.
    ScreenFormat m_format = InsScreenFormat();
    // Holds the latest screen from `readScreen` until `storeScreen` turns it into an image.
    ByteArray m_screen;
    int m_screenWindow = 0;
};

}  // namespace

void SeqReadLoop(const ReplayRequest& request)
{
    ReplayReader(request, SeqFrameRange(request.Mode, request.From, request.To)).run();
}
