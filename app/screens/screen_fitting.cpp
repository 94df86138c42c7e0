#include "app/screens/screen_fitting.h"

#include "app/link/models.h"
#include "app/screens/screen_drawing.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/services/forms.h"
#include "app/services/status.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "platform/numbers.h"

#include <QMdiArea>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

/// Of a maximised window's height, the description gets at most this.
constexpr double LargestDescriptionShare = 0.2;
/// The pixels that a line of the description needs besides its text.
constexpr int LineMargins = 2;
/// The longer side of a plot at its default size.
constexpr int DefaultPlotSide = 320;

int ToSide(double pixels)
{
    return std::max<int>(platform::roundToInt<std::int16_t>(pixels), 1);
}

/// The largest size of that ratio, width over height, which fits into `room`.
QSize LargestWithin(QSize room, double ratio)
{
    if (room.width() / ratio > room.height())
        return {ToSide(room.height() * ratio), ToSide(room.height())};
    return {ToSide(room.width()), ToSide(room.width() / ratio)};
}

/// Chooses the description's font for an inner area of that height, and returns the width that the picture then has.
int ScFitDescrToHeight(MfSc& form, int height)
{
    const int window = form.number();
    const auto pictureWidth = [&] { return ToSide((height - DescrHeightPx(window)) * double{ScPicAspect(window)}); };
    const auto lineFits = [&] { return DescrLineWidthPx(window) <= pictureWidth() - LineMargins; };

    if (WinDescrVisible(window)) {
        const bool grows = DescrHeightPx(window) + form.PbGraph->height() < height;
        while (grows && lineFits() && FrmFontUp(form.Font)) {
        }
        while (!lineFits() && FrmFontDown(form.Font)) {
        }
    }
    return pictureWidth();
}

// Both fit the description's font, and return the size of the inner area.

QSize SizeForWidth(MfSc& form, int width)
{
    const int window = form.number();
    DescrFitFont(window, width);
    return {width, ToSide(width / double{ScPicAspect(window)} + DescrHeightPx(window))};
}

QSize SizeForHeight(MfSc& form, int height)
{
    return {ScFitDescrToHeight(form, height), height};
}

QSize FittedSize(MfSc& form)
{
    const QSize room(ToSide(form.clientWidth()), ToSide(form.clientHeight()));
    switch (ArrangeMode) {
    case Arrangement::Cascade:
        return SizeForWidth(form, form.PbDefGraph.width());
    case Arrangement::TileVertical: {
        const QSize size = SizeForWidth(form, room.width());
        return size.height() <= room.height() ? size : SizeForHeight(form, room.height());
    }
    case Arrangement::TileHorizontal: {
        const QSize size = SizeForHeight(form, room.height());
        return size.width() <= room.width() ? size : SizeForWidth(form, room.width());
    }
    default: {
        // The side that the user has moved further leads.
        const int widthChange = std::abs(room.width() - form.PbGraph->width());
        const int heightChange = std::abs(room.height() - DescrHeightPx(form.number()) - form.PbGraph->height());
        return widthChange > heightChange ? SizeForWidth(form, room.width()) : SizeForHeight(form, room.height());
    }
    }
}

/// A window is never narrower than the buttons of its title bar. A narrower picture grows to that width in its own
/// shape, unless it would then be taller than both its present size and the main frame; a sliver is stretched instead.
bool GrowsToLeastWidth(const MfSc& form, int height, int grownHeight)
{
    const int room = form.mdiArea() ? form.mdiArea()->viewport()->height() : 0;
    return grownHeight <= std::max(height, room);
}

void FitDescriptionToMaximized(MfSc& form)
{
    const int window = form.number();
    if (!WinDescrVisible(window))
        return;
    MouseSetPointer(Qt::WaitCursor);
    DescrFitFont(window, form.clientWidth());
    while (DescrHeightPx(window) > LargestDescriptionShare * form.clientHeight() && FrmFontDown(form.Font)) {
    }
    MouseUpdate();
}

}  // namespace

void ScFitWindow(int window)
{
    MfSc& form = ScSelectForm(window);
    const RedrawingScope redrawing(window);
    if (form.isMaximized()) {
        FitDescriptionToMaximized(form);
    } else {
        QSize size = FittedSize(form);
        if (size.width() < form.leastClientWidth()) {
            const QSize grown = SizeForWidth(form, form.leastClientWidth());
            if (GrowsToLeastWidth(form, size.height(), grown.height()))
                size = grown;
        }
        form.setClientSize(size.width(), size.height());
    }
    ScPlaceGraph(window);
    WinDraw(window, true);
}

void ScFitWidth(int window)
{
    const int width = ScDispWidth(window);
    if (std::exchange(WindowTable[window].DefGraphWidth, width) == width)
        return;

    MfSc& form = ScSelectForm(window);
    form.PbDefGraph.resize(width, form.PbDefGraph.height());
    const int height = form.PbGraph->height();
    {
        const RedrawingScope redrawing(window);
        WinSetGraphSize(window, ToSide(static_cast<double>(width) * height / ScreenDisplayHeight), height);
    }
    ScPlaceGraph(window);
}

void HglFitWindow(int window)
{
    const ScreenWindowRecord& record = ScRecord(window);
    const double ratio = record.PlotWidth > 0 && record.PlotHeight > 0 ? record.PlotWidth / record.PlotHeight : 1;
    MfSc& form = ScSelectForm(window);

    QSize size = LargestWithin({DefaultPlotSide, DefaultPlotSide}, ratio);
    form.PbDefGraph.resize(size.width(), size.height());
    WindowTable[window].DefGraphWidth = size.width();
    WindowTable[window].DefGraphHeight = size.height();

    // A window that a document has placed keeps its room.
    const QSize room(form.clientWidth(), form.clientHeight());
    if (room != QSize(ScDispWidth(window), ScreenDisplayHeight))
        size = LargestWithin(room, ratio);
    if (const QSize grown(form.leastClientWidth(), ToSide(form.leastClientWidth() / ratio));
        size.width() < grown.width() && GrowsToLeastWidth(form, size.height(), grown.height()))
        size = grown;

    const RedrawingScope redrawing(window);
    DescrFitFont(window, size.width());
    form.setClientSize(size.width(), size.height() + DescrHeightPx(window));
    ScPlaceGraph(window);
}

void ScPlaceGraph(int window)
{
    const MfSc& form = ScSelectForm(window);
    form.PbGraph->setGeometry(0, 0, ToSide(form.clientWidth()), ToSide(form.clientHeight() - DescrHeightPx(window)));
    DescrLayout(window);
}
