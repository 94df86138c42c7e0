#include "libs/csv/numbers.h"

#include "kw47/wave_records.h"
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace csv {
namespace {

constexpr int FullDecimals = 6;
/// An exponent may come from a damaged file. No double has as many digits.
constexpr int MostDecimals = 30;
/// Beyond the range of a double on both sides.
constexpr int ExponentLimit = 400;
constexpr std::size_t LongestNumber = 127;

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

NumberFormat::NumberFormat(char decimal) : NumberFormat(decimal, ExponentUnset) {}

NumberFormat::NumberFormat(char decimal, int exponent)
    : m_decimal(decimal),
      m_exponent(exponent),
      m_halfDigit(exponent == ExponentUnset ? 0 : 5 * std::pow(10.0, exponent - 1))
{
}

int NumberFormat::decimalsFor(double magnitude) const
{
    if (m_exponent == ExponentUnset)
        return FullDecimals;
    const double decimals = std::floor(std::log10(magnitude + m_halfDigit)) - m_exponent;
    return std::clamp(platform::truncateToInt(decimals), 0, MostDecimals);
}

void NumberFormat::append(std::string& out, double value) const
{
    if (!std::isfinite(value)) {
        out += NoValueText;
        return;
    }
    if (std::abs(value) < m_halfDigit) {
        out += {'0', m_decimal, 'E', m_exponent < 0 ? '-' : '+'};
        out += platform::formatPadded(std::abs(m_exponent), 2);
        return;
    }

    char text[MostDecimals + 16];
    const int decimals = decimalsFor(std::abs(value));
    char* end =
        std::to_chars(text, std::end(text), value == 0 ? 0.0 : value, std::chars_format::scientific, decimals).ptr;
    char* separator = text + (value < 0 ? 2 : 1);
    if (decimals == 0) {  // The separator is written even then.
        std::copy_backward(separator, end, end + 1);
        ++end;
    }
    separator[0] = m_decimal;
    separator[decimals + 1] = 'E';
    out.append(text, end - text);
}

std::string NumberFormat::operator()(double value) const
{
    std::string text;
    append(text, value);
    return text;
}

}  // namespace csv
