// Stepping through the curves or screens that a window holds. The newest position is 0 and older ones are negative.
#pragma once

#include "app/windows/kind_ops.h"

class QKeyEvent;

int WinCurveCount(int window);
int WinFirstPos(int window);
int WinLastPos(int window);
int WinCurrentPos(int window);

bool WinCanStep(int window, bool back);
/// It can step in at least one direction.
bool WinIsMultiCurve(int window);

enum class Step { First = 1, Previous = 2, Current = 3, Next = 4, Last = 5 };

/// Both draw the window at the new position, and take its partner along.
StepResult WinStep(int window, Step step);
StepResult WinStepTo(int window, int position);

void WinStepIfUsed(int window, Step step);
void WinStepActive(Step step);

/// `cursor` is 1 or 2, `direction` -1 or 1.
void WinCursorKey(int window, int cursor, int direction, bool big);

/// Left and Right move the cursors while these are shown. Otherwise they step, like the other keys of the cursor pad.
void WinOnGraphKeyDown(int window, const QKeyEvent& event);
