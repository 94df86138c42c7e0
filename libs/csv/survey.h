// What can be told about a table before a curve is read from it.
#pragma once

#include <string_view>

namespace csv {

/// A row with a digit, and with at most two other characters than those of numbers: the two separators.
bool isRowOfNumbers(std::string_view line);

/// The value of the header row that gives the number of samples.
int sampleCountFrom(std::string_view cell);

}  // namespace csv
