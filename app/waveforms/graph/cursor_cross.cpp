/*
 * Draws both diagonals pixel by pixel and skips a pixel that lies within reach on another cross's
 * diagonal of the same slope.
 */
#include "app/waveforms/graph/cursor_cross.h"

#include <algorithm>
#include <cstdlib>

void WvDrawCursorCross(platform::DeviceContext& box, Point centre, int reach, std::span<const Point> others)
{
    for (const int slope : {-1, 1}) {
        for (int offset = -reach; offset <= reach; ++offset) {
            const Point pixel{centre.X + offset, centre.Y + slope * offset};
            const auto hasDrawnIt = [&](Point other) {
                // On the diagonal of slope 1 with a reach of 3, a cross at (10, 10) already covers
                // (12, 12), but not (14, 14).
                return pixel.Y - other.Y == slope * (pixel.X - other.X) && std::abs(pixel.X - other.X) <= reach;
            };
            if (std::ranges::none_of(others, hasDrawnIt))
                box.setPixel(pixel.X, pixel.Y, box.foreColor());
        }
    }
}
