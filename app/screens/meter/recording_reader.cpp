/*
 * Loads a recording file into new waveform windows and decides whether the temporary recording may
 * be deleted at exit. KwrLoad checks the header and, in recovery, asks the user; KwrLoadChannels
 * then makes the windows and curves, has ReadRecords fill them through the parser, and shows them
 * only once the reading is over. The curves have to exist before the records are read, as the
 * parser writes straight into them. A stopped or cut load still shows what was read, but it does
 * not make the temporary file expendable.
 */
#include "app/screens/meter/recording_reader.h"

#include "app/screens/meter/channel.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_format.h"
#include "app/screens/meter/recording_parser.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/unit_axes.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "texts/files.h"
#include "texts/meter.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>
#include <vector>

namespace {

enum class LoadResult { Failed, Partial, Complete };

// Curves follows the file's channel order, by which the parser finds a channel. Its pointers lead
// into the shared curve table. Windows holds each window once, even if it shows several channels.
struct LoadedChannels {
    std::vector<int> Windows;
    std::vector<WaveDataRecord*> Curves;
};

bool KwrMakeChannel(bool oneWindow, LoadedChannels& loaded)
{
    int trace = 0;
    // The first channel always takes the other branch, which makes the window that later channels
    // of a one-window recording join.
    if (oneWindow && !loaded.Windows.empty()) {
        trace = WvTraceAlloc(loaded.Windows.front());
        WvTraceInit(trace);
    } else {
        const int window = KwfMakeWindow(WindowKind::Waveform, RecorderCurveType, WindowState::Normal,
                                         WinDefaultPlacement(WindowKind::Waveform));
        if (window == 0)
            return false;
        // A window that this load already uses would have its first channel overwritten, so the
        // load is given up instead.
        if (std::ranges::count(loaded.Windows, window) > 0) {
            MsgShowId(Text::MsgTooManyChannels);
            return false;
        }
        loaded.Windows.push_back(window);
        trace = WvRecord(window).FirstTrace;
    }
    loaded.Curves.push_back(&MtMakeChannel(trace, RecorderCurveType, nullptr));
    return true;
}

LoadResult ReadRecords(RecordingInput& input, const LoadedChannels& loaded)
{
    // Letting events run costs as much as a thousand records.
    constexpr std::chrono::milliseconds EventInterval(20);

    // Starts at the clock's epoch, so events run at the first question already.
    platform::Clock::time_point eventsDue;
    std::int64_t counted = input.position();
    MnSetStopState(StopState::Stoppable);
    const KwrParseEnd end = KwrParseTags(input, loaded.Curves, [&] {
        if (platform::Clock::now() >= eventsDue) {
            // Reports only the bytes read since the last report, because progress is added up.
            ProgrAdd(input.position() - counted);
            counted = input.position();
            platform::runPendingEvents();
            eventsDue = platform::Clock::now() + EventInterval;
        }
        return MnStopState() != StopState::Requested;
    });
    // The request has to be noted before the state is reset, which would erase it.
    const bool stopped = MnStopState() == StopState::Requested;
    MnSetStopState(StopState::None);
    if (end == KwrParseEnd::OutOfMemory)
        MsgOutOfMemory();
    // As with a curve that is too long: the user learns that the file holds more than the windows show.
    if (end == KwrParseEnd::Cut)
        MsgShowId1(Text::MsgSamplesCut, std::to_string(MaxChannelSamples));
    // A stop by the user also ends the parse as Read, so it has to be excluded separately.
    return end == KwrParseEnd::Read && !stopped ? LoadResult::Complete : LoadResult::Partial;
}

void ShowLoaded(int window)
{
    // The traces take over names, units and the x scale before the time span and the y scales are
    // set on them.
    for (const ShownTrace& shown : WvShownTraces(window))
        MtChanToTrace(shown.Trace, shown.Curve);
    MtSetTimeSpan(window);
    MtAutoScale(window);
    WinCaptionSet("", window);
    MtShowNewWindow(window);
}

LoadResult KwrLoadChannels(RecordingInput& input)
{
    const int count = input.byte();
    const bool oneWindow = input.byte() == KwrOneWindowLayout;
    // The library check comes last, so it is not run for a file that is unusable anyway. A file
    // that ends here also gives a count of 0.
    if (input.stopped() || count == 0 || (oneWindow && count > TracesPerWindow) || !LibCheck(Library::Wav))
        return LoadResult::Failed;

    const int windowsBefore = WinCount();
    const BusyStatus busy(Text::BusyLoadingRecording);
    LoadedChannels loaded;
    for (int channel = 0; channel < count; ++channel) {
        if (!KwrMakeChannel(oneWindow, loaded)) {
            // Windows made for earlier channels are closed again, so a failed load leaves none of
            // them behind.
            std::ranges::for_each(loaded.Windows, WinClose);
            return LoadResult::Failed;
        }
    }
    const LoadResult result = ReadRecords(input, loaded);
    std::ranges::for_each(loaded.Windows, ShowLoaded);
    if (WinCount() != windowsBefore)
        WinAutoTile();
    return result;
}

}  // namespace

bool KwrLoad(const std::filesystem::path& path)
{
    const bool recovery = path.empty();
    const std::filesystem::path file = recovery ? MtTmpRecFile() : path;
    std::error_code error;
    // The plain comparison settles the recovery case; equivalent() recognises the same file under
    // another path. If it fails, for instance because a file is missing, it returns false and does
    // not throw.
    const bool temporary = file == MtTmpRecFile() || std::filesystem::equivalent(file, MtTmpRecFile(), error);
    if (temporary)
        DeleteTmpRecAtExit = true;

    RecordingInput input(file);
    if (!KwrCheckHeader(input) || (recovery && MsgAskYesNo(Text::AskRecoverRecording) != Answer::Yes))
        return false;

    // Should the load fail in any way, the temporary file is the only copy.
    const bool wasExpendable = DeleteTmpRecAtExit;
    // The temporary file is protected while it is being loaded, and stays so if the load fails.
    DeleteTmpRecAtExit = wasExpendable && !temporary;
    const ProgressScope progress(static_cast<std::int64_t>(std::filesystem::file_size(file, error)) - input.position());
    const LoadResult result = KwrLoadChannels(input);
    // A complete load restores the earlier permission to delete; a partial one leaves the flag
    // false.
    if (result != LoadResult::Failed)
        DeleteTmpRecAtExit = wasExpendable && result == LoadResult::Complete;
    return result != LoadResult::Failed;
}
