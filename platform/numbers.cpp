/*
 * Converts between numbers and text independently of the program's locale. The parsers share
 * numberStart, which checks the sign and the first character before from_chars sees the text.
 * takeNumber consumes a number from the front, and parseNumber builds on it by demanding that
 * nothing is left. The formatters for doubles share toChars and keep negative zero from showing
 * its sign.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>

namespace platform {
namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\r\n";
    // Blank text gives npos, which min turns into the whole length. In the next line npos + 1 then
    // wraps to 0, and the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

/// Where `from_chars`, which knows no plus sign, has to begin; null when no digits or point follow the sign.
const char* numberStart(std::string_view text)
{
    const std::size_t first = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    // This keeps out "inf" and "nan", which from_chars would accept for a double, and "+-5", whose
    // minus would be next once the plus is skipped.
    if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.'))
        return nullptr;
    return text.data() + (text.starts_with('+') ? 1 : 0);
}

/// `from_chars` gives no value at all outside the normal range, where `strtod` gives the nearest one.
double nearestValue(const std::string& number)
{
    static const locale_t plainC = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(number.c_str(), nullptr, plainC);
}

std::string toChars(double value, std::chars_format format, int decimals)
{
    // The longest fixed text has a sign, 309 digits and a point before its decimals, 311
    // characters, so the buffer suffices.
    constexpr int LongestWithoutDecimals = 320;
    std::string text(LongestWithoutDecimals + decimals, '\0');
    text.resize(std::to_chars(text.data(), text.data() + text.size(), value, format, decimals).ptr - text.data());
    std::ranges::replace(text, 'e', 'E');
    return text;
}

}  // namespace

std::optional<double> takeNumber(std::string_view& text)
{
    const char* start = numberStart(text);
    if (!start)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(start, text.data() + text.size(), value);
    // A lone point passes numberStart and is refused here.
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // Even out of range, from_chars sets end behind the whole number. The copy supplies the
    // terminating zero that strtod_l needs.
    if (error == std::errc::result_out_of_range)
        value = nearestValue(std::string(start, end));
    text.remove_prefix(end - text.data());
    return value;
}

std::optional<double> parseNumber(std::string_view text)
{
    text = trimmed(text);
    const auto value = takeNumber(text);
    return text.empty() ? value : std::nullopt;
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    text = trimmed(text);
    const char* start = numberStart(text);
    if (!start)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(start, text.data() + text.size(), value);
    // "12.5" stops at the point and is refused, as is a value beyond 64 bits; nothing is clamped.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string formatFixed(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    std::string text = toChars(value, std::chars_format::fixed, decimals);
    // With two decimals, -0.004 becomes "-0.00" and loses its sign, while "-0.01" has another
    // digit and keeps it.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string formatScientific(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    // Negative zero equals 0 and is replaced. Other values keep a nonzero leading digit in this
    // format, so a test before the conversion is enough.
    return toChars(value == 0 ? 0.0 : value, std::chars_format::scientific, decimals);
}

std::string formatPadded(std::int64_t value, int digits)
{
    std::string text = std::to_string(value);
    const int sign = value < 0 ? 1 : 0;
    // For -7 and 3 digits, 3 + 1 - 2 = 2 zeros go in behind the sign: "-007".
    text.insert(sign, std::max(digits + sign - static_cast<int>(text.size()), 0), '0');
    return text;
}

}  // namespace platform
