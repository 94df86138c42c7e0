// Queries whose reply lines the meter and setup modules take apart. A reply ends with its CR. It is empty on failure,
// and `ComGetError` then says why.
#pragma once

#include "platform/bytes.h"

#include <span>

/// One reading, by the instrument's number for it. The 31x models ignore `valueOnly`.
ByteArray InsQueryMeter(int reading, bool valueOnly);

/// The description of every reading there is.
ByteArray InsQueryMeterAll();

/// The values, separated by commas. A 311 is asked for one after another, and each of its values keeps its CR.
ByteArray InsQueryReadings(std::span<const int> readings);

/// Which memories are in use.
ByteArray InsQueryMemFlags();
