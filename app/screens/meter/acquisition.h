// Querying the values of readings, and the text that other programs get of them.
#pragma once

#include "app/screens/meter/readings.h"

#include <span>

/// Takes the readings whose instrument number is among `codes` (11 is input A, 21 input B) and offers their text to
/// other programs. False, with item and clipboard unchanged, if none could be given: that is status 41.
bool MtDdeReadings(std::span<const int> codes, bool toClipboard);
