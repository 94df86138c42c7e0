// What lies under the mouse in the plot of a waveform window. Points are pixels of its graph.
#pragma once

#include "kw47/wave_records.h"
#include "platform/graphics.h"

/// The number of the nearer cursor within reach; 0 when there is none.
int HitTestCursor(const WaveWindowRecord& view, Point point);

/// The nearest trace within reach, or the uppermost of equally near ones; 0 when there is none. The band of an envelope
/// counts as part of its trace. Only the samples around the point are looked at.
int HitTestTrace(const WaveWindowRecord& view, Point point);
