/*
 * Takes a reply to its shown digits in two steps, both steered by MtValueKind. MtParseReply cuts
 * out the value and brings it into the form kept in RawValue; MtFormatValue later turns RawValue
 * into display text and returns the exponent of the prefix. The second step depends on more than
 * the reading itself: on the input ranges, on whether another program is asking, and for some
 * readings on a further query to the instrument.
 */
#include "app/screens/meter/reading_texts.h"

#include "app/link/meter_queries.h"
#include "app/link/models.h"
#include "app/screens/meter/display_format.h"
#include "app/screens/meter/instrument_codes.h"
#include "app/screens/meter/reading_numbers.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "app/services/string_tools.h"
#include "texts/meter.h"

namespace {

std::string OverloadText(Overload overload)
{
    if (overload == Overload::NoValue)
        return LangStr(Text::ReadingNoValue);
    return LangStr(overload == Overload::Above ? Text::ReadingOverRange : Text::ReadingUnderRange);
}

bool IsOfInputB(int code)
{
    return (code >= MainReadingB && MtIsInputReading(code)) || MtIsCursorReading(code) || code == 91 || code == 92;
}

double ReferenceValue(const MeterReading& reading)
{
    if (!reading.Flags.Companion)
        return MtNumber(reading.RawValue);
    // A companion reading is scaled by the sub reading of its own input, so formatting it costs a
    // query. A reply that cannot be used parses to an empty text and counts as 0.
    const ByteArray reply = InsQueryMeter(IsOfInputB(reading.Code) ? SubReadingB : SubReadingA, false);
    return MtNumber(MtParseReply(reading, std::string(reply.begin(), reply.end())));
}

ShownValue Show(const MeterReading& reading)
{
    const bool bare = MtValueKind(reading) == ValueKind::Bare;
    const InputRange& range = InputRanges[IsOfInputB(reading.Code) ? 1 : 0];
    // Overloads come first, because their codes are numbers too and would otherwise be formatted
    // as huge values.
    if (const Overload overload = MtOverload(reading.RawValue); overload != Overload::None)
        return {OverloadText(overload), bare ? MtOverloadPrefix(reading.Flags, range) : 0};
    // Other programs get the number as it is, and the unit without a prefix.
    if (DdeCommandActive)
        return {reading.RawValue};
    if (bare)
        return MtFormatDisplay(reading.RawValue, ReferenceValue(reading), reading.Flags, range);
    const auto [mantissa, exponent] = MtSplitExp(reading.RawValue);
    return {mantissa, exponent};
}

}  // namespace

ValueKind MtValueKind(const MeterReading& reading)
{
    const bool secondary = MtIsCursorReading(reading.Code) || MtIsHarmonicsReading313(reading.Code);
    const bool bare = InsEffectiveType() == InstrumentType::Brask311 || (InsIs31x(ConnectedType) && !secondary);
    return bare ? ValueKind::Bare : ValueKind::Formatted;
}

std::string MtParseReply(const MeterReading& reading, std::string_view reply)
{
    const bool bare = MtValueKind(reading) == ValueKind::Bare;
    if (bare && reply.find(reading.Name) != std::string_view::npos)
        reply.remove_prefix(reading.Name.size());
    // The value ends at the first comma or carriage return; without either, the whole rest is
    // taken.
    const std::string_view value = StrTrim(reply.substr(0, reply.find_first_of(",\r")));
    if (!MtIsPlausible(value))
        return {};
    return bare ? MtPointToEnd(value) : MtStripZeros(value);
}

int MtMinExponent(const ReadingFlags& flags)
{
    if (!InsIs31x(ConnectedType))
        return AcqModeCache == AcquisitionMode::Scope ? -6 : -4;
    return flags.Kind == FormatKind::Duration ? -9 : flags.Kind == FormatKind::Capacitance ? -11 : -4;
}

int MtRawExponent(const MeterReading& reading)
{
    // "12.50" gives "1E-2" and so -2. A bare value such as "1234E-03" has no point left, passes
    // through unchanged and gives -3.
    return MtValueExp(MtResolutionText(reading.RawValue), MtMinExponent(reading.Flags));
}

int MtFormatValue(MeterReading& reading)
{
    const ShownValue shown = Show(reading);
    reading.ValueText = shown.Digits;
    return shown.Prefix;
}
