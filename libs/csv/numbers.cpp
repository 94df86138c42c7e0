#include "libs/csv/numbers.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>

namespace csv {
namespace {

/// Beyond the range of a double on both sides.
constexpr int ExponentLimit = 400;
constexpr std::size_t LongestNumber = 127;

// Every whole number below 10^15 is a double exactly, and so is every power of ten up to 10^22 (5^22 < 2^53): one
// division or multiplication of the two, rounded once, is the nearest double to the decimal.
static_assert(FLT_EVAL_METHOD == 0, "each operation on doubles must round to a double, once");
constexpr std::uint64_t ShortDigitsLimit = 100'000'000'000'000;  // 10^14: with 15 digits, one more makes 16
constexpr double ExactPowersOfTen[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,  1E8,  1E9,  1E10, 1E11,
                                       1E12, 1E13, 1E14, 1E15, 1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};
constexpr int LargestExactPower = std::size(ExactPowersOfTen) - 1;
/// Far beyond the range of a double; more zeros or exponent digits than this are left to `from_chars`.
constexpr int LongestExponent = 99'999;

/// Above 9 for any character but a digit.
constexpr std::uint64_t digitOf(char c)
{
    return static_cast<unsigned char>(c) - std::uint64_t{'0'};
}

}  // namespace

std::optional<double> parseNumber(std::string_view cell)
{
    char plain[LongestNumber];
    const std::size_t length = std::min(cell.size(), LongestNumber);
    for (std::size_t i = 0; i < length; ++i) {
        if (cell[i] == '#')
            return std::nullopt;
        plain[i] = isNumberCharacter(cell[i]) ? cell[i] : '.';
    }
    std::string_view text(plain, length);
    return platform::takeNumber(text);
}

// With the short reading inside it, which runs for nearly every cell, the two share their checks and no call is made.
[[gnu::flatten]] bool takePlainNumber(std::string_view& text, char separator, double& value)
{
    // What `platform::takeNumber` accepts, without its way out for magnitudes beyond a double's.
    const std::size_t signs = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    if (signs >= text.size() || !((text[signs] >= '0' && text[signs] <= '9') || text[signs] == '.'))
        return false;
    const char* const start = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* const end = text.data() + text.size();
    const char* stop = readShortDecimal(start, end, value);
    std::errc error{};
    if (!stop) {
        const auto general = std::from_chars(start, end, value);
        stop = general.ptr;
        error = general.ec;
    }
    const auto length = static_cast<std::size_t>(stop - text.data());
    const bool atLineEnd = stop == end || *stop == '\r' || *stop == '\n';
    if (error != std::errc{} || length > LongestNumber || !(atLineEnd || *stop == separator))
        return false;
    text.remove_prefix(atLineEnd ? length : length + 1);
    return true;
}

int lastDigitExponent(std::string_view cell)
{
    int decimals = 0;
    bool inFraction = false;
    for (std::size_t i = 0; i < std::min(cell.size(), LongestNumber); ++i) {
        if (cell[i] == 'E' || cell[i] == 'e') {
            const std::int64_t written = platform::parseInteger(cell.substr(i + 1)).value_or(0);
            return static_cast<int>(std::clamp<std::int64_t>(written, -ExponentLimit, ExponentLimit)) - decimals;
        }
        if (cell[i] >= '0' && cell[i] <= '9')
            decimals += inFraction ? 1 : 0;
        else if (cell[i] != '+' && cell[i] != '-')
            inFraction = true;
    }
    return -decimals;
}

const char* readShortDecimal(const char* first, const char* last, double& value)
{
    const char* at = first;
    const bool negative = at != last && *at == '-';
    at += negative ? 1 : 0;
    // The digits as one whole number, leading zeros and the point left out, and the power of ten of its last digit.
    std::uint64_t digits = 0;
    int exponent = 0;
    const char* const whole = at;
    for (std::uint64_t digit = 0; at != last && (digit = digitOf(*at)) <= 9; ++at) {
        if (digits >= ShortDigitsLimit)
            return nullptr;
        digits = digits * 10 + digit;
    }
    bool anyDigit = at != whole;
    if (at != last && *at == '.') {
        const char* const fraction = ++at;
        for (std::uint64_t digit = 0; at != last && (digit = digitOf(*at)) <= 9; ++at) {
            if (digits >= ShortDigitsLimit)
                return nullptr;
            digits = digits * 10 + digit;
        }
        if (at - fraction > LongestExponent)
            return nullptr;
        anyDigit = anyDigit || at != fraction;
        exponent = -static_cast<int>(at - fraction);
    }
    if (!anyDigit)
        return nullptr;
    // An "E" without digits behind it, or behind its sign, is no part of the number.
    if (at != last && (*at == 'E' || *at == 'e')) {
        const char* mark = at + 1;
        const bool below = mark != last && *mark == '-';
        mark += mark != last && (*mark == '-' || *mark == '+') ? 1 : 0;
        if (mark != last && digitOf(*mark) <= 9) {
            int written = 0;
            for (std::uint64_t digit = 0; mark != last && (digit = digitOf(*mark)) <= 9; ++mark) {
                if (written > LongestExponent)
                    return nullptr;
                written = written * 10 + static_cast<int>(digit);
            }
            exponent += below ? -written : written;
            at = mark;
        }
    }
    if (exponent < -LargestExactPower || exponent > LargestExactPower)
        return nullptr;
    const auto exact = static_cast<double>(static_cast<std::int64_t>(digits));  // the quicker conversion
    const double magnitude = exponent < 0 ? exact / ExactPowersOfTen[-exponent] : exact * ExactPowersOfTen[exponent];
    value = negative ? -magnitude : magnitude;
    return at;
}

}  // namespace csv
