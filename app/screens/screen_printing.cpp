/*
 * Renders a screen window into a box on a printed page or in its preview. Picture files are
 * stretched straight from the form's full-size picture, while screens and plots are first drawn
 * afresh into an offscreen picture. ScPrint and ScPreview share these two paths and differ in the
 * layout function and in the width at which a screen is drawn.
 */
#include "app/screens/screen_printing.h"

#include "app/link/models.h"
#include "app/printing/print_picture.h"
#include "app/screens/screen_drawing.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/services/drawing.h"
#include "platform/metafile.h"

namespace {

constexpr Color PrintedMiddle = 0x808080;

using LayOutPicture = Rect (*)(platform::DeviceContext& box, int width, int height, int item);

/// Palettes are left to the printer.
void MakeBlackOnWhite(ScreenWindowRecord& record)
{
    record.ColBg = White;
    record.ColFg = record.ColTx = Black;
    record.ColPn.fill(Black);
    // NoColor marks a frame without a middle level, as InsScreenToImage leaves it, and has to
    // survive the change to grey.
    if (record.ColMg != NoColor)
        record.ColMg = PrintedMiddle;
}

/// A screen is drawn `screenWidth` wide and then stretched into `area`; a plot is drawn at that size.
void ScDrawForPrint(int window, platform::DeviceContext& box, const Rect& area, int screenWidth)
{
    // This has to be a copy, because MakeBlackOnWhite overwrites colours that the window goes on
    // showing.
    ScreenWindowRecord record = ScRecord(window);
    if (!PrtIsColor())
        MakeBlackOnWhite(record);

    platform::DeviceContext picture;
    if (record.ImageKind == ScreenImageKind::Plot) {
        picture.resize(area.width(), area.height());
        const std::optional<ByteArray> metafile = HglToMeta(record);
        if (!metafile || !platform::playMetafile(*metafile, picture))
            return;
    } else {
        picture.resize(screenWidth, ScSelectForm(window).PbDefGraph.height());
        ScDrawToDC(picture, record);
    }
    PbStretchDib(box, area, picture, picture.bounds());
}

void ScPrintPicFile(int window, int item, platform::DeviceContext& box, LayOutPicture layOut)
{
    const platform::DeviceContext& picture = ScSelectForm(window).PbDefGraph;
    const Rect area = layOut(box, picture.width(), PrtHeightFor(picture.width(), item), item);
    PbStretchDib(box, {area.Left, area.Top, area.Right - 1, area.Bottom - 1}, picture, picture.bounds());
}

}  // namespace

void ScPrint(int window, int item, platform::DeviceContext& box)
{
    if (ScIsPicture(window))
        return ScPrintPicFile(window, item, box, PrtPictRect);

    // A square screen keeps its own pixels also at 4:3: it is the page item that stretches it.
    const int width = InsIsWideScreen(WinModel(window)) ? WideDisplayWidth : NarrowDisplayWidth;
    // For a screen, the width is the unstretched one but the height is derived from ScDispWidth,
    // so the area gets the 4:3 shape although the pixels are drawn square.
    const Rect area = ScGetImgKind(window) == ScreenImageKind::Plot
                          ? PrtPictRect(box, PrtPictWidth(), PrtPictHeight(), item)
                          : PrtPictRect(box, width, PrtHeightFor(ScDispWidth(window), item), item);
    ScDrawForPrint(window, box, area, width);
}

void ScPreview(int window, int item, platform::DeviceContext& box)
{
    if (ScIsPicture(window))
        return ScPrintPicFile(window, item, box, PrvPictFrame);

    // This width follows the form's picture, which ScFitWidth resizes with the 4:3 flag, whereas
    // ScPrint takes the unstretched width.
    const int width = ScSelectForm(window).PbDefGraph.width();
    ScDrawForPrint(window, box, PrvPictFrame(box, width, PrtHeightFor(width, item), item), width);
}
