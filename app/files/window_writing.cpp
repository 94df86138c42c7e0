/*
 * Writes windows into an open container as one stream: a section for each window, then an end
 * mark. `KwsSave` hands each window to `SaveWindow`, which picks a writer by the window's kind.
 * That writer first calls `BeginSection` for the records common to all kinds and then adds its own
 * data. The steps are chained with `&&`, so their order is the order in the stream, and the first
 * failure ends the writing. `KwsCountSel` adds up the progress units in advance, on the same scale
 * that saving uses.
 */
#include "app/files/streams.h"
#include "app/files/window_links.h"
#include "app/files/window_stream.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/progress.h"
#include "app/windows/captions.h"
#include "app/windows/description/description.h"
#include "app/windows/placement.h"
#include "texts/common.h"

#include <algorithm>

namespace {

using namespace std::string_view_literals;

constexpr int ProducerCode = 337;

bool Ok(KwsStatus status)
{
    return status == KwsStatus::Success;
}

/// What the records that every section begins with take from the window's kind.
struct SectionHead {
    KwsSection Kind;
    KwsColors Colors;
    int Memory;
    double Date;
    // Counted from the window's own first frame: `CurFrame` 7 with `FirstFrame` 5 gives 2. A setup
    // leaves it at 0.
    int ShownFrame = 0;
};

bool KwsSaveWinRec(KwFile& file, int window, const SectionHead& head)
{
    const WindowRecord& record = WindowTable[window];
    return Ok(KwsSvCaption(file, record.Caption)) && Ok(KwsSvColors(file, head.Colors)) &&
           Ok(KwsSvWinPos(file, WinPlacementGet(window))) && Ok(KwsSvDescrOn(file, record.DescrVisible)) &&
           Ok(KwsSvDbOn(file, record.ViewDb)) && Ok(KwsSvWindowState(file, static_cast<int>(WinStateGet(window)))) &&
           Ok(KwsSvRgIdAct(file, head.ShownFrame)) && Ok(KwsSvRpLink(file, KwfLinkId(window)));
}

bool KwsSaveInfo(KwFile& file, int window, const SectionHead& head)
{
    return Ok(KwsSvProducer(file, ProducerCode)) && Ok(KwsSvInstrument(file, WindowTable[window].Model)) &&
           Ok(KwsSvSource(file, head.Memory)) && Ok(KwsSvDateTime(file, head.Date));
}

bool BeginSection(KwFile& file, int window, const SectionHead& head)
{
    // Comes before `DescrToText`, which supplies the text for the last of the common records.
    DescrStore(window);
    return Ok(KwsSectCreate(file, head.Kind)) && KwsSaveWinRec(file, window, head) && KwsSaveInfo(file, window, head) &&
           Ok(KwsSvDescription(file, DescrToText(window)));
}

bool KwsSavePlot(KwFile& file, int window)
{
    const ScreenWindowRecord& screen = ScRecord(window);
    KwsColors colors{screen.ColBg, screen.ColTx};
    // The pens fill the end of the array, counted backwards. It must have at least two more
    // entries than there are pens, or they would overwrite the background and text colours.
    std::ranges::copy(screen.ColPn, colors.end() - PlotPenCount);
    return BeginSection(
               file, window,
               {KwsSection::Screen, colors, screen.MemoryNo, screen.Date, screen.CurFrame - screen.FirstFrame}) &&
           Ok(KwsSvHgl(file, screen.FileData, screen.FileDataLen));
}

bool BeginRasterSection(KwFile& file, int window, KwsSection kind)
{
    const ScreenWindowRecord& screen = ScRecord(window);
    const KwsColors colors{screen.ColBg, screen.ColTx, screen.ColMg, screen.ColFg};
    return BeginSection(file, window,
                        {kind, colors, screen.MemoryNo, screen.Date, screen.CurFrame - screen.FirstFrame}) &&
           Ok(KwsSvPalettes(file, screen));
}

bool KwsSaveScreen(KwFile& file, int window)
{
    const ScreenWindowRecord& screen = ScRecord(window);
    // `Frames` is indexed from `FirstFrame`: with 2 and a count of 3, frames 2, 3 and 4 are
    // written. `subspan` does not check its range, so both numbers must fit the array.
    return BeginRasterSection(file, window, KwsSection::Screen) &&
           std::ranges::all_of(std::span(screen.Frames).subspan(screen.FirstFrame, screen.FrameCount),
                               [&](const ScreenFrame& frame) { return Ok(KwsSvKw(file, frame)); });
}

bool KwsSavePicture(KwFile& file, int window)
{
    const platform::DeviceContext& picture = ScSelectForm(window).PbDefGraph;
    // The progress counter goes to the PCX writer, since a picture's units are its scan lines.
    return BeginRasterSection(file, window, KwsSection::Picture) &&
           Ok(KwsSavehDcToPcx(file, picture, picture.width(), picture.height(), 1, ProgrDoneCounter()));
}

bool KwsSaveSetup(KwFile& file, int window)
{
    const SetupWindowRecord& setup = SuRecord(window);
    // An empty text is written as a single zero byte. The `sv` suffix matters: it gives a length
    // of 1, where a plain literal converted to a view would stop at the zero and have length 0.
    const std::string_view userText = setup.UserText.empty() ? "\0"sv : setup.UserText;
    return BeginSection(file, window, {KwsSection::Setup, {setup.ColBg, setup.ColText}, setup.MemoryNo, setup.Date}) &&
           Ok(KwsSvSetup(file, setup.SetupBytes, userText));
}

int ProgressOf(int window)
{
    if (WinKind(window) == WindowKind::Setup)
        return KwsSetupProgress;
    return ScIsPicture(window) ? ScSelectForm(window).PbDefGraph.height() : KwsScreenProgress;
}

bool SaveWindow(KwFile& file, int window)
{
    WinStatusText(window, Text::BusySavingWindow);
    // Leaves before `ProgrAdd`, because the picture's units are counted while it is written and
    // would otherwise be added twice.
    if (ScIsPicture(window))
        return KwsSavePicture(file, window);
    ProgrAdd(ProgressOf(window));
    if (WinKind(window) == WindowKind::Setup)
        return KwsSaveSetup(file, window);
    return ScGetImgKind(window) == ScreenImageKind::Plot ? KwsSavePlot(file, window) : KwsSaveScreen(file, window);
}

}  // namespace

bool KwsSave(KwFile& file, std::span<const int> windows)
{
    // Declared before the stream is created, so that the stream is closed on every way out, and
    // only after the end mark has been written.
    const StreamCloser closer([&] { KwsFileClose(file, {}); });
    return Ok(KwsFileCreate(file, {})) &&
           std::ranges::all_of(windows, [&](int window) { return SaveWindow(file, window); }) && Ok(KwsEofCreate(file));
}

int KwsCountSel(std::span<const int> windows)
{
    // A setup, a screen and a picture 480 lines high make 10 + 100 + 480 = 590 units.
    int units = 0;
    for (const int window : windows)
        units += ProgressOf(window);
    return units;
}
