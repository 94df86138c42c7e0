// The names of the toolbar's buttons, shown when the pointer rests on one. The pointer is polled, so disabled buttons
// have a tooltip as well.
#pragma once

/// One tick of the housekeeping timer.
void TipTimer();

/// Takes a visible tooltip off the screen.
void TipHide();
