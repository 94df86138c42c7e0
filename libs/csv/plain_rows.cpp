#include "libs/csv/plain_rows.h"

#include "libs/csv/cells.h"
#include "libs/csv/numbers.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cstdint>

namespace csv {
namespace {

/// `lastDigitExponent` for a number that `takePlainNumber` took: its marks are a sign, one point and an exponent
/// letter at most, so that it is the number's plain form already. Most have no exponent, and their decimals are the
/// digits behind the point, counted from the end.
int exponentOfPlain(std::string_view number)
{
    std::size_t digits = 0;
    while (digits < number.size() && number[number.size() - 1 - digits] >= '0' &&
           number[number.size() - 1 - digits] <= '9')
        ++digits;
    const std::size_t before = number.size() - digits;
    if (before == 0 || number[before - 1] == '+' || number[before - 1] == '-')
        return before <= 1 ? 0 : exponentOfPlainForm(number);
    return number[before - 1] == '.' ? -static_cast<int>(digits) : exponentOfPlainForm(number);
}

}  // namespace

std::size_t plainSurveyRowOf(std::string_view text, char separator, std::span<PlainNumber> numbers)
{
    if (!separatesPlainNumbers(separator) || numbers.empty())
        return 0;
    std::string_view rest = text;
    for (PlainNumber& number : numbers) {
        const char* const start = rest.data();
        if (!takePlainNumber(rest, separator, number.Value))
            return 0;
        // The separator behind the number has been taken with it, unless the line ends there.
        std::string_view cell(start, static_cast<std::size_t>(rest.data() - start));
        if (cell.ends_with(separator))
            cell.remove_suffix(1);
        number.Exponent = exponentOfPlain(cell);
    }
    return rest.empty() || rest.front() == '\r' || rest.front() == '\n' ? text.size() - rest.size() : 0;
}

std::optional<bool> hasFirstCell(std::string_view line, char separator)
{
    if (line.empty())
        return false;
    if (line.size() > LongestCell || line.front() == ' ' || line.front() == separator || line.front() == Quote)
        return std::nullopt;
    return true;
}

}  // namespace csv
