// Moving and resizing an item's box in the preview. All values are pixels of the previewed page.
#pragma once

#include <QRect>

/// An edit drags one edge, the two of a corner, or all four, which moves the box.
inline constexpr Qt::Edges WholeBox = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

/// What a drag from `point` would take along; no edge when it misses the box.
Qt::Edges PrvHitZone(const QRect& box, QPoint point);

Qt::CursorShape PrvZonePointer(Qt::Edges zone);

/// The box after its `zone` has been dragged by `distance`. It stays inside `area`, and keeps a least size and, unless
/// that is 0, the `aspect`.
QRect PrvMoveBy(const QRect& box, Qt::Edges zone, QPoint distance, const QRect& area, float aspect);
