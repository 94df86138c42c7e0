// The notation of measured values in tables and for automation clients.
#pragma once

#include "kw47/wave_records.h"
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

inline constexpr std::string_view NoValueText = "#NAN";

/// Writes numbers as "1.234E+00", down to the digit of a given power of ten. The decimal separator is written even
/// where no decimals follow.
class NumberFormat {
public:
    /// An exponent that is unset gives six decimals, whatever the value.
    explicit NumberFormat(char decimal, int exponent = ExponentUnset)
        : m_decimal(decimal),
          m_exponent(exponent),
          // By way of the text, because a product with a power of ten is not always the nearest double.
          m_halfDigit(platform::parseNumber("5E" + std::to_string(m_exponent - 1)).value_or(0))
    {
    }

    /// Made for millions of values, so it allocates nothing of its own. What is not finite is `NoValueText`.
    void append(std::string& out, double value) const
    {
        if (!std::isfinite(value)) {
            out += NoValueText;
        } else if (m_exponent == ExponentUnset) {
            appendDigits(out, value == 0 ? 0.0 : value, FullDecimals);
        } else if (value == 0 || std::abs(value) < m_halfDigit) {
            out += {'0', m_decimal, 'E', m_exponent < 0 ? '-' : '+'};
            out += platform::formatPadded(std::abs(m_exponent), 2);
        } else {
            const double leadingDigit = std::floor(std::log10(std::abs(value) + m_halfDigit));
            const int decimals = platform::truncateToInt(leadingDigit - static_cast<double>(m_exponent));
            appendDigits(out, value, std::clamp(decimals, 0, MostDecimals));
        }
    }

    std::string operator()(double value) const
    {
        std::string text;
        append(text, value);
        return text;
    }

private:
    static constexpr int FullDecimals = 6;
    /// An exponent may come from a damaged file.
    static constexpr int MostDecimals = 40;
    /// With sign, digit, separator and "E+100".
    static constexpr int LongestText = MostDecimals + 8;

    void appendDigits(std::string& out, double value, int decimals) const
    {
        char text[LongestText];
        char* end = std::to_chars(text, std::end(text), value, std::chars_format::scientific, decimals).ptr;
        char* separator = text + (value < 0 ? 2 : 1);
        if (decimals == 0) {
            std::copy_backward(separator, end, end + 1);
            ++end;
        }
        separator[0] = m_decimal;
        separator[decimals + 1] = 'E';
        out.append(text, end - text);
    }

    char m_decimal;
    std::int64_t m_exponent;
    double m_halfDigit;
};

}  // namespace formats
