// Numbers as a table holds them, with any decimal separator.
#pragma once

#include "kw47/csv.h"

#include <optional>
#include <string_view>

namespace csv {

inline constexpr std::string_view OverRangeText = "1E+308";
inline constexpr std::string_view UnderRangeText = "-1E+308";

constexpr bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

/// Whether numbers can be taken where they stand between `separator`s: not where a number, a blank, a quoted text or a
/// line end could stand for it.
constexpr bool separatesPlainNumbers(char separator)
{
    return !isNumberCharacter(separator) && separator != ' ' && separator != '"' && separator != '\r' &&
           separator != '\n';
}

/// Whatever cannot be part of a number counts as its decimal separator, but a blank ends it. Nothing for a cell that
/// begins with no number, or has a "#". A cell between one pair of quotes reads as what they enclose. Marks group the
/// digits as spreadsheets write them: a blank or an apostrophe where groups of three digits follow it ("1 000",
/// "1'000.5"), a "." or "," that stands more than once before the decimal part, every three digits ("1.000.001"), and
/// the marks before the last one where the digits have both "." and "," ("1.000,5"). A lone "." or "," is the decimal
/// separator. A cell whose marks can be read in no such way, as "1,2.3,4" or "1.2.3", or that holds more digits behind
/// its number, as "2 5", fails with `doubtful`; a unit behind the number stays out of it.
std::optional<double> parseNumber(std::string_view cell, CsvStatus doubtful = CsvStatus::BadRow);

/// The length of the blank or apostrophe at `at` in `text` where it groups digits: behind a digit, and followed by
/// groups of three digits up to anything else. 0 for any other character.
std::size_t groupingMarkLength(std::string_view text, std::size_t at);

/// Takes the number at the start of `text` and the separator behind it off `text`, where the number runs up to that
/// separator, a line end or the end and is made of number characters only: that is most cells of a table, and
/// `parseNumber` would give the same value for them. A line end stays. False otherwise, and nothing is taken, whatever
/// `value` then holds: only `parseNumber` can tell. The separator must be no number character, blank, quote or line
/// end. A flag and a value in place of an optional one: this runs for every cell, and the optional came back through
/// memory in a way that stalled the processor at every call.
bool takePlainNumber(std::string_view& text, char separator, double& value);

/// The power of ten of the last digit that is written within the cell's first 127 characters: -4 for "0.0050", -1 for
/// "1.000,5". The cell has been read by `parseNumber`.
int lastDigitExponent(std::string_view cell);
/// The same for a cell in the plain form of a number already: a sign, digits, a point and an exponent, as
/// `takePlainNumber` takes them. Of a longer cell, its first 127 characters count.
int exponentOfPlainForm(std::string_view cell);

constexpr bool isOverRange(double value)
{
    return value >= 1E308;
}

/// The tiny value is how some programs have written it.
constexpr bool isUnderRange(double value)
{
    return value <= -1E308 || value == 1E-308;
}

/// What `std::from_chars` reads at `first`, the same double and the same end, where the number is short: at most 15
/// digits from its first that is not 0, and its last digit's power of ten within 10^-22..10^22. Such a number takes
/// one rounding, where `from_chars` must find the nearest double to any text. Null for any other text, which is
/// left to `from_chars`, and `value` is then as it was.
const char* readShortDecimal(const char* first, const char* last, double& value);

}  // namespace csv
