/*
 * Reads the selected waveform sources into windows, once or as a repeated series. `WvReadSources`
 * makes the checks and chooses the settings, then a `Download` repeats one cycle: hold the
 * instrument, read, hand the filled windows to the recorder, release the hold. The `Download`
 * carries the remaining sources and their windows from one transfer to the next. The functions on
 * selections work out a replay request, the expected bytes and whether everything is selected.
 */
#include "app/waveforms/acquisition.h"

#include "app/link/control.h"
#include "app/link/operations/series.h"
#include "app/link/protocol.h"
#include "app/link/sources.h"
#include "app/services/library_check.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/transfer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

bool DdeWaveArrived = false;

namespace {

std::vector<int> selectedSources(const ItemSelection& selection)
{
    std::vector<int> sources;
    for (int source = 0; source < std::ssize(selection); ++source) {
        if (selection[source].Selected)
            sources.push_back(source);
    }
    return sources;
}

bool setHold(bool hold)
{
    const bool done = InsHoldRun(hold) == ResultCode::Ok;
    if (!done)
        InsReportError();
    return done;
}

/// A series of transfers, with the settings that `MultTrSelect` has chosen.
class Download {
public:
    Download(const ItemSelection& selection, WaveRecording record);

    void run();

private:
    bool transfer();
    bool holdInstrument();
    bool readTogether();
    bool readSeparately();
    bool read(const std::vector<int>& sources, int& target);

    WaveSeriesState m_state;
    WaveRecording m_record;
    bool m_combined = false;
    std::array<int, MaxMemories> m_targets{};  ///< by source: the window that it went into last
    bool m_wasOnHold = false;
    std::vector<RecordedWave> m_filled;  ///< by the present transfer
};

Download::Download(const ItemSelection& selection, WaveRecording record)
    : m_state{.Selection = selection}, m_record(std::move(record))
{
    // Sources that fail the check are dropped from the series' own copy; the caller's selection
    // stays as it is.
    for (const int source : selectedSources(selection))
        m_state.Selection[source].Selected = WavRegSourceCheck(source);
    // Each source starts out aiming at the active window and later follows the window that it was
    // put into.
    m_targets.fill(ActiveWindow);

    // With more sources than one window takes, neither combining nor overwriting is possible,
    // whatever the settings say.
    const bool fitsOneWindow = std::ssize(selectedSources(m_state.Selection)) <= TracesPerWindow;
    m_combined = fitsOneWindow && MultTrSettings.Multiple;
    m_state.Overwrite = fitsOneWindow && (DdeCommandActive || MultTrSettings.NewMode != ResultMode::New);
    // Whoever asks a 31x for everything wants whatever is there.
    m_state.Messages = !DdeCommandActive && (InsHasReplay(ConnectedType) || !WvAllSourcesSelected(selection));
}

void Download::run()
{
    {
        // Three sources count as one item if they are combined, and as three if they are read one
        // by one.
        const int itemCount = m_combined ? 1 : static_cast<int>(selectedSources(m_state.Selection).size());
        // Ends with the enclosing block, before the hold is put back.
        const TransferSeries series(TransferKind::Waveform, itemCount);
        // A transfer that filled nothing ends the series without waiting for another. From the
        // second transfer on, messages are shown even if the first was to be silent.
        while (transfer() && !m_filled.empty() && MultTrWaitNext())
            m_state.Messages = true;
    }
    // This is the state found by the latest transfer, not the first, as `holdInstrument` asks anew
    // each time.
    if (m_wasOnHold)
        InsHoldRun(true);
    if (DdeCommandActive)
        DdeWaveArrived = !m_filled.empty();
}

/// False when the series is to end. After an error the instrument stays on hold.
bool Download::transfer()
{
    m_filled.clear();
    const ProgressScope progress(WvTransferSize(m_state.Selection));
    if (!holdInstrument() || !(m_combined ? readTogether() : readSeparately()))
        return false;

    // The series was stopped while sources were read singly, so some may be missing. Such a
    // transfer is not recorded.
    const bool cutShort = !m_combined && !MultTrIsRunning();
    if (!cutShort && MultTrIsRecToFile() && !m_filled.empty() && m_record && !m_record(m_filled))
        return false;
    // The hold is released before `cutShort` is looked at, so that a stopped series leaves the
    // instrument running if it ran before.
    return (m_wasOnHold || setHold(false)) && !cutShort;
}

bool Download::holdInstrument()
{
    const std::optional<bool> onHold = InsIsHold();
    m_wasOnHold = onHold.value_or(false);
    if (!onHold)
        InsReportError();
    return onHold && (*onHold || setHold(true));
}

bool Download::readTogether()
{
    // Combined sources share one window, and entry 0 keeps it whichever sources they are.
    return read(selectedSources(m_state.Selection), m_targets[0]);
}

bool Download::readSeparately()
{
    for (const int source : selectedSources(m_state.Selection)) {
        if (!read({source}, m_targets[source]))
            return false;
        if (!MultTrIsRunning())
            break;
    }
    return true;
}

bool Download::read(const std::vector<int>& sources, int& target)
{
    const std::optional<int> window = WvTransferOne(sources, target, m_state);
    // Empty means failure and ends the series, 0 means that no window was filled, and the reading
    // goes on. An empty optional compares as less than any number, so this one test excludes both.
    if (window > 0) {
        target = *window;
        for (const int source : sources) {
            // Looked up after the transfer, which works on the same `m_state`: a source deselected
            // by then does not count as filled.
            if (m_state.Selection[source].Selected)
                m_filled.push_back({source, target});
        }
    }
    return window.has_value();
}

}  // namespace

std::optional<ReplayRequest> WvReplayRequest(const ItemSelection& selection)
{
    // The first item that asks for a replay sets the range for all. Of the waveforms, only the
    // first two inputs are taken over.
    const auto* item = std::ranges::find_if(selection, &SelectionItem::wantsReplay);
    if (item == selection.end())
        return std::nullopt;
    return ReplayRequest{
        .Wave = {selection[0].Selected, selection[1].Selected}, .From = item->From, .To = item->To, .Mode = item->Kind};
}

void WvReadSources(bool series, const ItemSelection& selection, const WaveRecording& record)
{
    if (!LibCheck(Library::Wav))
        return;
    AcqModeCache = AcquisitionMode::None;
    if (!InsCheckHold())
        return;
    // Must come before the `Download` is made, because its constructor already reads
    // `MultTrSettings`.
    MultTrSelect(TransferKind::Waveform, series);
    Download(selection, record).run();
}

WaveformReply WvQuerySource(int source, ElemBlock& block)
{
    return InsReadWaveform(source, block);
}

int WvTransferSize(const ItemSelection& selection)
{
    int bytes = 0;
    for (const int source : selectedSources(selection)) {
        const SelectionItem& item = selection[source];
        const int frames = item.wantsReplay() ? SeqFrameCount(item.Kind, item.From, item.To) : 1;
        // Three sources, one of them with five replay frames, add up to seven waveforms.
        bytes += frames * InsWaveSize(source, WavePart::Both, item.Kind != RangeMode::Current);
    }
    return bytes;
}

bool WvAllSourcesSelected(const ItemSelection& selection)
{
    for (int source = 0; source < std::ssize(selection); ++source) {
        // Sources that fail the check are not missed, so the answer is also true if none passes.
        if (WavRegSourceCheck(source) && !selection[source].Selected)
            return false;
    }
    return true;
}

void WvSourcesInit()
{
    WaveSelection = DefaultItemSelection;
}
