// The notation of measured values in tables and for automation clients.
#pragma once

#include "kw47/wave_records.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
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
            const double leadingDigit = leadingExponent(std::abs(value) + m_halfDigit);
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

    /// floor(log10(y)) for a positive `y`, as the library's logarithm has it, which costs more than the rest of a
    /// number.
    static double leadingExponent(double y)
    {
        const std::optional<int> power = clearPower(y);
        return power ? *power : std::floor(std::log10(y));
    }

    /// The power of ten of the leading digit of a positive `y`, where `y` lies clear of a power of ten: further than
    /// the logarithm's few units of error, and those of the looked-up powers.
    static std::optional<int> clearPower(double y)
    {
        constexpr double Margin = 1E-9;
        if (!(y >= 1E-300 && y <= 1E300))
            return std::nullopt;
        const auto& powers = powersOfTen();
        const auto at = [&powers](int power) { return powers[power - LeastPower]; };
        // From the binary exponent: log10(2) is near 78913 / 2^18, and the loops mend the last step.
        const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(y) >> 52) - 1023;
        int power = binary * 78913 >> 18;
        while (y < at(power))
            --power;
        while (y >= at(power + 1))
            ++power;
        if (y < at(power) * (1 + Margin) || y >= at(power + 1) * (1 - Margin))
            return std::nullopt;
        return power;
    }

    /// Enough for the powers around 1E-300 to 1E+300.
    static constexpr int LeastPower = -305;
    static constexpr int GreatestPower = 305;

    /// The nearest doubles to the powers of ten, from `LeastPower` on. Up to 1E+22 they are exact.
    static const std::array<double, GreatestPower - LeastPower + 1>& powersOfTen()
    {
        static const auto powers = [] {
            std::array<double, GreatestPower - LeastPower + 1> table{};
            for (int power = LeastPower; power <= GreatestPower; ++power)
                table[power - LeastPower] = platform::parseNumber("1E" + std::to_string(power)).value_or(0);
            return table;
        }();
        return powers;
    }

    /// What `std::to_chars` writes in scientific notation with that many decimals. Where a whole number holds the
    /// digits exactly, and the value lies clear of a tie between two last digits, they are worked out that way, which
    /// is several times as fast.
    static char* scientific(char* text, char* limit, double value, int decimals)
    {
        constexpr int MostWholeDigits = 15;
        constexpr int LargestExactPower = 22;
        constexpr double RoundingError = 4E-16;  // of one product or quotient, with room to spare
        const double magnitude = std::abs(value);
        const int digits = decimals + 1;
        const std::optional<int> power = digits <= MostWholeDigits ? clearPower(magnitude) : std::nullopt;
        const int scale = power ? digits - 1 - *power : LargestExactPower + 1;
        if (std::abs(scale) > LargestExactPower)
            return std::to_chars(text, limit, value, std::chars_format::scientific, decimals).ptr;

        const auto& powers = powersOfTen();
        const double scaled =
            scale >= 0 ? magnitude * powers[scale - LeastPower] : magnitude / powers[-scale - LeastPower];
        auto whole = static_cast<std::uint64_t>(scaled);
        const double fraction = scaled - static_cast<double>(whole);
        if (std::abs(fraction - 0.5) <= scaled * RoundingError)
            return std::to_chars(text, limit, value, std::chars_format::scientific, decimals).ptr;

        int exponent = *power;
        whole += fraction > 0.5 ? 1 : 0;
        if (static_cast<double>(whole) == powers[digits - LeastPower]) {  // 9.995 to 1.00E+01
            whole /= 10;
            ++exponent;
        }
        char wholeText[MostWholeDigits + 1] = {};
        std::to_chars(wholeText, std::end(wholeText), whole);
        char* out = text;
        if (value < 0)
            *out++ = '-';
        *out++ = wholeText[0];
        if (decimals > 0) {
            *out++ = '.';
            out = std::copy(wholeText + 1, wholeText + digits, out);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10)
            *out++ = '0';
        return std::to_chars(out, limit, std::abs(exponent)).ptr;
    }

    void appendDigits(std::string& out, double value, int decimals) const
    {
        char text[LongestText];
        char* end = scientific(text, std::end(text), value, decimals);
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
