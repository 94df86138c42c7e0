#include "app/waveforms/graph/cursor_marks.h"

#include "app/services/drawing.h"
#include "app/services/general.h"

#include <algorithm>
#include <cstdlib>
#include <set>

using platform::DeviceContext;

namespace {

/// A cursor is taken from less than so many pixels.
constexpr int MouseReach = 5;
/// The number, with a gap below and above it.
constexpr int NumberHeight = 10;

/// Leaves out what the crosses at `others` have drawn of the same diagonals. It stays within the plot, because what is
/// written beside that may be replaced while the cross is there.
void invertCross(DeviceContext& box, const Rect& plot, Point centre, std::span<const Point> others)
{
    const int reach = FitRatio(plot.Right - plot.Left, plot.Bottom - plot.Top, 40, 30);
    for (const int slope : {-1, 1}) {
        for (int offset = -reach; offset <= reach; ++offset) {
            const Point pixel{centre.X + offset, centre.Y + slope * offset};
            const auto hasDrawnIt = [&](Point other) {
                return pixel.Y - other.Y == slope * (pixel.X - other.X) && std::abs(pixel.X - other.X) <= reach;
            };
            if (plot.contains(pixel) && std::ranges::none_of(others, hasDrawnIt))
                box.setPixel(pixel.X, pixel.Y, box.foreColor());
        }
    }
}

}  // namespace

int CursorHeadroom(int headSize)
{
    return headSize + NumberHeight;
}

void InvertCursorMarks(DeviceContext& box, const Rect& plot, int headSize, std::span<const CursorMark> marks)
{
    const DeviceContext::SavedState saved(box);
    box.setDrawMode(platform::DrawMode::NotXor);
    std::set<int> columns;
    std::set<int> rows;
    std::vector<Point> crosses;
    for (const CursorMark& mark : marks) {
        box.setForeColor(mark.Color);
        const bool samePlace = !columns.insert(mark.X).second;
        PbDrawCursorMark(box, plot, mark.X, headSize, mark.Number, samePlace);

        box.setLineStyle(platform::LineStyle::Dot);
        for (const int y : mark.Rows) {
            if (InRangeLong(y, plot.Top, plot.Bottom) && rows.insert(y).second)
                box.line({plot.Left, y}, {plot.Right, y});
            if (const Point centre{mark.X, y}; plot.contains(centre)) {
                invertCross(box, plot, centre, crosses);
                crosses.push_back(centre);
            }
        }
    }
}

int NearestCursorMark(std::span<const CursorMark> marks, int x)
{
    const auto distance = [x](const CursorMark& mark) { return std::abs(mark.X - x); };
    const auto nearest = std::ranges::min_element(marks, {}, distance);
    return nearest != marks.end() && distance(*nearest) < MouseReach ? nearest->Number : 0;
}
