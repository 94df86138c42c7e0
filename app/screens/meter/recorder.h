// Recording meter readings over time. The user command, which asks for the readings first, is in the transfers.
#pragma once

#include "app/screens/meter/readings.h"

#include <vector>

/// Gets ready for a recording with the stored settings of meter transfers. False, after asking the user, if the
/// recording that the temporary file still holds is to be loaded instead, or if the waveform library is missing.
bool MtRecordPrepare();

/// Records the readings, given in table order, with the stored settings of meter transfers. None records nothing.
void MtRecordReadings(std::vector<MeterReading*> readings);
