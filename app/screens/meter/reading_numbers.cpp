/*
 * Turns the instrument's number texts into values, and rewrites such texts without a detour
 * through floating point, so that the digits of the mantissa survive as written. The value side
 * rests on MtNumber, from which the overload tests follow. The text side rests on MtSplitExp,
 * which cuts off the exponent for MtPointToEnd and MtResolutionText. Nothing here keeps state.
 */
#include "app/screens/meter/reading_numbers.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double OverRangeNumber = 9.9E+37;
constexpr double NoValueNumber = 9.91E+37;
constexpr double LargestNumber = 9.9999E+37;

constexpr std::size_t LongestValue = 32;
constexpr int LargestExponent = 40;

std::string WithoutBlanks(std::string_view text)
{
    std::string result(text);
    std::erase(result, ' ');
    return result;
}

}  // namespace

double MtNumber(std::string_view text)
{
    const std::string compact = WithoutBlanks(text);
    std::string_view rest = compact;
    // A text that starts with no number gives 0 too, so a caller that must tell the two apart asks
    // MtIsPlausible first.
    return platform::takeNumber(rest).value_or(0);
}

Overload MtOverload(std::string_view text)
{
    const double number = MtNumber(text);
    // Only the exact codes count: 9.9E+37 is above, -9.9E+37 is below, and 9.8E+37 passes as an
    // ordinary value.
    if (std::abs(number) == OverRangeNumber)
        return number > 0 ? Overload::Above : Overload::Below;
    return number == NoValueNumber ? Overload::NoValue : Overload::None;
}

bool MtIsNumber(std::string_view text)
{
    return MtOverload(text) == Overload::None;
}

bool MtIsPlausible(std::string_view text)
{
    const auto number = platform::parseNumber(WithoutBlanks(text));
    return number && std::abs(*number) <= LargestNumber && text.size() <= LongestValue &&
           std::abs(MtSplitExp(text).Exponent) <= LargestExponent;
}

SplitNumber MtSplitExp(std::string_view text)
{
    // The search starts at the second character, so a letter at the very front does not count as
    // the start of an exponent.
    const std::size_t letter = text.find_first_of("Ee", 1);
    if (letter == std::string_view::npos)
        return {std::string(text)};
    return {std::string(text.substr(0, letter)), platform::roundToInt<std::int16_t>(MtNumber(text.substr(letter + 1)))};
}

std::string MtStripZeros(std::string_view text)
{
    const std::string sign(text.substr(0, text.starts_with('+') || text.starts_with('-') ? 1 : 0));
    // If there are only zeros, min turns npos into the end of the text, and a single 0 is put back
    // below. "-00.5" leaves ".5" and becomes "-0.5".
    const std::string rest(text.substr(std::min(text.find_first_not_of('0', sign.size()), text.size())));
    return sign + (rest.find_first_of("123456789") == 0 ? "" : "0") + rest;
}

std::string MtPointToEnd(std::string_view text)
{
    auto [digits, exponent] = MtSplitExp(text);
    const std::size_t point = digits.find('.');
    if (point == std::string::npos)
        return std::string(text);
    digits.erase(point, 1);
    // In "1.234E+0" the point stood at 1 and four digits remain, so the exponent drops by 3.
    return digits + 'E' + platform::formatPadded(exponent - static_cast<int>(digits.size() - point), 2);
}

std::string MtResolutionText(std::string_view text)
{
    constexpr std::size_t CountedCharacters = 13;

    const auto [mantissa, exponent] = MtSplitExp(text);
    const std::size_t point = mantissa.find('.');
    if (point == std::string::npos)
        return std::string(text);
    // "12.50" has 5 characters and its point at 2, which makes 2 decimals. Characters after the
    // thirteenth do not count.
    const int decimals = static_cast<int>(std::min(mantissa.size(), CountedCharacters)) - static_cast<int>(point) - 1;
    return "1E" + std::to_string(exponent - decimals);
}

int MtValueExp(std::string_view text, int minimum)
{
    const double number = MtNumber(text);
    const bool written = text.find_first_of("Ee") != std::string_view::npos;
    const bool meaningful = number != 0 && number != LargestNumber && MtIsNumber(text);
    // With a minimum of -4, "1E-2" gives -2 and "1E-6" gives -4.
    return written && meaningful ? std::max(MtSplitExp(text).Exponent, minimum) : minimum;
}

double MtSpanOfInterval(double seconds)
{
    switch (platform::roundToInt(seconds)) {
    case 0:
    case 1:
        return 30;
    case 2:
    case 3:
        return 60;
    case 4:
    case 5:
    case 6:
    case 8:
        return 120;
    default:
        return 30 * seconds;
    }
}
