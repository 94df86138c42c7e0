// The curve of a recorded reading. It stores levels, where value = y offset + level x level unit. The unit grows by
// decades and the offset moves to keep the levels within their span; each such change also goes to the recording file.
#pragma once

#include "app/screens/meter/readings.h"
#include "kw47/wave_records.h"

#include <cstdint>

inline constexpr int MaxChannelSamples = 0x1000000;

/// Empties the curve and gives it the time axis of the present meter transfer. Without a reading, which is how a file
/// is loaded, name and unit stay and the resolution is not known.
void MtInitChannel(int sourceCode, WaveDataRecord& curve, const MeterReading* reading);

void MtSetInterval(WaveDataRecord& curve, double seconds);

/// Drops the samples, but keeps the scale and the memory.
void MtEmptyChannel(WaveDataRecord& curve);

/// Appends `level` so many times. False, and nothing added, for lack of memory; the user has not been told.
[[nodiscard]] bool MtSmpAdd(WaveDataRecord& curve, std::int32_t level, int count = 1);

/// The level of the reading's `RawValue`, after the scale of the curve has been adapted to it.
std::int32_t MtSmpLevel(WaveDataRecord& curve, const MeterReading& reading);

/// Makes `offset` the value of level 0. False, and no change, if the levels would leave their span.
bool MtShiftOffset(double offset, WaveDataRecord& curve, const MeterReading& reading);

// These change all real levels, and the extremes with them.
void MtLvlShift(std::int32_t shift, WaveDataRecord& curve);
void MtLvlDivide(std::int32_t divisor, WaveDataRecord& curve);
