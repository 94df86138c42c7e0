/*
 * Moves placements between a window's record and its form, and sets the graph to a wanted size.
 * `WinApplyPlacement` checks the stored values, puts a fallback in place of unusable ones and
 * notes the default graph size in the record, where `WinRestoreSize` and `WinIsDefaultSize` later
 * find it. `WinPlacementGet` collects the present values from form and record.
 */
#include "app/windows/placement.h"

#include "app/link/models.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/kind_ops.h"
#include "app/windows/window_table.h"

#include <cstdint>

namespace {

/// Wide enough for a description in a font of 8 pixels a character.
constexpr QSize GraphDesignSize{880, 480};
constexpr QSize SetupSize{425, 132};

// Placements come from files, and sizes beyond these are taken as damage.
constexpr int LargestExtent = 0x7FFF;
// Limits sizes whose extents pass singly: 30000 x 2000 is 60,000,000 pixels and passes, 30000 x
// 3000 is 90,000,000 and does not.
constexpr std::int64_t LargestArea = std::int64_t{8192} * 8192;

// Replaces both extents together, never one alone. A zero or negative extent makes the size empty,
// which selects the fallback.
QSize SensibleOr(QSize size, QSize fallback)
{
    const bool sensible = !size.isEmpty() && size.width() <= LargestExtent && size.height() <= LargestExtent &&
                          std::int64_t{size.width()} * size.height() <= LargestArea;
    return sensible ? size : fallback;
}

QPoint PositionOr(const WindowPlacement& placement, QPoint fallback)
{
    const auto sensible = [](int value) { return value >= -LargestExtent && value <= LargestExtent; };
    // One coordinate may equal `NoPosition`; only when both do is there no position. Negative
    // values such as -200 are valid.
    const bool stored = placement.Left != NoPosition || placement.Top != NoPosition;
    return stored && sensible(placement.Left) && sensible(placement.Top) ? QPoint(placement.Left, placement.Top)
                                                                         : fallback;
}

QSize KindDefaultSize(int window)
{
    switch (WinKind(window)) {
    case WindowKind::Screen:
        return {WinPictureOps(window)->DisplayWidth(window), ScreenDisplayHeight};
    case WindowKind::Setup:
        return SetupSize;
    default:
        return GraphDesignSize;
    }
}

}  // namespace

ViewPreferences ViewPrefs;

WindowPlacement WinDefaultPlacement(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Screen:
        return {.DefGraphWidth = InsScreenHeight(ConnectedType, ScKindOps().Picture->DefaultRatio43()),
                .DefGraphHeight = ScreenDisplayHeight};
    case WindowKind::Setup:
        return {.DefGraphWidth = SetupSize.width(), .DefGraphHeight = SetupSize.height()};
    default:
        return {};
    }
}

WindowPlacement WinPlacementGet(int window)
{
    const DocumentForm* form = WinForm(window);
    if (!form)
        return {};
    const QRect outer = form->normalRect();
    const WindowRecord& record = WindowTable[window];
    return WinPlacementMake(outer.left(), outer.top(), outer.width(), outer.height(), record.DefGraphWidth,
                            record.DefGraphHeight, WinGraphWidth(window), WinGraphHeight(window));
}

void WinPlacementSet(const WindowPlacement& placement, int window)
{
    DocumentForm* form = WinForm(window);
    if (!form)
        return;
    const QRect present = form->normalRect();
    // Only the outer rectangle changes here. Position and size fall back separately to the present
    // ones, so a placement without a position can still resize the window.
    form->setNormalRect(
        {PositionOr(placement, present.topLeft()), SensibleOr({placement.Width, placement.Height}, present.size())});
}

void WinApplyPlacement(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form)
        return;
    WindowRecord& record = WindowTable[window];
    const WindowPlacement& placement = record.Placement;

    // Must come before the graph size below, which falls back to it. In a setup window with all
    // four extents 0, this gives 425 x 132, and so does the graph size.
    const QSize defaultSize = SensibleOr({placement.DefGraphWidth, placement.DefGraphHeight}, KindDefaultSize(window));
    record.DefGraphWidth = defaultSize.width();
    record.DefGraphHeight = defaultSize.height();
    form->applyDefaultGraphSize(defaultSize.width(), defaultSize.height());

    // `setClientSize` checks for the normal state itself, but `move` does not.
    if (WinStateGet(window) == WindowState::Normal)
        form->move(PositionOr(placement, form->pos()));
    const QSize size = SensibleOr({placement.GraphWidth, placement.GraphHeight}, defaultSize);
    form->setClientSize(size.width(), size.height());
}

void WinSetGraphSize(int window, int width, int height)
{
    DocumentForm* form = WinForm(window);
    if (!form)
        return;
    // The normal state comes first, as `setClientSize` does nothing in any other.
    WinSetState(WindowState::Normal, window);
    // Fitted before the height is read, because the description's height depends on its font. For
    // a graph 480 high and a description of 60, the inner area becomes 540.
    DescrFitFont(window, width);
    form->setClientSize(width, height + DescrHeightPx(window));
    // The graph can miss the wanted size, for instance when `width` is below `leastClientWidth`.
    if (!WinGraphSizeIs(window, width, height))
        WinRedrawNow(window);
}

void WinRestoreSize(int window)
{
    if (WinInUse(window))
        WinSetGraphSize(window, WindowTable[window].DefGraphWidth, WindowTable[window].DefGraphHeight);
}

bool WinGraphSizeIs(int window, int width, int height)
{
    // Without the test for a form, a window that has none would match 0 x 0, since the queries
    // then give `Normal` and 0.
    return WinForm(window) && WinStateGet(window) == WindowState::Normal && WinGraphWidth(window) == width &&
           WinGraphHeight(window) == height;
}

bool WinIsDefaultSize(int window)
{
    // `WinInUse` is tested first so that the table is indexed only with a number in use.
    return WinInUse(window) &&
           WinGraphSizeIs(window, WindowTable[window].DefGraphWidth, WindowTable[window].DefGraphHeight);
}
