/*
 * Draws the paper with its items and lets the selected one be moved and resized. Items are kept in
 * inches and converted to widget pixels at the current scale for each drawing and hit test. An
 * edit exists only as `m_zone` and the pixel rectangle `m_band`: `drag` changes the band,
 * `selectedRect` converts it to inches, and `commitEdit` writes it into the item. `refresh` drops
 * whatever has not been committed. `OnChange` must be set before either `refresh` or `drag` is
 * called.
 */
#include "app/printing/preview_page.h"

#include "app/printing/box_editing.h"
#include "app/printing/page.h"
#include "app/printing/print_picture.h"
#include "app/services/guard.h"
#include "app/services/status.h"
#include "app/windows/dispatch.h"
#include "platform/numbers.h"
#include "texts/printing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor LightGrey{0xC0, 0xC0, 0xC0};
constexpr int HandleSize = 7;

/// Room around the paper, for the handles of an item at its edge.
constexpr int Surround = 4;
constexpr QSize LeastSize{240, 240};

// The picture is kept in the item, so that repainting and dragging need not draw the window again.
// It loses its colours when the print will have none.
void PrvRenderItem(int item)
{
    const BusyStatus busy(Text::BusyPreviewing);
    platform::DeviceContext box;
    WinPreview(PageItems[item].ItemWindow, item, box);
    PageItems[item].Picture = PrtIsColor() ? box.image() : box.image().convertToFormat(QImage::Format_Grayscale8);
}

int PrvInchToPx(float inches, float scale)
{
    return platform::roundToInt(inches * scale);
}

float PrvPxToInch(int pixels, float scale)
{
    return static_cast<float>(pixels) / scale;
}

void PrvDrawOutline(QPainter& painter, const QRect& box, const QPen& pen)
{
    painter.setPen(pen);
    // A thin pen draws its right and bottom lines just beyond the rectangle, so a box 10 pixels
    // wide is reduced by one to cover exactly 10.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

/// The empty paper with its margins.
void PrvClear(QPainter& painter, const QRect& paper, const QRect& area)
{
    painter.fillRect(paper, Qt::white);
    // The dashed line runs one pixel outside the print area, where items that fill the area do not
    // cover it.
    PrvDrawOutline(painter, area.adjusted(-1, -1, 1, 1), QPen(LightGrey, 0, Qt::DashLine));
}

void PrvDrawItem(QPainter& painter, const PageItem& item, const QRect& box)
{
    // The painter's own scaling skips pixels, and thin lines with them.
    const QSize pixels = box.size() * painter.device()->devicePixelRatio();
    painter.drawImage(box, item.Picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    PrvDrawOutline(painter, box, item.Border ? QColor(Qt::black) : LightGrey);
}

void PrvDrawSelection(QPainter& painter, const QRect& box)
{
    QRect handle(0, 0, HandleSize, HandleSize);
    for (const int x : {box.left(), box.center().x(), box.right()}) {
        for (const int y : {box.top(), box.center().y(), box.bottom()}) {
            handle.moveCenter({x, y});
            if (QPoint(x, y) != box.center())
                painter.fillRect(handle, LightGrey);
        }
    }
}

}  // namespace

PreviewPage::PreviewPage()
{
    setMinimumSize(LeastSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

void PreviewPage::refresh()
{
    // Dropping the edit here is what lets Esc undo a drag in progress.
    m_zone = {};
    m_band.reset();
    for (int item = 0; item < PageItemCount(); ++item) {
        if (PageItems[item].Picture.isNull())
            PrvRenderItem(item);
    }
    // Items may have changed under a mouse that has not moved, so no move event would correct the
    // pointer.
    setCursor(PrvZonePointer(zoneAt(mapFromGlobal(QCursor::pos()))));
    update();
    OnChange();
}

void PreviewPage::select(int item)
{
    PrtRaiseItem(item);
    refresh();
}

float PreviewPage::scale() const
{
    // The scale is in pixels per inch, and the tighter direction decides: 8 by 10 paper in a
    // widget of 408 by 408 gets min(400 / 8, 400 / 10) = 40. At least one pixel of room keeps the
    // scale above zero, as `selectedRect` divides by it.
    const auto room = [](int side) { return static_cast<float>(std::max(side - 2 * Surround, 1)); };
    return std::min(room(width()) / PrtPaperSize(true), room(height()) / PrtPaperSize(false));
}

QRect PreviewPage::paperBox() const
{
    const QSize paper = (QSizeF(PrtPaperSize(true), PrtPaperSize(false)) * scale()).toSize();
    return {QPoint(width() - paper.width(), height() - paper.height()) / 2, paper};
}

QRect PreviewPage::toBox(const PageRect& rect) const
{
    const auto pixels = [factor = scale()](float inches) { return PrvInchToPx(inches, factor); };
    // Counted from the margins, so that an item that has been dragged against them lies exactly there.
    const PaperMargins& paper = PrtMargins();
    const QPoint margins(pixels(paper.Left), pixels(paper.Top));
    const QPoint offset(pixels(rect.Left - paper.Left), pixels(rect.Top - paper.Top));
    // Even a tiny item keeps one pixel in each direction, so its box is never empty.
    return {paperBox().topLeft() + margins + offset, QSize(pixels(rect.Width), pixels(rect.Height)).expandedTo({1, 1})};
}

QRect PreviewPage::areaBox() const
{
    // Position and size are rounded separately and can together reach a pixel past the paper.
    return toBox(PrtPrintArea()) & paperBox();
}

QRect PreviewPage::itemBox(int item) const
{
    return toBox(PageItems[item].ItemRect) & areaBox();
}

PageRect PreviewPage::selectedRect() const
{
    // A band that matches the item's box returns the stored inches, so a click or a drag back to
    // the start adds no rounding error.
    if (!m_band || m_band == itemBox(CurrentItem))
        return PageItems[CurrentItem].ItemRect;
    const auto inches = [factor = scale()](int pixels) { return PrvPxToInch(pixels, factor); };
    // Reverses `toBox`: pixels are counted from the corner of the print area, and the margins are
    // added again in inches.
    const QRect box = m_band->translated(-areaBox().topLeft());
    const PaperMargins& paper = PrtMargins();
    return PrtFitRect(
        {paper.Left + inches(box.left()), paper.Top + inches(box.top()), inches(box.width()), inches(box.height())});
}

void PreviewPage::drag(Qt::Edges zone, QPoint distance)
{
    m_zone = zone;
    // The first step starts from the item's box and later ones from the band, so distances add up
    // while the item itself stays unchanged.
    m_band = PrvMoveBy(m_band.value_or(itemBox(CurrentItem)), zone, distance, areaBox(), PrtFixedAspect(CurrentItem));
    update();
    OnChange();
}

void PreviewPage::commitEdit()
{
    // The band has to be read before `refresh` discards it.
    if (m_band)
        PageItems[CurrentItem].ItemRect = selectedRect();
    refresh();
}

/// The selected item if it is hit, or else the topmost one.
std::optional<int> PreviewPage::itemAt(QPoint point) const
{
    // The selected item wins even where others cover it, so its handles can still be grabbed.
    if (!PageItems.empty() && PrvHitZone(itemBox(CurrentItem), point))
        return CurrentItem;
    std::optional<int> found;
    // The order runs from bottom to top, so the last hit is the topmost item.
    for (const int item : PrtDrawingOrder()) {
        if (PrvHitZone(itemBox(item), point))
            found = item;
    }
    return found;
}

Qt::Edges PreviewPage::zoneAt(QPoint point) const
{
    const std::optional<int> item = itemAt(point);
    return item ? PrvHitZone(itemBox(*item), point) : Qt::Edges();
}

void PreviewPage::mousePressEvent(QMouseEvent* event)
{
    const std::optional<int> item = itemAt(event->pos());
    if (event->button() != Qt::LeftButton || !item)
        return;
    Guarded("PrvSelect", [&] { select(*item); });
    // Set only after `select`, whose `refresh` clears the zone.
    m_zone = zoneAt(event->pos());
    m_lastMouse = event->pos();
    setCursor(PrvZonePointer(m_zone));
}

void PreviewPage::mouseMoveEvent(QMouseEvent* event)
{
    // Without a button only the pointer changes. During a drag, `m_lastMouse` advances with each
    // event, so `drag` gets just the distance since the previous one.
    if (event->buttons() == Qt::NoButton)
        setCursor(PrvZonePointer(zoneAt(event->pos())));
    else if (m_zone)
        Guarded("PrvMoveBy", [&] { drag(m_zone, event->pos() - std::exchange(m_lastMouse, event->pos())); });
}

void PreviewPage::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    // After a click without movement there is no band, and `commitEdit` leaves the rectangle as it
    // is.
    if (m_zone)
        Guarded("PrvCommitMove", [this] { commitEdit(); });
}

/// A band is in pixels, which now mean another place.
void PreviewPage::resizeEvent(QResizeEvent* /*event*/)
{
    m_zone = {};
    m_band.reset();
}

void PreviewPage::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    PrvClear(painter, paperBox(), areaBox());
    for (const int item : PrtDrawingOrder())
        PrvDrawItem(painter, PageItems[item], itemBox(item));
    if (!PageItems.empty())
        PrvDrawSelection(painter, itemBox(CurrentItem));
    if (m_band) {
        // Inverting what lies beneath keeps the band visible on both white paper and dark
        // pictures, so it is drawn last.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        PrvDrawOutline(painter, *m_band, QPen(Qt::DotLine));
    }
}
