#include "app/services/number_text.h"

#include "app/services/language.h"
#include "app/services/settings.h"
#include "app/services/string_tools.h"
#include "app/services/time_text.h"
#include "platform/numbers.h"
#include "texts/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr auto NotFound = std::string_view::npos;

constexpr int SmallestPrefix = -18;
constexpr int LargestPrefix = 15;
constexpr int MostDecimals = 32;

/// What a double is good for. Rounding starts from these digits, so that 1.005 counts as the half that was meant.
constexpr int SignificantDigits = 15;

struct PrefixLetter {
    char letter;
    int exponent;
};

constexpr PrefixLetter PrefixLetters[] = {{'a', -18}, {'f', -15}, {'p', -12}, {'n', -9}, {'u', -6}, {MicroSign, -6},
                                          {'m', -3},  {'k', 3},   {'K', 3},   {'M', 6},  {'G', 9},  {'T', 12}};

constexpr TextId UnitsWithoutPrefix[] = {
    Text::UnitDbm, Text::UnitDbv,    Text::UnitDbw,          Text::UnitDutyPositive,        Text::UnitDutyNegative,
    Text::UnitRpm, Text::UnitDegree, Text::UnitCelsius,      Text::UnitFahrenheit,          Text::UnitPercent,
    Text::UnitDb,  Text::UnitKelvin, Text::UnitPercentOfRms, Text::UnitPercentOfFundamental};

bool TakesPrefix(std::string_view unit)
{
    return !unit.empty() && std::ranges::none_of(UnitsWithoutPrefix, [unit](TextId id) { return LangStr(id) == unit; });
}

/// The digits of `magnitude` * 10^`decimals`, rounded to a whole number with halves going up.
std::string RoundedDigits(double magnitude, int decimals)
{
    const std::string scientific = platform::formatScientific(magnitude, SignificantDigits - 1);
    const auto exponentAt = scientific.find('E');
    const std::string digits = scientific.substr(0, exponentAt).erase(1, 1);
    const int kept = std::stoi(scientific.substr(exponentAt + 1)) + 1 + decimals;
    if (kept < 0 || magnitude == 0)
        return "0";
    if (kept >= SignificantDigits)
        return digits + std::string(kept - SignificantDigits, '0');
    return std::to_string(std::stoll('0' + digits.substr(0, kept)) + (digits[kept] >= '5' ? 1 : 0));
}

std::optional<double> ReadNumber(std::string_view text, char thousandsSeparator, char decimalSeparator)
{
    std::string plain(text);
    if (thousandsSeparator != decimalSeparator)
        std::erase(plain, thousandsSeparator);
    std::ranges::replace(plain, decimalSeparator, '.');
    const double value = StrLeadingNumber(plain);
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::size_t FractionStart(std::string_view text, std::string_view separator)
{
    const auto found = separator.empty() ? text.find(IniDecimalSep()) : text.find(separator);
    if (found != NotFound)
        return found;
    const char timeSeparator = IniTimeSep();
    const auto minutes = text.find(timeSeparator);
    return minutes == NotFound ? text.size() : std::min(text.find(timeSeparator, minutes + 1), text.size());
}

/// Removes a typed number from the start of `text`. It has no exponent and does not end in its decimal separator.
std::optional<double> TakeTypedNumber(std::string_view& text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text = StrTrimLeft(text.substr(1));

    const char thousands = IniThousandSep();
    auto end = std::ranges::find_if_not(text, [thousands](char c) { return IsDigitChar(c) || c == thousands; });
    if (end != text.end() && *end == IniDecimalSep())
        end = std::find_if_not(end + 1, text.end(), IsDigitChar);
    const std::string_view number(text.begin(), end);
    text.remove_prefix(number.size());

    if (number.empty() || !(IsDigitChar(number.back()) || number.back() == thousands))
        return std::nullopt;
    const auto value = StrToNumber(number);
    return value && negative ? -*value : value;
}

/// How many of `unit` make one `word`; nothing when the word names something else.
std::optional<double> FactorOfWord(std::string_view word, std::string_view unit, bool isTime)
{
    if (word == unit)
        return 1;
    if (isTime) {
        for (const TimeUnit& timeUnit : TimeUnits) {
            if (word == LangStr(timeUnit.Word))
                return timeUnit.Seconds;
        }
    }
    const int exponent = StrPrefixExp(word);
    if (exponent != 0)
        word.remove_prefix(1);
    if (!word.empty() && !unit.empty() && word != unit)
        return std::nullopt;
    return std::pow(10.0, exponent);
}

}  // namespace

int StrPrefixExp(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto* prefix = std::ranges::find(PrefixLetters, text.front(), &PrefixLetter::letter);
    return prefix == std::end(PrefixLetters) ? 0 : prefix->exponent;
}

std::string StrExpPrefix(int exponent)
{
    if (exponent == 0)
        return {};
    if (exponent % 3 != 0 || exponent < SmallestPrefix || exponent > LargestPrefix)
        return "?";
    return LangStr(exponent < 0 ? Text::PrefixAtto + (exponent - SmallestPrefix) / 3
                                : Text::PrefixKilo + (exponent - 3) / 3);
}

int EngExponent(double value)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    // By its decimal digits, since repeated multiplication leaves 1E-6 just below 1.
    const std::string scientific = platform::formatScientific(value, SignificantDigits - 1);
    const int decimal = std::stoi(scientific.substr(scientific.find('E') + 1));
    const int exponent = decimal - (decimal % 3 + 3) % 3;
    return exponent < SmallestPrefix ? 0 : exponent;
}

std::string StrFormatNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return "??";
    const std::size_t places = std::clamp(decimals, 0, MostDecimals);
    std::string text = RoundedDigits(std::abs(value), static_cast<int>(places));
    const bool negative = value < 0 && text != "0";
    if (text.size() <= places)
        text.insert(0, places + 1 - text.size(), '0');
    if (places > 0)
        text.insert(text.size() - places, 1, IniDecimalSep());
    return negative ? '-' + text : text;
}

ValueText StrValPrefixText(double value, int resolutionExponent, int prefixExponent, std::string_view unit)
{
    const int exponent = prefixExponent != 0 && TakesPrefix(StrTrim(unit)) ? prefixExponent : 0;
    const int decimals = platform::saturate(std::int64_t{exponent} - resolutionExponent);
    return {StrFormatNumber(value * std::pow(10.0, -exponent), decimals), StrExpPrefix(exponent).append(unit)};
}

int StrDigitExp(std::string_view number, Digit which)
{
    std::int64_t lowest = 0;
    if (const auto exponentAt = number.find_first_of("Ee"); exponentAt != NotFound) {
        lowest = platform::roundToInt<std::int16_t>(StrLeadingNumber(number.substr(exponentAt + 1)));
        number = number.substr(0, exponentAt);
    }
    std::string digits(number);
    if (const auto point = digits.find('.'); point != NotFound) {
        digits.erase(point, 1);
        lowest -= static_cast<std::int64_t>(digits.size() - point);
    }

    std::int64_t found = lowest;
    std::int64_t place = lowest + std::ssize(digits);
    for (const char digit : digits) {
        --place;
        if (digit < '1' || digit > '9')
            continue;
        found = place;
        if (which == Digit::First || (which == Digit::FirstDecimal && place < 0))
            break;
    }
    return platform::saturate<std::int16_t>(found);
}

double StrLeadingNumber(std::string_view text)
{
    text = StrTrimLeft(text);
    return platform::takeNumber(text).value_or(0);
}

std::optional<double> StrToNumber(std::string_view text)
{
    return ReadNumber(text, IniThousandSep(), IniDecimalSep());
}

std::optional<double> StrValNoCommas(std::string_view text)
{
    return ReadNumber(text, ',', '.');
}

std::string_view StrLeftOfSep(std::string_view text, std::string_view separator)
{
    return text.substr(0, FractionStart(text, separator));
}

std::string_view StrRightOfSep(std::string_view text, std::string_view separator)
{
    return text.substr(FractionStart(text, separator));
}

std::optional<double> StrParseScaleValue(std::string_view text, std::string_view unit, bool timeAxis)
{
    const bool isTime = timeAxis && unit == "s";
    if (const auto seconds = isTime ? StrParseTime(text) : std::nullopt)
        return seconds;

    text = StrTrim(text);
    const auto number = TakeTypedNumber(text);
    const std::string_view word = StrTrimLeft(text);
    if (!number || word.find(' ') != NotFound)
        return std::nullopt;
    const auto factor = FactorOfWord(word, unit, isTime);
    if (!factor || !std::isfinite(*number * *factor))
        return std::nullopt;
    return *number * *factor;
}
