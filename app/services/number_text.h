// Physical values as the user reads and types them: with unit prefixes and the separators of the user's region.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ValueText {
    std::string Number;
    std::string Unit;

    bool operator==(const ValueText&) const = default;
};

/// The power of ten of the prefix letter that `text` begins with; 0 when it begins with none.
int StrPrefixExp(std::string_view text);
/// The prefix of a power of ten: empty for 0, "?" when there is none.
std::string StrExpPrefix(int exponent);

/// The exponent of engineering notation: 3 for 4700. 0 for values below 1E-18, and those that are not finite.
int EngExponent(double value);

/// With the user's decimal separator and 0 to 32 decimals. Halves round away from zero, and zero has no sign.
std::string StrFormatNumber(double value, int decimals);

/// The value in multiples of 10^`prefixExponent`, down to the digit of 10^`resolutionExponent`, and the unit behind its
/// prefix. An empty unit, and units such as dB and %, take no prefix.
ValueText StrValPrefixText(double value, int resolutionExponent, int prefixExponent, std::string_view unit);

/// Which of the digits other than 0.
enum class Digit {
    First = 0,
    FirstDecimal = 1,  ///< or the last, when no decimal is one
    Last = 2,
};

/// The power of ten that a digit stands for, in a number written with "." and perhaps an exponent.
int StrDigitExp(std::string_view number, Digit which);

/// The number, written with ".", that follows any leading blanks; 0 when there is none. It may be infinite.
double StrLeadingNumber(std::string_view text);

/// The number that `text` begins with, read with the user's separators: 0 when it begins with none, nothing when a
/// double cannot hold it.
std::optional<double> StrToNumber(std::string_view text);
/// Likewise with "." as decimal separator, and commas ignored.
std::optional<double> StrValNoCommas(std::string_view text);

/// The parts before, and from, the first `separator` (by default the decimal one). Without that, a clock time is split
/// at its seconds. The results point into `text`.
std::string_view StrLeftOfSep(std::string_view text, std::string_view separator = {});
std::string_view StrRightOfSep(std::string_view text, std::string_view separator = {});

/// A typed value such as "2.5 mV", in the base unit; nothing when it is no value of `unit`. On a `timeAxis` in seconds,
/// clock times, "m" for minutes and the words for hours, days and weeks are understood as well.
std::optional<double> StrParseScaleValue(std::string_view text, std::string_view unit, bool timeAxis);
