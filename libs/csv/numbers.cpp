#include "libs/csv/numbers.h"

#include "libs/csv/cells.h"
#include "libs/failure.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <span>

namespace csv {
namespace {

/// Beyond the range of a double on both sides.
constexpr int ExponentLimit = 400;
constexpr std::size_t LongestNumber = 127;

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The digits at the start of `text` with the marks among them. A blank belongs to them only between two digits and
/// before a decimal comma: "1 000,5" is a thousand and a half, while "2,5 V" and "1 000" end at the blank.
std::string_view leadingDigits(std::string_view text)
{
    const auto digitAt = [&](std::size_t i) { return i < text.size() && isDigit(text[i]); };
    std::size_t end = 0;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == ',' ||
                                 (isSpace(text[end]) && end > 0 && digitAt(end - 1) && digitAt(end + 1))))
        ++end;
    const std::string_view digits = text.substr(0, end);
    const std::size_t comma = digits.rfind(',');
    return digits.substr(0, digits.find_first_of(" \xA0", comma == digits.npos ? 0 : comma));
}

/// The mark that groups `digits`, or none. Only digits with two kinds of marks can be told to be grouped, the last mark
/// being the decimal separator: "1.000" may be either, and "1.2.3" keeps the reading of marks that are no digits.
char groupingMark(std::string_view digits, CsvStatus doubtful)
{
    const std::size_t decimal = digits.find_last_of(".,");
    if (decimal == digits.npos)
        return '\0';
    const char decimalMark = digits[decimal];
    if (std::ranges::all_of(digits, [&](char c) { return isDigit(c) || c == decimalMark; }))
        return '\0';
    char grouping = '\0';
    for (const char mark : digits.substr(0, decimal)) {
        if (!isDigit(mark)) {
            formats::require(mark != decimalMark && (grouping == '\0' || mark == grouping), doubtful);
            grouping = mark;
        }
    }
    return grouping;
}

/// Writes the cell in the characters of a number alone into `plain`, and their count into `length`: without the quotes
/// around it and the marks that group its digits, and with every other character in place of a decimal point. False
/// for a cell with a "#".
bool writePlain(std::string_view cell, std::span<char, LongestNumber> plain, std::size_t& length, CsvStatus doubtful)
{
    // What one pair of quotes encloses, as writers that quote every cell put a number; any other cell as it is.
    if (const std::string_view enclosed = unquoted(cell); enclosed.size() < cell.size() && !hasQuote(enclosed))
        cell = withoutBlanks(enclosed);
    cell = cell.substr(0, std::min(cell.size(), LongestNumber));
    const std::size_t sign = cell.starts_with('+') || cell.starts_with('-') ? 1 : 0;
    const std::string_view digits = leadingDigits(cell.substr(sign));
    const char grouping = groupingMark(digits, doubtful);
    const std::size_t groupedEnd = grouping == '\0' ? 0 : sign + digits.size();
    length = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '#')
            return false;
        if (i >= groupedEnd || cell[i] != grouping)
            plain[length++] = isNumberCharacter(cell[i]) ? cell[i] : '.';
    }
    return true;
}

// Every whole number below 10^15 is a double exactly, and so is every power of ten up to 10^22 (5^22 < 2^53): one
// division or multiplication of the two, rounded once, is the nearest double to the decimal.
static_assert(FLT_EVAL_METHOD == 0, "each operation on doubles must round to a double, once");
constexpr std::uint64_t ShortDigitsLimit = 100'000'000'000'000;  // 10^14: with 15 digits, one more makes 16
constexpr double ExactPowersOfTen[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,  1E8,  1E9,  1E10, 1E11,
                                       1E12, 1E13, 1E14, 1E15, 1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};
constexpr int LargestExactPower = std::size(ExactPowersOfTen) - 1;
/// Far beyond the range of a double: a fraction longer than this, or a written exponent above it, is left to
/// `from_chars`.
constexpr int LongestExponent = 99'999;

/// Above 9 for any character but a digit.
constexpr std::uint64_t digitOf(char c)
{
    return static_cast<unsigned char>(c) - std::uint64_t{'0'};
}

}  // namespace

std::optional<double> parseNumber(std::string_view cell, CsvStatus doubtful)
{
    char plain[LongestNumber];
    std::size_t length = 0;
    if (!writePlain(cell, plain, length, doubtful))
        return std::nullopt;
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
    char plain[LongestNumber];
    std::size_t length = 0;
    if (writePlain(cell, plain, length, CsvStatus::BadRow))
        cell = std::string_view(plain, length);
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
