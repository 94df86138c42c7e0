// What a waveform window needs beyond the usual to show recorded readings: scales that follow the samples, and a cheap
// redraw after each of them.
#pragma once

#include "app/screens/meter/readings.h"
#include "kw47/wave_records.h"

/// Gives the trace an empty channel as its only curve. See `MtInitChannel`.
WaveDataRecord& MtMakeChannel(int trace, int sourceCode, const MeterReading* reading);

/// The curve of a trace that has got one from `MtMakeChannel`.
WaveDataRecord& MtChannelOf(int trace);

/// The trace takes the curve's name, units and x scale.
void MtChanToTrace(TraceRecord& trace, const WaveDataRecord& curve);

/// Fits the y scale of the reading's trace to its levels, and centres them unless the user has scrolled.
void MtScaleTrace(const MeterReading& reading);

/// Makes the y scales that fit the levels the defaults of the window's curves, and shows them.
void MtAutoScale(int window);

/// Gives a loaded recording the x scale of its interval, with the newest sample in view.
void MtSetTimeSpan(int window);

/// Moves the view on if the samples from `firstNew` on have reached its right edge. A view that the user has moved
/// elsewhere stays.
void MtFollowX(int window, int firstNew);

/// Draws a window with new content, marks it as unsaved and brings it to the front. False if the drawing failed.
bool MtShowNewWindow(int window);

/// Without `full`, draws only what a new sample changes. False if that failed; the user has been told.
bool MtRedraw(int window, bool full);

/// The first reading that records into the window, or null.
const MeterReading* MtReadingOfWindow(int window);

/// Turns the windows of the recording that has ended into ordinary ones.
void MtFinishWindows();

/// Fills the waveform windows' `RecorderOps` with the values box and the registry of quantities. At start-up.
void MtRegisterRecorder();
