#include "libs/csv/numbers.h"

#include "platform/numbers.h"

#include <algorithm>
#include <charconv>

namespace csv {
namespace {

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
