// The registry that gives each recorded quantity a number, by which a window of the same quantities is found again.
#pragma once

#include "app/screens/meter/readings.h"

#include <vector>

/// The source code of a recorded curve is this plus its unit axis. Axis 0 stands for no quantity in particular.
inline constexpr int RecorderCurveType = 256;

/// The number, from 1, of the reading's name and unit, which are added if they are new. 0 if the registry is full.
int UnitAxisFind(const MeterReading& reading);

/// The axes of these readings. A full registry first gives up what no window shows any more.
std::vector<int> MtUnitAxes(ReadingList list);

/// Forgets the readings and the registry, for a new set of documents.
void MtClearAll();
