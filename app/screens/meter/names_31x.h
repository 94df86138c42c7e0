// What the readings of the 31x models are called, and how their values are shown.
#pragma once

#include "app/screens/meter/reading_list.h"
#include "app/screens/meter/readings.h"

/// These set `Name`, `Label`, `Unit` and `Flags`: the first for the 311 and 312, the second for the 313.
void MtDescribe31x(MeterReading& reading, const ListedReading& listed);
void MtDescribe313(MeterReading& reading, const ListedReading& listed);
