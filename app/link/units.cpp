/*
 * Turns the instruments' unit codes into short names, those names into words of the user's
 * language, and numbers into a compact scientific form. A code is looked up in a table common to
 * the models and, from 20 on, in one of two continuations, of which the 313 has its own. The
 * display text is found by the name and not by the code, so a name changed in the code tables
 * needs its match in `UnitTexts` too.
 */
#include "app/link/units.h"

#include "app/services/language.h"
#include "app/services/string_tools.h"
#include "platform/numbers.h"
#include "texts/units.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr std::string_view UnknownUnit = "??";

/// The codes below this mean the same on every model.
constexpr int CommonUnitCount = 20;

// By code. "\260" is the degree sign.

constexpr std::string_view CommonUnits[] = {"",  "V",   "A",   "Ohm", "W",      "F",        "K",
                                            "s", "h",   "day", "Hz",  "degree", "degree C", "degree F",
                                            "%", "dBm", "dBm", "dBV", "dBA",    "dBW"};
static_assert(std::size(CommonUnits) == CommonUnitCount);
constexpr std::string_view FurtherUnits[] = {"VAR",       "VA",        "PF",        "As", "Vs",
                                             UnknownUnit, UnknownUnit, UnknownUnit, "VHZ"};
constexpr std::string_view FurtherUnits313[] = {"PF", "VAR", "VA", "RPM", "KF", "THD", "\260", "%r", "%f"};
static_assert(std::size(FurtherUnits) == std::size(FurtherUnits313), "the same codes on every model");

struct UnitText {
    std::string_view Unit;
    TextId Id;
};

// Several spellings may share one text, as "degree C", "\260C" and "dgC" do. The comparison is
// exact, including case. An octal escape ends after three digits, so the C or F behind "\260"
// stays a letter of its own. Names without an entry, such as "dBA" or "day", are shown
// untranslated.
constexpr UnitText UnitTexts[] = {
    {"", Text::UnitNone},
    {"s", Text::UnitSeconds},
    {"Hz", Text::UnitHertz},
    {"V", Text::UnitVolt},
    {"dBm", Text::UnitDbm},
    {"dBV", Text::UnitDbv},
    {"dBW", Text::UnitDbw},
    {"D%+", Text::UnitDutyPositive},
    {"D%-", Text::UnitDutyNegative},
    {"RPM", Text::UnitRpm},
    {"A", Text::UnitAmpere},
    {"degree", Text::UnitDegree},
    {"\260", Text::UnitDegree},
    {"deg", Text::UnitDegree},
    {"degree C", Text::UnitCelsius},
    {"\260C", Text::UnitCelsius},
    {"dgC", Text::UnitCelsius},
    {"degree F", Text::UnitFahrenheit},
    {"\260F", Text::UnitFahrenheit},
    {"dgF", Text::UnitFahrenheit},
    {"Vs", Text::UnitVoltSecond},
    {"VV", Text::UnitVoltSquared},
    {"Ohm", Text::UnitOhm},
    {"As", Text::UnitAmpereSecond},
    {"AA", Text::UnitAmpereSquared},
    {"W", Text::UnitWatt},
    {"WW", Text::UnitWattSquared},
    {"%", Text::UnitPercent},
    {"cycles", Text::UnitCycles},
    {"events", Text::UnitEvents},
    {"dB", Text::UnitDb},
    {"J", Text::UnitJoule},
    {"degree K", Text::UnitKelvin},
    {"Pa", Text::UnitPascal},
    {"m", Text::UnitMetre},
    {"F", Text::UnitFarad},
    {"VAR", Text::UnitVar},
    {"VA", Text::UnitVoltAmpere},
    {"%r", Text::UnitPercentOfRms},
    {"%f", Text::UnitPercentOfFundamental},
    {"PF", Text::UnitPowerFactor},
    {"KF", Text::UnitKFactor},
    {"THD", Text::UnitThd},
    {"VHZ", Text::UnitVoltPerHertz},
};

std::string_view unitName(int code, std::span<const std::string_view> further)
{
    // The index is signed, so that a common code gives a negative one: 3 gives -17 and is read
    // from `CommonUnits`. Code 23 gives 3, which is "As", or "RPM" on the 313. From 29 on a code
    // is unknown.
    const auto furtherIndex = code - std::ssize(CommonUnits);
    // A negative code needs its own test, because its index is negative too and would pass for a
    // common one.
    if (code < 0 || furtherIndex >= std::ssize(further))
        return UnknownUnit;
    return furtherIndex < 0 ? CommonUnits[code] : further[furtherIndex];
}

}  // namespace

std::string_view InsUnitName(int code)
{
    return unitName(code, FurtherUnits);
}

std::string_view InsUnitName2(int code)
{
    return unitName(code, FurtherUnits313);
}

std::string InsUnitDisplayText(std::string_view unit)
{
    const auto* known = std::ranges::find(UnitTexts, StrTrim(unit), &UnitText::Unit);
    // Blanks around the unit are ignored in the search only; an unknown unit keeps them.
    return known != std::end(UnitTexts) ? LangStr(known->Id) : std::string(unit);
}

std::string InsFmtSci(double value)
{
    constexpr int Decimals = 4;
    // Zero would otherwise end up with the exponent -4, and infinity or NaN has no digits to give.
    if (value == 0 || !std::isfinite(value))
        return "00000E0";

    const std::string text = platform::formatScientific(value, Decimals);
    const std::size_t exponentStart = text.find('E') + 1;
    const auto exponent = platform::parseInteger(text.substr(exponentStart)).value_or(0);
    // Dropping the point multiplies the number by 10^4, which the exponent makes up for: 250 is
    // 2.5000E2 and becomes "25000E-2". A negative number keeps its sign before the five digits.
    return StrReplace(text.substr(0, exponentStart), ".", "") + std::to_string(exponent - Decimals);
}
