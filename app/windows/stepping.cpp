/*
 * Moves windows through the positions they hold, using the PositionOps of their kind. Keys, named
 * steps and the call for the active window all come down to WinStepTo, which has the kind change
 * its position, draws the window, takes the partner along and then refreshes the menus. No
 * position is stored here: it is asked from the kind each time.
 */
#include "app/windows/stepping.h"

#include "app/services/project.h"
#include "app/services/status.h"
#include "app/windows/dispatch.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"

#include <QKeyEvent>

#include <optional>

namespace {

int Query(int window, int (*PositionOps::*query)(int), int withoutPositions)
{
    const PositionOps* ops = WinPositionOps(window);
    return ops ? (ops->*query)(window) : withoutPositions;
}

StepResult ShowPosition(int window, int position)
{
    const PositionOps* ops = WinPositionOps(window);
    // A window in use without positions reports Unchanged, a number not in use OutOfRange. Neither
    // is drawn.
    if (!ops)
        return WinInUse(window) ? StepResult::Unchanged : StepResult::OutOfRange;
    const StepResult result = ops->StepTo(position, window);
    if (result == StepResult::Stepped)
        WinDraw(window, true);
    return result;
}

void AfterStep(int window)
{
    if (const PositionOps* ops = WinPositionOps(window); ops && ops->AfterStep)
        ops->AfterStep(window);
}

int TargetOf(int window, Step step)
{
    // Targets are not limited here. At position 0, Next gives 1, and the result of StepTo tells
    // whether the window moved.
    switch (step) {
    case Step::First:
        return WinFirstPos(window);
    case Step::Previous:
        return WinCurrentPos(window) - 1;
    case Step::Next:
        return WinCurrentPos(window) + 1;
    case Step::Last:
        return WinLastPos(window);
    default:
        return WinCurrentPos(window);
    }
}

std::optional<Step> StepOfKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return Step::Previous;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return Step::Next;
    case Qt::Key_Home:
        return Step::First;
    case Qt::Key_End:
        return Step::Last;
    default:
        return std::nullopt;
    }
}

}  // namespace

int WinCurveCount(int window)
{
    // Without positions the count is 1 while first, last and current are 0, so the window passes
    // for one with a single curve and WinCanStep is false both ways.
    return Query(window, &PositionOps::Count, 1);
}

int WinFirstPos(int window)
{
    return Query(window, &PositionOps::First, 0);
}

int WinLastPos(int window)
{
    return Query(window, &PositionOps::Last, 0);
}

int WinCurrentPos(int window)
{
    return Query(window, &PositionOps::Current, 0);
}

bool WinCanStep(int window, bool back)
{
    return back ? WinFirstPos(window) < WinCurrentPos(window) : WinCurrentPos(window) < WinLastPos(window);
}

bool WinIsMultiCurve(int window)
{
    return WinCanStep(window, true) || WinCanStep(window, false);
}

StepResult WinStep(int window, Step step)
{
    return WinStepTo(window, TargetOf(window, step));
}

StepResult WinStepTo(int window, int position)
{
    const StepResult result = ShowPosition(window, position);
    if (result != StepResult::Stepped)
        return result;

    // The partner goes to the position the window has now, not by the same step. ShowPosition is
    // used because WinStepTo would come back to this window through the partner's own link. A
    // partner that can't follow doesn't change the result.
    if (const int partner = WindowTable[window].Paired;
        ShowPosition(partner, WinCurrentPos(window)) == StepResult::Stepped)
        AfterStep(partner);
    MnUpdateAll();
    AfterStep(window);
    return result;
}

void WinStepIfUsed(int window, Step step)
{
    if (WinInUse(window))
        WinStep(window, step);
}

void WinStepActive(Step step)
{
    WinStepIfUsed(ActiveWindow, step);
}

void WinCursorKey(int window, int cursor, int direction, bool big)
{
    if (const GraphOps* ops = WinGraphOps(window))
        ops->CursorStep(window, cursor, direction, big);
}

void WinOnGraphKeyDown(int window, const QKeyEvent& event)
{
    if (!PrjIsIdle())
        return;
    const Qt::KeyboardModifiers held = event.modifiers();
    // With the cursors shown, Left and Right never step, not even with Alt, which makes them do
    // nothing. Ctrl+Shift+Left moves cursor 2 by a big step in direction -1.
    if (WinCursorsShown(window) && (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right)) {
        if (!held.testFlag(Qt::AltModifier))
            WinCursorKey(window, held.testFlag(Qt::ShiftModifier) ? 2 : 1, event.key() == Qt::Key_Left ? -1 : 1,
                         held.testFlag(Qt::ControlModifier));
    } else if (const std::optional<Step> step = StepOfKey(event.key())) {
        WinStepIfUsed(window, *step);
    }
}
