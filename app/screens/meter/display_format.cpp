/*
 * Turns a bare reading into the text and unit prefix of the instrument's display by cutting a
 * window out of a long fixed-point number. `MtFormatDisplay` lets `CutOfKind` choose the window
 * and prefix, `MtFixText` writes the number with that prefix divided out, and `ApplyCut` takes the
 * characters. The window follows from the reference and the input's range, for some kinds from the
 * value too. The digits come straight from the text of the value and are cut, not rounded, except
 * for temperatures in the hundreds.
 */
#include "app/screens/meter/display_format.h"

#include "app/screens/meter/reading_numbers.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

using enum FormatKind;

/// A reading stays in its range while its count lies between these.
struct RangeLimits {
    double Low;
    double High;
};

// The limits are a factor of 11 apart, so neighbouring ranges overlap and a value near a border
// keeps the range it has.
constexpr RangeLimits UsualLimits = {5, 55};
constexpr RangeLimits WideLimits = {10, 100};

struct Subject {
    double Value;
    double Reference;
    bool Companion;
    InputRange Range;
};

/// Which characters of the fixed-point text are shown.
struct Cut {
    int Prefix = 0;
    int Places = 0;  ///< Before the point; 0 shows the whole text.
    int Width = 5;
    bool Blanked = false;
    int Shift = 0;  ///< Powers of ten by which the digits are divided beyond the prefix.
};

/// Thrice the same three ranges, from one prefix to the next: 5.000, 50.00, 500.0.
int PlacesInRange(int range, int lowest, int highest)
{
    // Ranges -1 to 3 give 2, 3, 1, 2 and 3 places. Outside the limits the result is 0, so
    // `ApplyCut` leaves the text whole.
    return range < lowest || range > highest ? 0 : (range + 2) % 3 + 1;
}

int PrefixOfRange(int range, int lowestPrefix)
{
    // With -3 as the lowest prefix, range 0 is in milli, ranges 1 to 3 are in the bare unit and
    // higher ones in kilo.
    return lowestPrefix + (range <= 0 ? 0 : range <= 3 ? 3 : 6);
}

/// -1 below 100, 0 for hundreds, and so on up to 7.
int MtDecades100(double value)
{
    int decades = -1;
    for (double limit = 100; std::abs(value) >= limit && decades < 7; limit *= 10)
        ++decades;
    return decades;
}

int MtDecadeOf(double value)
{
    // The logarithm of 0 is infinite, so tiny values get a fixed decade instead.
    return std::abs(value) < 1E-17 ? -18
                                   : std::min(platform::truncateToInt(std::floor(std::log10(std::abs(value)))), 7);
}

// A step up leaves the count above a tenth of `High`, which is not less than `Low` in either set
// of limits, so the second loop does not undo the first. At the lowest and highest range the count
// may stay outside its limits.
int SettleRange(double count, int range, int lowest, int highest, const RangeLimits& limits)
{
    for (; count > limits.High && range < highest; ++range)
        count /= 10;
    for (; count < limits.Low && range > lowest; --range)
        count *= 10;
    return range;
}

int MtRangeDigits(double value, const InputRange& input, const RangeLimits& limits)
{
    const int range = input.RangeIndex;
    if (!input.AutoRange)
        return range;
    // 12 volts held in range 1 count as 120, above 55, so range 2 with a count of 12 follows if
    // `RangeUnit` allows it. An index beyond 6 gives a count of 0 and sinks towards the lowest
    // range allowed.
    const double count = range >= -2 && range <= 6 ? std::abs(value) * std::pow(10.0, 2 - range) : 0;
    return input.RangeUnit > 0 ? SettleRange(count, range, input.RangeUnit - 1, input.RangeUnit + 2, limits)
                               : SettleRange(count, range, 0, 1, limits);
}

int MtRangeDigitsX10(double value, const InputRange& input, const RangeLimits& limits)
{
    if (!input.AutoRange)
        return input.RangeIndex;
    // 4700 ohms in range 0 exceed the limit of 550 and move to range 1 with a count of 470, which
    // is shown as 4.700 with prefix 3.
    const double count = std::abs(value) / std::pow(10.0, input.RangeIndex);
    return SettleRange(count, input.RangeIndex, 0, 5, {10 * limits.Low, 10 * limits.High});
}

/// A relative value keeps the range of its companion until it needs a higher one.
int RangeOf(const Subject& subject, int (*search)(double, const InputRange&, const RangeLimits&))
{
    const int range = search(subject.Reference, subject.Range, UsualLimits);
    const bool outgrown = subject.Companion && search(subject.Value, subject.Range, UsualLimits) > range;
    return outgrown ? search(subject.Value, subject.Range, WideLimits) : range;
}

Cut CutByRange(const Subject& subject)
{
    const int range = RangeOf(subject, MtRangeDigits);
    const bool small = std::abs(subject.Reference) < 0.55;
    // A value of 0.25 in range 0 gets prefix -3 and three places, hence 250.0. A reference of 0.55
    // or more in that range keeps the bare unit.
    return {.Prefix = range <= 0 && !small ? 0 : PrefixOfRange(range, -3),
            .Places = range == -1 ? 3 : PlacesInRange(range, 0, 6),
            .Shift = range >= 4 && small ? range : 0};
}

Cut CutWholeDegrees(const Subject& subject)
{
    Cut cut = CutByRange(subject);
    // A width equal to the places ends the window just before the point: 45 in range 3 is cut to
    // 045, and blanking turns the zero into a space.
    cut.Width = cut.Places;
    cut.Blanked = true;
    return cut;
}

Cut CutFrequency(const Subject& subject)
{
    // The larger of the two decides, so a relative value above its companion still fits. 1234
    // hertz give decade 1, hence prefix 3 and one place: 1.234.
    const int decades = std::max(MtDecades100(subject.Reference), MtDecades100(subject.Value));
    const bool zero = subject.Value == 0 && !subject.Companion;
    return {.Prefix = PrefixOfRange(decades, 0), .Places = zero ? 3 : PlacesInRange(decades, -1, 5)};
}

Cut CutDuration(const Subject& subject)
{
    const int decade = MtDecadeOf(subject.Reference);
    // 5 milliseconds read 005.0, but 25 microseconds are in decade -5, which has prefix -3 and one
    // place: 0.025.
    const bool threePlaces = decade == -6 || (decade >= -3 && decade <= -1);
    return {.Prefix = MtEngExponent(decade), .Places = decade >= 3 && decade <= 5 ? 2 : threePlaces ? 3 : 1};
}

Cut CutTemperature(const Subject& subject)
{
    const double size = std::abs(subject.Reference);
    // The hundreds also end in the last branch, but `MtFormatDisplay` replaces their text.
    if (size >= 1000)
        return {.Prefix = 3, .Places = 1, .Width = 4};
    return size < 10 ? Cut{.Places = 1, .Width = 3} : Cut{.Places = 2, .Width = 4};
}

Cut CutSpeed(const Subject& subject)
{
    const int decades = MtDecades100(subject.Reference);
    const int prefix = decades < 2 ? 0 : PrefixOfRange(decades, 0);
    const int places = PlacesInRange(decades, 2, 6);
    // Below 10000 four digits are shown without a prefix, such as 0250; 12000 becomes 12.00 with
    // prefix 3.
    return places == 0 ? Cut{.Prefix = prefix, .Places = 4, .Width = 4} : Cut{.Prefix = prefix, .Places = places};
}

Cut CutPeak(const Subject& subject)
{
    const int range = std::max(MtRangeDigits(subject.Reference, subject.Range, WideLimits),
                               MtRangeDigits(subject.Value, subject.Range, WideLimits));
    const int places = PlacesInRange(range, -1, 6);
    // Three digits in each range: 5.00, 50.0 or 500, where the width of 3 drops the point.
    return {.Prefix = PrefixOfRange(range, -3), .Places = places, .Width = places == 3 ? 3 : 4, .Blanked = true};
}

int ComponentPrefix(FormatKind kind, int range)
{
    return kind == Resistance ? PrefixOfRange(range, 0) : range <= 0 ? -9 : -6;
}

Cut CutOfKind(FormatKind kind, const Subject& subject)
{
    switch (kind) {
    case Decibels:
    case Percent:
        return {.Places = 3, .Blanked = true};
    case Frequency:
        return CutFrequency(subject);
    case Duration:
        return CutDuration(subject);
    case Temperature:
        return CutTemperature(subject);
    case Resistance:
    case Capacitance: {
        const int range = RangeOf(subject, MtRangeDigitsX10);
        return {.Prefix = ComponentPrefix(kind, range), .Places = PlacesInRange(range, -1, 5)};
    }
    case Speed:
        return CutSpeed(subject);
    case DiodeVoltage:
        return {.Places = 1};
    case Peak:
        return CutPeak(subject);
    case WholeDegrees:
        return CutWholeDegrees(subject);
    default:
        return CutByRange(subject);
    }
}

/// `digits` times ten to the `exponent`, with a point and five leading zeros.
std::string MtFixText(std::string digits, int exponent)
{
    // At most four places are cut before the point, so with five zeros in front the start in
    // `ApplyCut` cannot fall below 0.
    const std::string lead = "00000";
    if (exponent >= 0)
        return lead + digits + std::string(static_cast<std::size_t>(exponent), '0') + ".000";
    const auto decimals = static_cast<std::size_t>(-exponent);
    // 25 with exponent -3 is padded to 025 and ends as 00000.025.
    digits.insert(0, decimals - std::min(decimals, digits.size()), '0');
    return lead + digits.insert(digits.size() - decimals, 1, '.');
}

std::string ApplyCut(const std::string& fixed, const Cut& cut)
{
    std::string shown = fixed;
    if (cut.Places > 0) {
        // The window grows to the left rather than lose a leading digit.
        const std::size_t start = fixed.find('.') - static_cast<std::size_t>(cut.Places);
        const std::size_t first = std::min(start, fixed.find_first_not_of('0'));
        shown = fixed.substr(first, start - first + static_cast<std::size_t>(cut.Width));
    }
    // The units digit always stays, or a value of 0 would show nothing at all.
    for (std::size_t i = 0; cut.Blanked && i + 1 < shown.size() && shown[i] == '0' && shown[i + 1] != '.'; ++i)
        shown[i] = ' ';
    return shown;
}

FormatKind KindOf(const ReadingFlags& flags)
{
    return flags.Signed ? Percent : flags.Kind;
}

}  // namespace

ShownValue MtFormatDisplay(std::string_view value, double reference, const ReadingFlags& flags, const InputRange& range)
{
    constexpr std::size_t DurationWidth = 5;

    const FormatKind kind = KindOf(flags);
    const Subject subject = {MtNumber(value), reference, flags.Companion, range};
    const Cut cut = CutOfKind(kind, subject);
    auto [digits, exponent] = MtSplitExp(value);
    // The sign is added at the end from the number; left here, it would stand between the leading
    // zeros and the digits.
    digits.erase(0, digits.find_first_not_of("+- "));

    std::string shown = ApplyCut(MtFixText(digits, exponent - cut.Prefix - cut.Shift), cut);
    // A short mantissa gives a short window: 5E-4 seconds come out as 0.5 with prefix -3 and are
    // filled up to 000.5.
    if (kind == Duration && shown.size() < DurationWidth)
        shown.insert(0, DurationWidth - shown.size(), '0');
    if (kind == Temperature && std::abs(reference) >= 100 && std::abs(reference) < 1000)
        shown = platform::formatFixed(std::round(std::abs(subject.Value)), 0);

    const bool plus =
        flags.Plus || flags.Signed || kind == Decibels || kind == DiodeVoltage || (kind == Percent && flags.Companion);
    // The sign follows the value and not the digits shown, so a tiny negative value can read
    // -0.000.
    return {(subject.Value < 0 ? "-" : plus ? "+" : "") + shown, cut.Prefix};
}

// An overload has no value to judge by, so the range index counts as it stands, without the search
// that `MtFormatDisplay` makes.
int MtOverloadPrefix(const ReadingFlags& flags, const InputRange& range)
{
    switch (KindOf(flags)) {
    case Decibels:
    case Frequency:
    case Percent:
    case Duration:
    case Temperature:
    case Speed:
    case DiodeVoltage:
        return 0;
    case Resistance:
    case Capacitance:
        return ComponentPrefix(flags.Kind, range.RangeIndex);
    case Peak:
        return PrefixOfRange(range.RangeIndex, -3);
    default:
        return range.RangeIndex < 0 ? 0 : PrefixOfRange(range.RangeIndex, -3);
    }
}

int MtEngExponent(int decade)
{
    // The division truncates towards zero: -5 gives -3, -6 gives -6 and 4 gives 3. Decades -1 and
    // -2 would end at 0 and need their own case.
    return decade == -1 || decade == -2 ? -3 : std::min(decade / 3 * 3, 6);
}
