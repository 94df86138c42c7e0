// What can be told about a table before a curve is read from it.
#pragma once

#include <string_view>

namespace csv {

/// A row with a digit, and with at most two other characters than those of numbers: the two separators.
bool isRowOfNumbers(std::string_view line);

/// Whether a table is read by its header rows, as `CsvRdWv` reads it: where the first row is no row of numbers, or
/// has quotes other than around its numbers.
bool hasHeaderRows(std::string_view firstRow);

/// The value of the header row that gives the number of samples.
int sampleCountFrom(std::string_view cell);

}  // namespace csv
