// Pauses within transfers. Events keep running during them.
#pragma once

void IntvWaitMs(int milliseconds);

/// Until the clock shows the next second.
void IntvWaitClockTick();
