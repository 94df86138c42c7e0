// The previewed page: the paper with its items, on which the selected one can be moved and resized. During an edit only
// a dotted band moves; the item follows when the edit is committed.
#pragma once

#include "app/printing/paper.h"

#include <QWidget>

#include <functional>
#include <optional>

class PreviewPage : public QWidget {
public:
    PreviewPage();

    /// Called when another item has been selected, or the selected one's place has changed.
    std::function<void()> OnChange;

    /// Ends any edit, and shows the page as it is now.
    void refresh();
    void select(int item);

    // Pixels of this widget, in which the paper is centred.
    QRect paperBox() const;
    QRect areaBox() const;
    QRect itemBox(int item) const;

    /// The place of the selected item, or of its band. There must be an item.
    PageRect selectedRect() const;

    /// The edges that the running edit drags; none when there is no edit.
    Qt::Edges editZone() const { return m_zone; }
    /// Starts or continues an edit of the selected item.
    void drag(Qt::Edges zone, QPoint distance);
    void commitEdit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Pixels per inch of paper.
    float scale() const;
    QRect toBox(const PageRect& rect) const;
    std::optional<int> itemAt(QPoint point) const;
    Qt::Edges zoneAt(QPoint point) const;

    Qt::Edges m_zone;
    std::optional<QRect> m_band;
    QPoint m_lastMouse;
};
