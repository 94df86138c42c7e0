// The rectangle that the user drags open in a plot to zoom in on it.
#pragma once

#include "platform/device_context.h"

class ZoomBox {
public:
    /// The box stays within `plot`. Nothing is drawn until it is stretched.
    ZoomBox(Point start, const Rect& plot);

    /// Moves the free corner, in the picture too.
    void stretchTo(Point point, platform::DeviceContext& graph);
    /// Takes the box off the picture; call it once, at the end.
    void erase(platform::DeviceContext& graph) const { invert(graph); }

    Rect rect() const;
    /// A smaller one was a slip of the hand.
    bool isBigEnough() const;

private:
    Point confined(Point point) const;
    void invert(platform::DeviceContext& graph) const;

    Rect m_plot;
    Point m_start;
    Point m_end;
};
