// The work of a recording on one of its windows. A list holds the readings of that window, in the order of its traces.
#pragma once

#include "app/screens/meter/readings.h"
#include "platform/clock.h"

/// Samples are due at this time and at whole intervals after it.
extern platform::Clock::time_point RecordStart;

/// Makes a window for the readings, with their present values as its first samples. With `overwrite`, one that shows
/// the same quantities is refilled, `preferred` before any other. 0 on failure; the user has been asked or told.
int MtMakeWindow(ReadingList list, bool overwrite, int preferred);

/// Appends the present values to the window and to the recording file, after a gap for the intervals that were missed,
/// and draws them. False if the recording cannot go on; the user has been told.
bool MtWinSample(ReadingList list);
