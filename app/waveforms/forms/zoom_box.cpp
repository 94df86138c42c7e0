/*
 * Holds a rectangle between a fixed corner and a free one, both confined to the plot, and shows it
 * by inverting pixels. Inverting the same frame twice restores the picture, so a stretch takes off
 * the old frame before it draws the new one.
 */
#include "app/waveforms/forms/zoom_box.h"

#include "app/services/general.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LeastShortSide = 10;
constexpr int LeastLongSide = 20;

}  // namespace

ZoomBox::ZoomBox(Point start, const Rect& plot) : m_plot(plot), m_start(confined(start)), m_end(m_start) {}

void ZoomBox::stretchTo(Point point, platform::DeviceContext& graph)
{
    invert(graph);
    m_end = confined(point);
    invert(graph);
}

Rect ZoomBox::rect() const
{
    return {std::min(m_start.X, m_end.X), std::min(m_start.Y, m_end.Y), std::max(m_start.X, m_end.X),
            std::max(m_start.Y, m_end.Y)};
}

bool ZoomBox::isBigEnough() const
{
    // The shape may lie either way: 30 by 12 passes, but 15 by 15 fails because its longer side is
    // under 20.
    const auto [shortSide, longSide] = std::minmax({std::abs(m_end.X - m_start.X), std::abs(m_end.Y - m_start.Y)});
    return shortSide >= LeastShortSide && longSide >= LeastLongSide;
}

Point ZoomBox::confined(Point point) const
{
    return {ClampInt(point.X, m_plot.Left, m_plot.Right), ClampInt(point.Y, m_plot.Top, m_plot.Bottom)};
}

void ZoomBox::invert(platform::DeviceContext& graph) const
{
    // The test looks at the corners alone, so the call that would remove a frame skips exactly
    // when the call that would have drawn it did.
    if (m_start.X == m_end.X)
        return;
    const platform::DeviceContext::SavedState saved(graph);
    graph.setDrawMode(platform::DrawMode::Invert);
    graph.setLineStyle(platform::LineStyle::Dot);
    graph.frameRect(rect());
}
