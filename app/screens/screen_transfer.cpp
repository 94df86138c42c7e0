/*
 * Reads selected screen memories from the connected instrument and turns each into a window.
 * ScRdMemories repeats ReadPass, which walks the selection; for each memory ScRdOne fetches the
 * data, gets a window and has ShowScreen decode and show it. One ScreenSeries is shared by all
 * passes, so dropped memories and the window used last carry over. An empty optional or a false on
 * the way up ends the series.
 */
#include "app/screens/screen_transfer.h"

#include "app/link/connection.h"
#include "app/link/control.h"
#include "app/link/operations/series.h"
#include "app/link/protocol.h"
#include "app/screens/screen_window.h"
#include "app/services/language.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/windows/closing.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "kw47/img.h"
#include "platform/numbers.h"
#include "texts/common.h"
#include "texts/screens.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {

/// What a series carries from screen to screen and from pass to pass.
struct ScreenSeries {
    ItemSelection Selection;  ///< empty memories drop out of it
    bool Reuse = false;
    int Preferred = 0;
    bool ReportEmpty = true;
};

int CountSelected(std::span<const SelectionItem> items)
{
    return static_cast<int>(std::ranges::count_if(items, &SelectionItem::Selected));
}

int ScRdTimeEstimate(const ItemSelection& selection)
{
    // The selection is cut to the memories that the model has, so ScreenCount must not exceed its
    // length. Three selected memories give three times the estimate for one screen, which becomes
    // the range of the progress display.
    return CountSelected(std::span(selection).first(ModelCaps.ScreenCount)) * InsScreenSizeEstimate();
}

ResultCode ScRdQuery(int memory, ScreenFormat format, ByteArray& data)
{
    // The printer stream takes no memory number, so it can't address a stored screen. Empty data
    // is the sign of failure, and the reason is then fetched from the link.
    data = format == ScreenFormat::Printer ? InsQueryScreen() : InsPrintScreen(memory, format);
    return data.empty() ? ComGetError() : ResultCode::Ok;
}

/// Makes the data the only frame of an empty window, and shows it. On failure the window is gone and the user knows.
bool ShowScreen(int window, int memory, ScreenFormat format, ByteView data)
{
    ScreenWindowRecord& record = ScRecord(window);
    // The flag comes from the defaults or from the reused window, and lasts only if the connected
    // model is one that InsIs55x accepts.
    record.Ratio43 = record.Ratio43 && InsIs55x(ConnectedType);
    ScSetImgKind(ScreenImageKind::Instrument, window);

    constexpr int Slot = ScFrameSlot(0);
    if (!InsScreenToImage(window, Slot, format, data)) {
        // The transfer itself succeeded, so the link holds no error for this case; it has to be
        // set before InsReportError is called.
        ComSetError(ResultCode::BadReply);
        WinClose(window);
        InsReportError();
        return false;
    }
    record.MemoryNo = memory;
    record.FrameCount = 1;
    // With a single frame the first slot is also the last, so the current frame gets the relative
    // position 0.
    record.CurFrame = record.FirstFrame = Slot;

    return WinShowNew(window);
}

/// The window that shows the screen, or 0 for an empty memory. Nothing after a failure, which has been reported.
std::optional<int> ScRdOne(int memory, const ScreenSeries& series)
{
    if (!InsIsConnected())
        return std::nullopt;

    const BusyStatus busy(Text::BusyReading, ScMemText(memory));
    // ScRdFromInstr may change the format to the one it really read, and ShowScreen must decode
    // with that changed value.
    ScreenFormat format = InsScreenFormat();
    ByteArray data;
    const ResultCode result = ScRdFromInstr(memory, format, data);
    ProgrUpdate();
    if (result == ResultCode::Refused) {
        if (series.ReportEmpty)
            MsgShowId1(Text::MsgScreenMemoryEmpty, ScMemText(memory));
        // An empty memory is no failure: 0 lets the series go on, where an empty optional would
        // end it.
        return 0;
    }
    if (result != ResultCode::Ok) {
        InsReportError();
        return std::nullopt;
    }

    const int windowsBefore = WinCount();
    // The window is taken only now that the data has arrived, so a failed read leaves the existing
    // windows alone.
    const int window = ScWinGet(memory, WinDefaultPlacement(WindowKind::Screen), series.Reuse, series.Preferred);
    if (window == 0 || !ShowScreen(window, memory, format, data))
        return std::nullopt;
    // Overwriting a window leaves the count as it was, and then the user's arrangement is kept.
    if (WinCount() != windowsBefore)
        WinAutoTile();
    return window;
}

/// Reads each selected memory once, and has `record` save each screen in Record mode. False when the series is to end.
bool ReadPass(ScreenSeries& series, const ScreenRecording& record)
{
    const ProgressScope progress(ScRdTimeEstimate(series.Selection));
    bool gotScreen = false;
    for (int memory = 0; memory < MaxMemories; ++memory) {
        if (!series.Selection[memory].Selected)
            continue;
        const std::optional<int> window = ScRdOne(memory, series);
        if (!window)
            return false;

        if (*window == 0) {
            // The memory stays out of all later passes too, which also lowers their time estimate.
            series.Selection[memory].Selected = false;
        } else {
            // The next screen, in this pass or a later one, asks ScWinGet for this window first.
            series.Preferred = *window;
            gotScreen = true;
            if (MultTrIsRecToFile() && record && !record(*window))
                return false;
        }
        // Asked after empty memories as well, so that a stop takes effect between any two reads.
        if (!MultTrIsRunning())
            return false;
    }
    // A pass that showed nothing ends the series; otherwise a selection with only empty memories
    // would go on waiting for further passes.
    return gotScreen;
}

void setMonochrome(ScreenWindowRecord& record, ScreenFrame& frame, ImageDepth depth)
{
    frame.Width = MonochromeScreenWidth;
    frame.Height = ScreenImageHeight;
    frame.Depth = depth;
    // A count of 0 makes ScColorDialog offer single colours instead of palettes.
    record.PaletteCount = 0;
    record.PalNr = 0;
}

void setColored(ScreenWindowRecord& record, ScreenFrame& frame, ScreenFormat format)
{
    frame.Width = ColorScreenWidth;
    frame.Height = ScreenImageHeight;
    frame.Depth = ImageDepth::Palette;
    record.ColTx = Black;

    // Some models have only one palette that is of use: the black and white one, or the coloured one.
    const bool monochrome = InsIs55xB(ConnectedType);
    const bool fixedPalette = monochrome || (format == ScreenFormat::RunLength && InsIs540(ConnectedType));
    record.PaletteCount = fixedPalette ? 2 : 1;
    if (fixedPalette)
        record.PalNr = monochrome ? 1 : 0;
}

bool convert(ScreenWindowRecord& record, ScreenFrame& frame, ScreenFormat format, ByteView data)
{
    switch (format) {
    case ScreenFormat::Printer: {
        ScopedBlock bands;
        // A stream with any other number of bands is refused before the frame is changed.
        if (ImgEpsonExtract(data, bands.handle()) != EpsonBandCount)
            return false;
        setMonochrome(record, frame, ImageDepth::TwoLevel);
        return ImgEpsBwToKw(bands.handle(), frame.ImageBlock);
    }
    case ScreenFormat::Compressed: {
        // Two planes give three levels and one plane gives two; 0 planes means that the data could
        // not be unpacked.
        const int planes = ImgCompToKw(data, frame.ImageBlock);
        setMonochrome(record, frame, planes == 2 ? ImageDepth::ThreeLevel : ImageDepth::TwoLevel);
        return planes != 0;
    }
    case ScreenFormat::Png:
        setColored(record, frame, format);
        return ImgPngToKw(data, frame.ImageBlock, record.PaletteBlock1, record.PaletteBlock2, frame.Date) > 0;
    case ScreenFormat::RunLength:
        setColored(record, frame, format);
        return ImgRleToKw(data, frame.ImageBlock, record.PaletteBlock1, record.PaletteBlock2, frame.Date);
    }
    return false;
}

}  // namespace

void ScCmdReadActual()
{
    const CommandScope command;
    ScRdActual(false, {});  // it reads once, so there is no series to record
}

void ScRdActual(bool useSettings, const ScreenRecording& record)
{
    // The braces select item 0 alone, which stands for the actual screen; the other items stay at
    // their defaults.
    ScRdMemories(useSettings, {{{.Selected = true}}}, record);
}

std::optional<ReplayRequest> ScReplayRequest(const ItemSelection& selection)
{
    if (std::ranges::none_of(selection, &SelectionItem::wantsReplay))
        return std::nullopt;
    const SelectionItem& range = selection.front();
    return ReplayRequest{.Screen = true, .From = range.From, .To = range.To, .Mode = range.Kind};
}

void ScRdMemories(bool useSettings, const ItemSelection& selection, const ScreenRecording& record)
{
    if (!LibCheck(Library::Img) || !InsCheckHold())
        return;

    MultTrSelect(TransferKind::Screen, useSettings);
    // Counted once from the caller's selection. The series works on its own copy, from which the
    // passes remove empty memories.
    const int count = CountSelected(selection);
    // Whoever asks for all memories expects some to be empty.
    ScreenSeries series{.Selection = selection,
                        .Reuse = DdeCommandActive || MultTrSettings.NewMode != ResultMode::New,
                        .Preferred = WinActiveGet(),
                        .ReportEmpty = count != ModelCaps.ScreenCount || count == 1};

    const TransferSeries running(TransferKind::Screen, count);
    // At least one pass runs, and MultTrWaitNext is asked only after a pass that showed a screen.
    // Memories found empty in the first pass are already deselected, so one that is empty later
    // did hold a screen before, and that is worth a message.
    while (ReadPass(series, record) && MultTrWaitNext())
        series.ReportEmpty = true;
}

ResultCode ScRdFromInstr(int memory, ScreenFormat& format, ByteArray& data)
{
    const ResultCode result = ScRdQuery(memory, format, data);
    // The fallback is limited to memory 0 because the printer stream can't name a memory. Any
    // other refusal goes back to the caller, who takes it for an empty memory.
    if (format != ScreenFormat::Compressed || memory != 0 || result != ResultCode::Refused)
        return result;
    format = ScreenFormat::Printer;
    return ScRdQuery(memory, format, data);
}

std::string ScMemText(int memory, int frame, bool withFrame)
{
    // A model with a single screen gets the plain name whatever the memory number; otherwise 0 is
    // the actual screen and numbers from 1 are memories.
    std::string name = ModelCaps.ScreenCount == 1 ? LangStr(Text::OnlyScreenName)
                       : memory > 0               ? LangStr1Arg(Text::ScreenMemoryName, std::to_string(memory))
                                                  : LangStr(Text::ActualScreenName);
    if (withFrame)
        name += StrReplace(LangStr(Text::ScreenFrameSuffix), "%1", platform::formatPadded(frame, 2));
    return name;
}

void ScSelInit()
{
    ScreenSelection = DefaultItemSelection;
}

bool InsScreenToImage(int window, int slot, ScreenFormat format, ByteView data)
{
    ScreenWindowRecord& record = ScRecord(window);
    ScreenFrame& frame = record.Frames.at(slot);
    // Set before the conversion, because the PNG and run-length converters are handed this date.
    frame.Date = record.Date;
    const bool converted = convert(record, frame, format, data);
    // Only a compressed screen with two planes uses the middle colour. ScInitWinData puts the
    // default back when the window is reused.
    if (frame.Depth != ImageDepth::ThreeLevel)
        record.ColMg = NoColor;
    return converted;
}
