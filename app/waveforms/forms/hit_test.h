// What lies under the mouse in the plot of a waveform window. Points are pixels of its graph.
#pragma once

#include "kw47/wave_records.h"
#include "platform/graphics.h"

/// The number of the nearer cursor within reach; 0 when there is none.
int HitTestCursor(const WaveWindowRecord& view, Point point);

/// The nearest trace within reach, or the uppermost of equally near ones; 0 when there is none. The band of an envelope
/// counts as part of its trace. Only the samples around the point are looked at.
int HitTestTrace(const WaveWindowRecord& view, Point point);

/// An upright slice of an envelope's band at one sample: its pixel column and the pixel rows of its two edges.
struct BandSlice {
    int X;
    int Top;  ///< the smaller row
    int Bottom;
};

/// Whether the point lies within the band between two slices, whose edges run straight from one to the other. Slices
/// in the same column hold only what both of them cover.
bool BandHolds(const BandSlice& from, const BandSlice& to, Point point);
