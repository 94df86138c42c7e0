// Choosing the meter readings to record.
#pragma once

#include "app/screens/meter/readings.h"

#include <vector>

/// Builds the table of readings anew and lets the user choose, if there is a choice. Returns the chosen ones in table
/// order; none if the user cancelled or has been told why there are none.
std::vector<MeterReading*> MtSelectDialog();
