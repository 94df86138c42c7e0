// Pauses within transfers. Events keep running during them.
#pragma once

/// A pause that an event handler begins during another one ends together with that.
void IntvWaitMs(int milliseconds);

/// Until the clock shows the next second.
void IntvWaitClockTick();
