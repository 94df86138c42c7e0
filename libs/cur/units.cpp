/*
 * Translates units between their texts and their codes. The code is the place in UnitTexts, for
 * both directions. unitCode tries an exact match first and then the list of spellings, whose units
 * are in the table again.
 */
#include "libs/cur/units.h"

#include <algorithm>
#include <iterator>

namespace cur {
namespace {

/// By code.
constexpr std::string_view UnitTexts[] = {
    "",    "s",     "Hz",  "V",      "dBm",   "dBV", "dBW", "D%+", "D%-", "RPM", "A",      "deg",
    "dgC", "dgF",   "Vs",  "VV",     "Ohm",   "As",  "AA",  "W",   "WW",  "%",   "cycles", "events",
    "dB",  "Joule", "dgK", "Pascal", "meter", "F",   "VAR", "VA",  "%r",  "%f",  "PF",
};
// Checks the number of texts but not their order, and the order is what gives each unit its code.
static_assert(std::size(UnitTexts) == UnitCodeCount);

/// How other spellings begin; "?" is any character. The first that fits counts.
constexpr struct {
    // Longer beginnings must stand before the shorter ones they contain: "VAR", "VA", then "V".
    std::string_view Start;
    std::string_view Unit;
} Spellings[] = {
    {"%f", "%f"},     {"%r", "%r"},   {"%", "%"},          {"AA", "AA"},        {"As", "As"},        {"A", "A"},
    {"D?+", "D%+"},   {"D?-", "D%-"}, {"F", "F"},          {"H", "Hz"},         {"J", "Joule"},      {"O", "Ohm"},
    {"Pa", "Pascal"}, {"P", "PF"},    {"R", "RPM"},        {"VAR", "VAR"},      {"VA", "VA"},        {"VV", "VV"},
    {"Vs", "Vs"},     {"V", "V"},     {"WW", "WW"},        {"W", "W"},          {"c", "cycles"},     {"d?V", "dBV"},
    {"d?W", "dBW"},   {"d?m", "dBm"}, {"d?g????C", "dgC"}, {"d?g????F", "dgF"}, {"d?g????K", "dgK"}, {"d?g", "deg"},
    {"e", "events"},  {"m", "meter"}, {"s", "s"},
};
// Each spelling leads to a unit with a code, else unitCode would look for one without end.
static_assert(std::ranges::all_of(Spellings, [](const auto& spelling) {
    return std::ranges::find(UnitTexts, spelling.Unit) != std::end(UnitTexts);
}));

bool beginsLike(std::string_view text, std::string_view start)
{
    // A text shorter than the beginning leaves a shorter piece, and different lengths are never
    // equal.
    return std::ranges::equal(text.substr(0, start.size()), start,
                              [](char actual, char wanted) { return wanted == '?' || actual == wanted; });
}

}  // namespace

int unitCode(std::string_view text)
{
    if (const auto* exact = std::ranges::find(UnitTexts, text); exact != std::end(UnitTexts))
        return static_cast<int>(exact - UnitTexts);
    // "Volt" passes "VAR", "VA", "VV" and "Vs", fits "V", and the second call finds code 3
    // exactly.
    for (const auto& [start, unit] : Spellings) {
        if (beginsLike(text, start))
            return unitCode(unit);
    }
    return 0;
}

std::string_view unitText(int code)
{
    // Codes may come from a stream, so both ends are checked before the table is used.
    return code >= 0 && code < std::ssize(UnitTexts) ? UnitTexts[code] : "";
}

}  // namespace cur
