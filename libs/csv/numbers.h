// Numbers as a table holds them, with any decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace csv {

inline constexpr std::string_view OverRangeText = "1E+308";
inline constexpr std::string_view UnderRangeText = "-1E+308";
inline constexpr std::string_view NoValueText = "#NAN";

constexpr bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

/// Whatever cannot be part of a number counts as its decimal separator. Nothing for a cell that begins with no number,
/// or has a "#".
std::optional<double> parseNumber(std::string_view cell);

/// The power of ten of the last digit that is written: -4 for "0.0050".
int lastDigitExponent(std::string_view cell);

constexpr bool isOverRange(double value)
{
    return value >= 1E308;
}

/// The tiny value is how some programs have written it.
constexpr bool isUnderRange(double value)
{
    return value <= -1E308 || value == 1E-308;
}

/// Writes numbers as "1.234E+00", down to the digit of a given power of ten.
class NumberFormat {
public:
    /// Six decimals, whatever the value.
    explicit NumberFormat(char decimal);

    /// An exponent that is unset gives six decimals too.
    NumberFormat(char decimal, int exponent);

    void append(std::string& out, double value) const;
    std::string operator()(double value) const;

private:
    int decimalsFor(double magnitude) const;

    char m_decimal;
    int m_exponent;
    double m_halfDigit;
};

}  // namespace csv
