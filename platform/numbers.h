// Numbers for files, the wire and the settings: the same under every locale, and safe for any value.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

/// The nearest value that `T` can hold.
template <std::integral T = int>
constexpr T saturate(std::integral auto value)
{
    using Limits = std::numeric_limits<T>;
    if (std::cmp_less(value, Limits::min()))
        return Limits::min();
    return std::cmp_greater(value, Limits::max()) ? Limits::max() : static_cast<T>(value);
}

/// Drops the fraction. Saturates at the limits of `T`; NaN gives 0.
template <std::integral T = int>
constexpr T truncateToInt(double value)
{
    using Limits = std::numeric_limits<T>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return std::isnan(value) ? 0 : static_cast<T>(value);
}

/// Rounds halves to even. Saturates at the limits of `T`; NaN gives 0.
template <std::integral T = int>
T roundToInt(double value)
{
    return truncateToInt<T>(std::nearbyint(value));
}

/// Reads the decimal number at the start of `text`, with an optional sign, fraction and exponent, and removes it from
/// `text`. A magnitude beyond the range of a double gives infinity or zero. Words such as "inf" are no numbers.
std::optional<double> takeNumber(std::string_view& text);

/// The value of a text that holds one number and, at most, white space around it.
std::optional<double> parseNumber(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

/// "-12.50". A value that rounds to zero has no sign.
std::string formatFixed(double value, int decimals);

/// "1.25E+03": at least two exponent digits.
std::string formatScientific(double value, int decimals);

/// "007": zeros fill up to `digits`, behind the sign.
std::string formatPadded(std::int64_t value, int digits);

}  // namespace platform
