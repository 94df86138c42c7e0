/*
 * Converts numbers to and from the byte and text fields that the simulated instrument exchanges.
 */
#include "tools/simulator/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>

namespace simulator {

std::string bytes(std::initializer_list<int> values)
{
    return {values.begin(), values.end()};
}

std::string bigEndian(std::int64_t value, int size)
{
    std::string field;
    // The cast keeps only the lowest byte of each shift: 300 in two bytes becomes 1 and 44.
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        field += static_cast<char>(value >> shift);
    return field;
}

std::size_t readBigEndian(std::string_view field)
{
    std::size_t value = 0;
    // The cast keeps a byte of 128 or more from being sign-extended over the bytes already read.
    for (const char byte : field)
        value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

std::string decimalReal(double value)
{
    // Zero has no logarithm, and the loop below would never end on it.
    if (value == 0)
        return bytes({0, 0, 0});
    // Four significant digits: 230 starts as 2300 with exponent -1 and ends as 23 with exponent 1.
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(value)))) - 3;
    long mantissa = std::lround(value / std::pow(10.0, exponent));
    for (; mantissa % 10 == 0; ++exponent)
        mantissa /= 10;
    return bigEndian(mantissa, 2) + bigEndian(exponent, 1);
}

char checkByte(std::string_view data)
{
    return static_cast<char>(std::accumulate(data.begin(), data.end(), 0U));
}

std::string padded(int value, std::size_t digits)
{
    const std::string text = std::to_string(value);
    // The minimum keeps the subtraction from wrapping when the number is longer than `digits`.
    return std::string(digits - std::min(digits, text.size()), '0') + text;
}

std::string fixed(double value, int decimals)
{
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed, decimals);
    return {text.begin(), result.ptr};
}

}  // namespace simulator
