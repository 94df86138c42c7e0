// A widget that shows a device context. What is drawn stays, and appears at the next repaint.
#pragma once

#include "platform/device_context.h"

#include <QWidget>

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    /// Always as large as the widget, also before the toolkit has delivered a resize event.
    platform::DeviceContext& dc();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::DeviceContext m_context;
};
