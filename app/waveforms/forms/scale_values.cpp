/*
 * Supplies the scale dialog with the text, the permitted characters, the list and the range
 * message of each value. Bounds come from rangeOf, formatting from textOf and list numbers from
 * valuesOf, while factsOf links a value to its record field, its setter and its message. Nothing
 * is cached: each call reads the trace table, so a list that was handed out goes stale when the
 * scale changes. Only ScaleValueSet changes a scale.
 */
#include "app/waveforms/forms/scale_values.h"

#include "app/services/general.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/settings.h"
#include "app/waveforms/forms/scale_field.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "kw47/gen.h"
#include "platform/numbers.h"
#include "texts/units.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <array>

namespace {

/// A list of more places than this is cut to half as many on each side of the present one.
constexpr int MostPlaces = 128;
/// Only a ladder that has gone on to whole weeks can be longer.
constexpr int MostRungs = 256;

struct Values {
    std::vector<double> Numbers;
    bool Complete = true;
};

bool isX(ScaleValue value)
{
    return value == ScaleValue::XPerDiv || value == ScaleValue::XStart;
}

ScaleRange rangeOf(ScaleValue value, int trace)
{
    switch (value) {
    case ScaleValue::YPerDiv:
        return WavScaleYDivRange(WvShownOrBlank(trace));
    case ScaleValue::YCentre:
        return WavScaleYCentreRange(trace);
    case ScaleValue::XPerDiv:
        return WavScaleXDivRange(TraceTable[trace].Window);
    case ScaleValue::XStart:
        return WavScaleXStartRange(TraceTable[trace].Window);
    }
    // Reached only by a number outside the enum. Without a default case, the compiler can warn of
    // an enumerator that is not handled.
    return {};
}

std::string textOf(ScaleValue value, int trace, double number)
{
    switch (value) {
    case ScaleValue::YPerDiv:
        return WavScaleYValueTextDiv(number, trace, false);
    case ScaleValue::YCentre:
        return WavScaleYValueText(number, trace);
    case ScaleValue::XPerDiv:
        return WavScaleXValueTextDiv(number, trace, false);
    case ScaleValue::XStart:
        return WavScaleXValueText(number, trace);
    }
    return {};
}

// Climbs the ladder from the low end of the range. The comparison rounds, so a rung that misses
// the high end by a rounding error is still listed.
Values rungsOf(ScaleRange range, const Ladder& ladder)
{
    Values rungs;
    for (double rung = range.Low; DblLeRound(rung, range.High, ladder.Exponent); rung = WavScaleStepUp(rung, ladder)) {
        // After 256 rungs the climb stops and the high end closes the list, so the largest value
        // can still be picked. The list has at most 257 numbers and still counts as complete.
        if (std::ssize(rungs.Numbers) == MostRungs) {
            rungs.Numbers.push_back(range.High);
            break;
        }
        rungs.Numbers.push_back(rung);
    }
    return rungs;
}

/// The multiples of `step` in the range, rising.
Values placesAround(double present, double step, ScaleRange range, int exponent)
{
    // A step of zero would be a divisor below; the list stays empty and counts as complete.
    if (step <= 0)
        return {};
    const double middle = GenMultiple(present, step);
    const auto stepsIn = [step](double distance) {
        // Zero as the lower bound covers a middle that lies outside the range. Rounding may count
        // one step too many: from 3 down to 0.4 in steps of 1 gives 2.6, so 3 steps, and the range
        // test in the loop drops the place at 0.
        return std::clamp(platform::roundToInt(distance / step), 0, MostPlaces);
    };
    const int below = stepsIn(middle - range.Low);
    const int above = stepsIn(range.High - middle);

    // With step 1, present 2 and range -5 to 5, there are 7 below and 3 above, and all 11 places
    // are listed. With present 500 and range 0 to 1000, both counts are held at 128, the list is
    // cut, and 64 on each side give 436 to 564.
    Values places{.Numbers = {}, .Complete = below + above < MostPlaces};
    const int reach = places.Complete ? MostPlaces : MostPlaces / 2;
    for (int count = -std::min(below, reach); count <= std::min(above, reach); ++count) {
        // Each place is computed from the middle, so rounding errors do not add up along the list.
        if (const double place = middle + count * step; DblInRound(place, range.Low, range.High, exponent))
            places.Numbers.push_back(place);
    }
    return places;
}

Values valuesOf(ScaleValue value, int trace)
{
    const TraceRecord& record = TraceTable[trace];
    const WaveDataRecord& curve = WvShownOrBlank(trace);
    const ScaleRange range = rangeOf(value, trace);
    const int xExponent = WavScaleXExp(record.Window, Precision::Resolution);
    switch (value) {
    case ScaleValue::YPerDiv:
        return rungsOf(range, WavScaleYLadder(curve));
    case ScaleValue::YCentre: {
        Values centres = placesAround(record.YCentre, record.YPerDiv, range, curve.YExponent);
        // The highest centre comes first, so the list runs from top to bottom as the axis does.
        std::ranges::reverse(centres.Numbers);
        return centres;
    }
    case ScaleValue::XPerDiv:
        return rungsOf(range, {.Kind = curve.XLadder, .Exponent = xExponent, .ExtraStop = curve.XPerDiv});
    case ScaleValue::XStart: {
        // A division wider than the whole range would leave hardly a place to choose: 10 in a
        // range of 0 to 4 offers only 0. The sample interval is the step then.
        const bool byDivisions = record.XPerDiv <= range.High - range.Low;
        const double step = byDivisions ? record.XPerDiv : WavScaleMinSampleInterval(record.Window);
        return placesAround(record.XStart, step, range, xExponent);
    }
    }
    return {};
}

struct ValueFacts {
    double TraceRecord::* Field;
    ScaleResult (*Set)(double value, int trace, bool redraw);
    TextId RangeMessage;
};

const ValueFacts& factsOf(ScaleValue value)
{
    // The table is indexed by the enumerator, so its rows must keep the order of ScaleValue. The
    // assertion checks their number, not their order.
    static constexpr auto InOrderOfValues = std::to_array<ValueFacts>({
        {&TraceRecord::YPerDiv, WavScaleSetYDiv, Text::WaveYScaleRange},
        {&TraceRecord::YCentre,
         [](double centre, int trace, bool redraw) { return WavScaleSetYCentre(centre, trace, redraw); },
         Text::WaveYCentreRange},
        {&TraceRecord::XPerDiv, WavScaleSetXDiv, Text::WaveXScaleRange},
        {&TraceRecord::XStart, WavScaleSetXStart, Text::WaveXStartRange},
    });
    static_assert(InOrderOfValues.size() == ScaleValueCount);
    return InOrderOfValues[static_cast<std::size_t>(value)];
}

}  // namespace

std::string ScaleValueText(ScaleValue value, int trace)
{
    return textOf(value, trace, TraceTable[trace].*factsOf(value).Field);
}

ScaleChoices ScaleValueChoices(ScaleValue value, int trace)
{
    const auto [numbers, complete] = valuesOf(value, trace);
    ScaleChoices choices{.Entries = {}, .Complete = complete};
    // Neighbouring numbers may round to the same text; ScaleField::setEntries leaves out such
    // repeats.
    for (const double number : numbers)
        choices.Entries.push_back(textOf(value, trace, number));
    return choices;
}

std::string ScaleValueAllowed(ScaleValue value, int trace)
{
    const TraceRecord& record = TraceTable[trace];
    const bool timeAxis = isX(value) && WavScaleXIsTime(WvShownOrBlank(trace));
    // A start on a time axis is typed with time separators and without a unit, so prefixes and
    // unit letters are not let in.
    if (timeAxis && value == ScaleValue::XStart)
        return std::string("+- 0123456789") + IniTimeSep() + IniDecimalSep();

    std::string allowed = ScaleValueCharacters(isX(value) ? record.XUnit : record.YUnit);
    // Only places can lie below zero; a value per division takes no sign.
    if (value == ScaleValue::XStart || value == ScaleValue::YCentre)
        allowed += "+-";
    // Only the x value per division gets here with a time axis. The field tests single characters,
    // so the words merely add their letters, and repeated letters do no harm.
    if (timeAxis) {
        for (const TextId word :
             {Text::UnitSeconds, Text::UnitMinutes, Text::UnitHours, Text::UnitDays, Text::UnitWeeks})
            allowed += LangStr(word);
    }
    return allowed;
}

ScaleResult ScaleValueSet(ScaleValue value, int trace, std::string_view text)
{
    const TraceRecord& record = TraceTable[trace];
    const auto number = isX(value) ? StrParseScaleValue(text, record.XUnit, WavScaleXIsTime(WvShownOrBlank(trace)))
                                   : StrParseScaleValue(text, record.YUnit, false);
    // A text that cannot be read gives the same result as a number out of range, so the dialog
    // answers both with the range message.
    return number ? factsOf(value).Set(*number, trace, true) : ScaleResult::OutOfRange;
}

void ScaleValueShowRange(ScaleValue value, int trace)
{
    const ScaleRange range = rangeOf(value, trace);
    const std::string low = textOf(value, trace, range.Low);
    const std::string high = textOf(value, trace, range.High);
    // The texts are compared, not the numbers: ends that differ by less than the display shows
    // would read as a range from a value to itself.
    if (value == ScaleValue::XStart && low == high)
        MsgShowId1(Text::WaveXStartFixed, low);
    else
        MsgShowId2(factsOf(value).RangeMessage, low, high);
}
