#include "libs/csv/numbers.h"

#include "libs/failure.h"
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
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

std::string_view withoutBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

/// What one pair of quotes encloses, as writers that quote every cell put a number; any other cell as it is.
std::string_view withoutQuotes(std::string_view cell)
{
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"')
        return cell;
    const std::string_view enclosed = cell.substr(1, cell.size() - 2);
    return enclosed.find('"') == enclosed.npos ? withoutBlanks(enclosed) : cell;
}

/// The digits at the start of `text` with the marks among them. A blank belongs to them only between two digits and
/// before a decimal comma: "1 000,5" is a thousand and a half, while "2,5 V" and "1 000" end at the blank.
std::string_view leadingDigits(std::string_view text)
{
    const auto digitAt = [&](std::size_t i) { return i < text.size() && isDigit(text[i]); };
    std::size_t end = 0;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == ',' ||
                                 (text[end] == ' ' && end > 0 && digitAt(end - 1) && digitAt(end + 1))))
        ++end;
    const std::string_view digits = text.substr(0, end);
    const std::size_t comma = digits.rfind(',');
    return digits.substr(0, digits.find(' ', comma == digits.npos ? 0 : comma));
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
    cell = withoutQuotes(cell);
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

bool takePlainNumber(std::string_view& text, char separator, double& value)
{
    // What `platform::takeNumber` accepts, without its way out for magnitudes beyond a double's.
    const std::size_t signs = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    if (signs >= text.size() || !((text[signs] >= '0' && text[signs] <= '9') || text[signs] == '.'))
        return false;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, value);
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

}  // namespace csv
