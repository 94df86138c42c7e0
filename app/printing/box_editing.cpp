/*
 * Finds which edges of a box a point takes hold of, picks the pointer for them, and applies a drag
 * to the box. A set of edges, the zone, links the three steps: `PrvHitZone` yields it, and the
 * other two take it. A drag is first limited to the area, then either shifts the box or resizes it
 * from the edges that stay put.
 */
#include "app/printing/box_editing.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// An edge is hit this far to either side.
constexpr int Reach = 2;
constexpr int LeastSide = 8;

// Only the dragged edges limit the distance: with the box's right edge at 90 and the area's at
// 100, a drag of 25 to the right becomes 10. For the whole box all four limits apply.
QPoint PrvClampMove(const QRect& box, Qt::Edges zone, QPoint distance, const QRect& area)
{
    if (zone.testFlag(Qt::RightEdge))
        distance.rx() = std::min(distance.x(), area.right() - box.right());
    if (zone.testFlag(Qt::LeftEdge))
        distance.rx() = std::max(distance.x(), area.left() - box.left());
    if (zone.testFlag(Qt::BottomEdge))
        distance.ry() = std::min(distance.y(), area.bottom() - box.bottom());
    if (zone.testFlag(Qt::TopEdge))
        distance.ry() = std::max(distance.y(), area.top() - box.top());
    return distance;
}

// Moving a left or top edge by -5 makes the box 5 larger, hence the changed sign.
int Growth(Qt::Edges zone, Qt::Edge near, Qt::Edge far, int distance)
{
    if (zone.testFlag(near))
        return -distance;
    return zone.testFlag(far) ? distance : 0;
}

/// The side that changes more leads, and the other follows from it, so that rounding does not add up during a drag.
QSize GrownInShape(QSize size, QSize growth, float aspect)
{
    const auto scaled = [](int side, float factor) { return platform::roundToInt(static_cast<float>(side) * factor); };
    if (std::abs(growth.width()) > std::abs(growth.height())) {
        // The second minimum keeps the other side from falling below `LeastSide`: with an aspect
        // of 2 the width stays at 16 or more, so that the height is at least 8.
        const int width = std::max({size.width() + growth.width(), LeastSide, scaled(LeastSide, aspect)});
        return {width, scaled(width, 1 / aspect)};
    }
    const int height = std::max({size.height() + growth.height(), LeastSide, scaled(LeastSide, 1 / aspect)});
    return {scaled(height, aspect), height};
}

QRect PrvResize(const QRect& box, Qt::Edges zone, QPoint distance, float aspect)
{
    const QSize growth(Growth(zone, Qt::LeftEdge, Qt::RightEdge, distance.x()),
                       Growth(zone, Qt::TopEdge, Qt::BottomEdge, distance.y()));
    // Without growth the box must come back untouched, as fitting it to the shape again could
    // change its size by rounding.
    if (growth.isNull())
        return box;

    const QSize size = aspect > 0 ? GrownInShape(box.size(), growth, aspect) : box.size() + growth;
    QRect resized(box.topLeft(), size.expandedTo({LeastSide, LeastSide}));
    // The new size was laid out from the top left corner. When the left or top edge is dragged,
    // the opposite one has to stay where it was.
    if (zone.testFlag(Qt::LeftEdge))
        resized.moveRight(box.right());
    if (zone.testFlag(Qt::TopEdge))
        resized.moveBottom(box.bottom());
    return resized;
}

}  // namespace

Qt::Edges PrvHitZone(const QRect& box, QPoint point)
{
    if (!box.adjusted(-Reach, -Reach, Reach, Reach).contains(point))
        return {};
    Qt::Edges zone;
    // In a box so small that both edges are within reach, left and top win.
    if (point.x() <= box.left() + Reach)
        zone |= Qt::LeftEdge;
    else if (point.x() >= box.right() - Reach)
        zone |= Qt::RightEdge;
    if (point.y() <= box.top() + Reach)
        zone |= Qt::TopEdge;
    else if (point.y() >= box.bottom() - Reach)
        zone |= Qt::BottomEdge;
    return zone ? zone : WholeBox;
}

Qt::CursorShape PrvZonePointer(Qt::Edges zone)
{
    const bool horizontal = zone.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = zone.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    // This test comes first because the whole box also counts as horizontal and vertical and would
    // get a corner's pointer.
    if (zone == WholeBox)
        return Qt::SizeAllCursor;
    if (horizontal && vertical)
        return zone.testFlag(Qt::LeftEdge) == zone.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (horizontal)
        return Qt::SizeHorCursor;
    return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

QRect PrvMoveBy(const QRect& box, Qt::Edges zone, QPoint distance, const QRect& area, float aspect)
{
    distance = PrvClampMove(box, zone, distance, area);
    if (zone == WholeBox)
        return box.translated(distance);
    const QRect resized = PrvResize(box, zone, distance, aspect);
    // The clamp covers just the dragged edges. Keeping the shape or the least size can still push
    // another side out of the area, and then the step is dropped.
    return area.contains(resized) ? resized : box;
}
