// The rows of a table that hold plain numbers alone, taken where they stand with the power of ten of their last digit,
// for the passes that go through every row of a table without header rows.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace csv {

/// A cell's value and the power of ten of its last written digit, as `parseNumber` and `lastDigitExponent` give them.
struct PlainNumber {
    double Value = 0;
    int Exponent = 0;
};

/// As `plainRowOf`, with the power of ten of each number's last digit as well: the numbers of the first group's first
/// cells, as many as `numbers` takes, where the line at the start of `text` ends behind them and each holds a number
/// made of number characters alone; then the length of the line. 0 for any other line, which `Cells`, `parseNumber`
/// and `lastDigitExponent` then read, and which would give the same for a line that this takes. A length in place of an
/// optional one: the optional's flag came back through memory in a way that stalled the processor at every row.
std::size_t plainSurveyRowOf(std::string_view text, char separator, std::span<PlainNumber> numbers);

/// Whether the first cell of `line`, a line of the table without its end, holds something, where that can be told
/// without finding its cells: it begins with no blank, separator or quote, and is too short for any cell in it to be
/// refused for its length. Nothing where `Cells` must tell.
std::optional<bool> hasFirstCell(std::string_view line, char separator);

}  // namespace csv
