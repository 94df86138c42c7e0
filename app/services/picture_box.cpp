#include "app/services/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_context.onChange([this] { update(); });
}

platform::DeviceContext& PictureBox::dc()
{
    m_context.resize(std::max(width(), 1), std::max(height(), 1));
    return m_context;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_context.image().size() != size())
        painter.fillRect(event->rect(), QColor(platform::toRgb(m_context.backColor())));
    painter.drawImage(event->rect().topLeft(), m_context.image(), event->rect());
    m_context.markShown();
}
