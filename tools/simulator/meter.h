// The readings that each family offers in each mode.
#pragma once

#include "tools/simulator/models.h"
#include "tools/simulator/state.h"

#include <map>
#include <string>
#include <vector>

namespace simulator {

std::map<Mode, std::vector<Reading>> makeReadings(const Model& model);

/// Its seven fields in the list of readings.
std::string describeReading(const Reading& reading);

/// The value text at the query of that number: "230.1E+0", "-12.50E-3".
std::string takeValue(Reading& reading, int query);

}  // namespace simulator
