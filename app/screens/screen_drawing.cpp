/*
 * Draws screen windows by the kind of their image. ScDraw sends plots through HglToMeta, which
 * turns them into a metafile to be played, and everything else to DrawRaster. Both fill two
 * pictures: PbDefGraph at the default size and PbGraph as shown. ScPanelOpen is shared state that
 * changes the border and the insets. PicDetectColors goes the other way and fills the record's
 * colours from a loaded picture.
 */
#include "app/screens/screen_drawing.h"

#include "app/link/models.h"
#include "app/screens/screen_fitting.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/services/drawing.h"
#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/window_table.h"
#include "kw47/img.h"
#include "platform/metafile.h"
#include "platform/safe_file.h"
#include "texts/windows.h"

#include <QGuiApplication>
#include <QScreen>

#include <system_error>

namespace {

// The margin around a screen is a blank band and then a border line. In a front panel only the line is left.
constexpr int BlankBand = 6;
constexpr int BorderLine = 2;
constexpr int Margin = BlankBand + BorderLine;

// Draws one frame per pixel of thickness, going inwards. In a box 100 wide, inset 6 and thickness
// 2 give frames from 6 to 93 and from 7 to 92.
void DrawBand(platform::DeviceContext& box, int inset, int thickness, Color color)
{
    const platform::DeviceContext::SavedState saved(box);
    box.setForeColor(color);
    for (int ring = inset; ring < inset + thickness; ++ring)
        box.frameRect({ring, ring, box.width() - 1 - ring, box.height() - 1 - ring});
}

// For a 55x model the blank band is simply the cleared background, while a wide screen gets it
// painted white. A model of neither group gets no border.
void DrawBorder(platform::DeviceContext& box, InstrumentType model, Color foreground)
{
    if (InsIs55x(model)) {
        DrawBand(box, BlankBand, BorderLine, foreground);
    } else if (InsIsWideScreen(model) && RemotePanelOpen()) {
        DrawBand(box, 0, BorderLine, Black);
    } else if (InsIsWideScreen(model)) {
        DrawBand(box, 0, BlankBand, White);
        DrawBand(box, BlankBand, BorderLine, Black);
    }
}

PlotSettings CurrentPlotSettings()
{
    // The primary screen decides, even if the window is on another one.
    constexpr int NarrowestLargeDesktop = 1024;
    const bool largeDesktop = QGuiApplication::primaryScreen()->size().width() >= NarrowestLargeDesktop;
    return {.ExtraHeight = largeDesktop ? 50 : 30, .WholeLabels = true, .Margin = 5};
}

bool ScDrawHgl(int window)
{
    ScreenWindowRecord& record = ScRecord(window);
    // Must be read before HglToMeta, which can fill in the size. Fitting only at the first
    // rendering lets later redraws keep the window's size.
    const bool firstRendering = record.PlotWidth == 0 && record.PlotHeight == 0;
    const std::optional<ByteArray> metafile = HglToMeta(record);
    if (!metafile)
        return false;

    // Pens are numbered from 1 and colours from 0, so text pen 3 takes ColPn[2].
    record.ColTx = record.ColPn[record.TextPen - 1];
    if (firstRendering)
        HglFitWindow(window);
    DescrRefresh(window);
    WinRefreshCaption(window);

    MfSc& form = ScSelectForm(window);
    return platform::playMetafile(*metafile, form.PbDefGraph) && platform::playMetafile(*metafile, form.PbGraph->dc());
}

bool DrawRaster(int window)
{
    const ScreenImageKind kind = ScGetImgKind(window);
    MfSc& form = ScSelectForm(window);
    DescrRefresh(window);
    if (kind != ScreenImageKind::Picture) {
        // Not ready while the width changes: the resize must not draw the window again from inside this drawing.
        WinSetReady(false, window);
        ScFitWidth(window);
        WinSetReady(true, window);
    }

    // An instrument screen is drawn from its data twice, once for each size. A picture exists only
    // in PbDefGraph and is copied from there.
    if (kind == ScreenImageKind::Instrument) {
        ScDrawToDC(form.PbDefGraph, window);
        ScDrawToDC(form.PbGraph->dc(), window);
    } else {
        PbCopyImage(form.PbDefGraph, form.PbGraph->dc(), true);
    }
    WinRefreshCaption(window);
    return true;
}

}  // namespace

bool ScPanelOpen = false;

bool RemotePanelOpen()
{
    return ScPanelOpen;
}

int ScDispWidth(int window)
{
    if (!WinNoValid(window))
        return InsScreenHeight(ConnectedType, true);
    return InsScreenHeight(WinModel(window), ScGetRatio43(window));
}

bool ScDraw(int window, bool full)
{
    const bool isPlot = ScGetImgKind(window) == ScreenImageKind::Plot;
    // This also turns away the nested call that a resize in DrawRaster can cause, since the window
    // is marked as not ready meanwhile.
    if (!WinReady(window) || (isPlot && !full))
        return false;

    const BusyStatus busy(Text::BusyDrawing, WinStatusName(window));
    // An exception ends here and closes the window, so callers see only false.
    try {
        return isPlot ? ScDrawHgl(window) : DrawRaster(window);
    } catch (const std::exception& failure) {
        WinFailClose(window, isPlot ? "ScDrawHgl" : "ScDraw", failure);
        return false;
    }
}

void ScDrawToDC(platform::DeviceContext& box, int window)
{
    ScDrawToDC(box, ScRecord(window));
}

void ScDrawToDC(platform::DeviceContext& box, const ScreenWindowRecord& record)
{
    box.setBackColor(record.ColBg);
    box.clear();
    // The model is looked up by the window number in the record, so a recoloured copy must keep
    // that number.
    DrawBorder(box, WinModel(record.WindowNo), record.ColFg);

    // In a front panel the picture covers the inner half of the line at the right and at the bottom.
    const int inset = RemotePanelOpen() ? BorderLine : Margin;
    // In a box 256 wide the picture normally starts at 8 and is 240 wide. With a front panel it
    // starts at 2 and is 253 wide, so it ends at pixel 254, the inner one of the two line pixels.
    const int margins = RemotePanelOpen() ? 2 * BorderLine - 1 : 2 * Margin;
    ImgKwToDC(box, inset, inset, box.width() - margins, box.height() - margins, record, record.CurFrame);
}

std::optional<ByteArray> HglToMeta(ScreenWindowRecord& record)
{
    if (ImgHPGLtoMeta(record, CurrentPlotSettings(), 0) != PlotResult::Ok)
        return std::nullopt;
    // The library leaves its result in a file, which is read into memory and then removed whether
    // or not the reading worked.
    std::optional<ByteArray> metafile = platform::readFile(record.MetafilePath);
    std::error_code ignored;
    std::filesystem::remove(record.MetafilePath, ignored);
    return metafile;
}

void ScRenderToPb(int window, platform::DeviceContext& box, bool fullSize)
{
    // The full size is a copy of the picture as last drawn, so nothing is drawn anew.
    if (fullSize)
        box.setImage(ScSelectForm(window).PbDefGraph.image());
    else
        WinRenderShown(window, box);
}

void PicDetectColors(int window)
{
    const platform::DeviceContext& picture = ScSelectForm(window).PbDefGraph;
    PictureColors colors;
    // Entries that the library does not fill stay NoColor, such as the third one for a picture of
    // two colours.
    colors.fill(NoColor);
    const int count = ImgGetColors(picture, picture.width(), picture.height(), colors);

    ScreenWindowRecord& record = ScRecord(window);
    // A picture of one colour, or of more than three, cannot be recoloured. The second colour
    // serves both as foreground and as text.
    record.Recolourable = count == 2 || count == 3;
    record.ColBg = colors[0];
    record.ColFg = record.ColTx = colors[1];
    record.ColMg = colors[2];
    DescrApplyColors(window);
}
