// Pauses within transfers. Events keep running during them.
#pragma once

/// A pause that an event handler begins during another one ends together with that.
void IntvWaitMs(int milliseconds);

/// Until the clock shows the next second.
void IntvWaitClockTick();

/// Whether the user has pressed stop or the system has asked the program to end, either of which cuts a wait short.
bool IntvCutShort();

/// As the two above, but ending early on the stop or the end; false then. For the waits of a transfer that nothing
/// else would end.
bool IntvWaitMsUnlessCut(int milliseconds);
bool IntvWaitClockTickUnlessCut();
