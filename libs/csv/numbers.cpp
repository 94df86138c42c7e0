#include "libs/csv/numbers.h"

#include "libs/csv/cells.h"
#include "libs/failure.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace csv {
namespace {

/// Beyond the range of a double on both sides.
constexpr int ExponentLimit = 400;
constexpr std::size_t LongestNumber = 127;

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr char Apostrophe = '\'';

std::size_t digitsAt(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

/// The mark at `at`, with every form of blank as a space, and its length.
std::pair<char, std::size_t> markAt(std::string_view text, std::size_t at)
{
    const std::size_t blank = blankLength(text.substr(at));
    return blank > 0 ? std::pair(' ', blank) : std::pair(text[at], std::size_t{1});
}

/// The digits at the start of `text` with the marks among them: "." and "," anywhere, and blanks and apostrophes that
/// group digits before them. "2,5 V" and "2 5" end at the blank.
std::string_view leadingDigits(std::string_view text)
{
    std::size_t end = 0;
    bool pointSeen = false;
    while (end < text.size()) {
        if (isDigit(text[end])) {
            ++end;
        } else if (text[end] == '.' || text[end] == ',') {
            pointSeen = true;
            ++end;
        } else if (const std::size_t mark = pointSeen ? 0 : groupingMarkLength(text, end)) {
            end += mark;
        } else {
            break;
        }
    }
    return text.substr(0, end);
}

/// A "." or "," that groups digits stands behind at least one and before every further three.
bool standsEveryThreeDigits(std::string_view whole, char mark)
{
    if (whole.starts_with(mark))
        return false;
    for (std::size_t at = whole.find(mark); at != whole.npos; at = whole.find(mark, at + 1)) {
        if (digitsAt(whole, at + 1) != 3 || !(at + 4 == whole.size() || whole[at + 4] == mark))
            return false;
    }
    return true;
}

struct Grouping {
    char Mark = '\0';          ///< none, or a blank of any form as a space
    std::size_t WholeEnd = 0;  ///< where the whole part ends in the digits: at the decimal separator, or their end
};

/// The mark that groups `digits`, or none. The last "." or "," is the decimal separator when it stands once, and any
/// marks before it group the digits; one that stands more than once can only group them. Only one kind of mark may
/// group them, and a "." or "," that stands more than once must stand every three digits.
Grouping groupingOf(std::string_view digits, CsvStatus doubtful)
{
    const std::size_t last = digits.find_last_of(".,");
    const bool lastRepeats = last != digits.npos && digits.find(digits[last]) != last;
    const std::string_view whole = digits.substr(0, last == digits.npos || lastRepeats ? digits.size() : last);
    Grouping grouping{.WholeEnd = whole.size()};
    int count = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (!isDigit(whole[i])) {
            const auto [mark, length] = markAt(whole, i);
            formats::require(grouping.Mark == '\0' || mark == grouping.Mark, doubtful);
            grouping.Mark = mark;
            ++count;
            i += length - 1;
        }
    }
    if ((grouping.Mark == '.' || grouping.Mark == ',') && count > 1)
        formats::require(standsEveryThreeDigits(whole, grouping.Mark), doubtful);
    return grouping;
}

/// Writes the cell in the characters of a number alone into `plain`, and their count into `length`: without the quotes
/// around it and the marks that group its digits, with a space for a blank and with every other character in place of
/// a decimal point. As much of the cell as `plain` holds, which never needs more than the cell's length. False for a
/// cell with a "#".
bool writePlain(std::string_view cell, std::span<char> plain, std::size_t& length, CsvStatus doubtful)
{
    // What one pair of quotes encloses, as writers that quote every cell put a number; any other cell as it is.
    if (const std::string_view enclosed = unquoted(cell); enclosed.size() < cell.size() && !hasQuote(enclosed))
        cell = withoutBlanks(enclosed);
    cell = cell.substr(0, std::min(cell.size(), plain.size()));
    const std::size_t sign = cell.starts_with('+') || cell.starts_with('-') ? 1 : 0;
    const Grouping grouping = groupingOf(leadingDigits(cell.substr(sign)), doubtful);
    const std::size_t wholeEnd = grouping.Mark == '\0' ? 0 : sign + grouping.WholeEnd;
    length = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '#')
            return false;
        const auto [mark, markLength] =
            isNumberCharacter(cell[i]) ? std::pair(cell[i], std::size_t{1}) : markAt(cell, i);
        if (i >= wholeEnd || mark != grouping.Mark)
            plain[length++] = isNumberCharacter(mark) || mark == ' ' ? mark : '.';
        i += markLength - 1;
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
    // A number is read whole: tools that write a large one in full write more digits than the power of ten of its last
    // digit is looked for in. The few cells that long take memory of their own.
    char shortPlain[LongestNumber];
    std::string longPlain(cell.size() > LongestNumber ? cell.size() : 0, '\0');
    const std::span<char> plain = longPlain.empty() ? std::span<char>(shortPlain) : std::span<char>(longPlain);
    std::size_t length = 0;
    if (!writePlain(cell, plain, length, doubtful))
        return std::nullopt;
    std::string_view text(plain.data(), length);
    const std::optional<double> number = platform::takeNumber(text);
    // Behind its number a cell may hold a unit; more digits there belong to a number that could not be read whole.
    formats::require(!number || text.find_first_of("0123456789") == text.npos, doubtful);
    return number;
}

std::size_t groupingMarkLength(std::string_view text, std::size_t at)
{
    const auto [mark, length] = markAt(text, at);
    if ((mark != ' ' && mark != Apostrophe) || at == 0 || !isDigit(text[at - 1]))
        return 0;
    // The same mark may stand again between further groups: "1 000 000", but not "1 000 00".
    for (std::size_t group = at + length;;) {
        if (digitsAt(text, group) != 3)
            return 0;
        group += 3;
        const auto [next, nextLength] = group < text.size() ? markAt(text, group) : std::pair('\0', std::size_t{0});
        if (next != mark || digitsAt(text, group + nextLength) == 0)
            return length;
        group += nextLength;
    }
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
    return exponentOfPlainForm(cell);
}

int exponentOfPlainForm(std::string_view cell)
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
