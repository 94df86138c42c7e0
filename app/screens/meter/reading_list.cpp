/*
 * Reads the instrument's comma-separated list into a fixed number of slots. The first field of
 * each group, the code, picks a slot through the caller's rule, and the fields after it go into
 * that same slot.
 */
#include "app/screens/meter/reading_list.h"

#include "app/screens/meter/reading_numbers.h"
#include "app/screens/meter/readings.h"
#include "app/services/number_text.h"
#include "app/services/string_tools.h"
#include "platform/numbers.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

enum Field { Code, State, Source, Unit, Function, Relative, Resolution, FieldCount };

int FieldNumber(std::string_view text)
{
    const int number = platform::roundToInt(MtNumber(text));
    return std::in_range<std::int16_t>(number) ? number : 0;
}

int ResolutionExponent(std::string_view text)
{
    constexpr int Largest = 18;

    if (!MtIsPlausible(text) || !MtIsNumber(text))
        return 0;
    const int exponent = StrDigitExp(text, Digit::Last);
    // An exponent beyond 18 in either direction counts as 0.
    return std::abs(exponent) <= Largest ? exponent : 0;
}

void SetField(ListedReading& reading, int field, std::string_view text)
{
    const int number = FieldNumber(text);
    switch (field) {
    case Code:
        reading.Code = number;
        break;
    case State:
        reading.Available = number == 1;
        break;
    case Source:
        reading.Source = number;
        break;
    case Unit:
        reading.UnitCode = number;
        break;
    case Function:
        reading.Function = number;
        break;
    case Relative:
        reading.Relative = number == 1;
        break;
    default:
        reading.Decimals = ResolutionExponent(text);
    }
}

}  // namespace

std::vector<ListedReading> MtParseList(std::string_view reply, const SlotRule& slotOf)
{
    std::vector<ListedReading> slots(MaxReadings);
    ListedReading* reading = nullptr;
    int index = 0;
    for (const std::string_view text : StrSplit(reply.substr(0, reply.find('\r')), ',')) {
        // Index 7 gives position 1 and field 0: the code of the second reading.
        const int position = index / FieldCount;
        const int field = index++ % FieldCount;
        if (position == MaxReadings)
            break;
        // The first field is a code, so `reading` is set before its first use. The rule counts
        // from 1, and `at` throws if its result is outside the slots.
        if (field == Code)
            reading = &slots.at(static_cast<std::size_t>(slotOf(FieldNumber(text), position + 1) - 1));
        SetField(*reading, field, text);
    }
    return slots;
}
