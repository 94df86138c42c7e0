/*
 * Turns x and y values into a number and a unit, with digits down to the display exponent of the
 * curves. One group of functions uses a prefix shared by the whole trace, so that values in a
 * column or on an axis can be compared; the other picks the prefix for each value and trims zeros,
 * as suits a single scale setting. X values in seconds may be written as durations instead.
 */
#include "app/waveforms/scales/value_texts.h"

#include "app/services/language.h"
#include "app/services/settings.h"
#include "app/services/time_text.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/tables.h"
#include "kw47/wav.h"
#include "texts/waveforms.h"

#include <algorithm>
#include <optional>

namespace {

/// The prefix that suits `value`, but none finer than the last digit shown.
int prefixExponent(double value, int displayExponent)
{
    // Steps of 3 lead from one prefix to the next. Starting at -6 with the last digit at -2, the
    // exponent becomes -3 and then 0.
    int exponent = EngExponent(value);
    while (exponent < displayExponent)
        exponent += 3;
    return exponent;
}

int xDisplayExponent(int trace)
{
    return WavScaleXExp(TraceTable[trace].Window, Precision::Display);
}

std::string joined(const ValueText& text)
{
    return text.Number + ' ' + text.Unit;
}

ValueText trimmed(const ValueText& text, bool perDivision, TextId suffix)
{
    return {WavScaleTrimZeros(text.Number), perDivision ? text.Unit + LangStr(suffix) : text.Unit};
}

}  // namespace

int WavScaleXExp(int window, Precision precision)
{
    // Starting from 0 instead would hide positive exponents: a single curve with an exponent of 2
    // must give 2.
    std::optional<int> finest;
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        const int exponent = precision == Precision::Resolution ? curve.XExponent : curve.XDigits;
        finest = std::min(finest.value_or(exponent), exponent);
    }
    return finest.value_or(0);
}

int WavScaleXDigits(int trace)
{
    return prefixExponent(TraceTable[trace].XPerDiv, xDisplayExponent(trace));
}

int WavScaleYDigits(int trace)
{
    const WaveDataRecord& curve = WvShownOrBlank(trace);
    // Without a valid maximum, or when all data are 0, the size of the data says nothing about the
    // prefix, and the y per division decides instead.
    const double largest = WvLvlValid(curve.MaxLevel) ? WavScaleYDataAbsMax(curve) : 0;
    return prefixExponent(largest != 0 ? largest : TraceTable[trace].YPerDiv, curve.YDigits);
}

bool WavScaleXIsTime(const WaveDataRecord& curve)
{
    // 1000 samples at 2 ms last 2 s and count as time. At 0.5 ms they last 0.5 s and get a prefix,
    // unless the resolution is whole seconds or coarser.
    return curve.XUnit == "s" && (curve.SampleCount * curve.SampleInterval >= 1 || curve.XExponent >= 0);
}

bool WavScaleXIsTimeAll(int window)
{
    const auto traces = WvTraces(window);
    // `all_of` is true for an empty range, so a window without traces is excluded first.
    return !traces.empty() &&
           std::ranges::all_of(traces, [](int trace) { return WavScaleXIsTime(WvShownOrBlank(trace)); });
}

ValueText WavScaleXValueNumber(double value, int trace)
{
    if (WavScaleXIsTime(WvShownOrBlank(trace)))
        return StrFormatDuration(value, DurationForm::Clock, xDisplayExponent(trace));
    return StrValPrefixText(value, xDisplayExponent(trace), WavScaleXDigits(trace), TraceTable[trace].XUnit);
}

std::string WavScaleXValueText(double value, int trace)
{
    const ValueText text = WavScaleXValueNumber(value, trace);
    // A text without a unit must not end in a space.
    return text.Unit.empty() ? text.Number : joined(text);
}

ValueText WavScaleYValueCore(double value, int prefixExponent, int trace)
{
    return StrValPrefixText(value, WvShownOrBlank(trace).YDigits, prefixExponent, TraceTable[trace].YUnit);
}

ValueText WavScaleYValueNumber(double value, int trace)
{
    return WavScaleYValueCore(value, WavScaleYDigits(trace), trace);
}

std::string WavScaleYValueText(double value, int trace)
{
    return joined(WavScaleYValueNumber(value, trace));
}

ValueText WavScaleLevelText(int level, int trace)
{
    const WaveDataRecord& curve = WvShownOrBlank(trace);
    if (curve.SampleCount == 0)
        return {};
    // The special levels are markers without a y value, so they are sorted out before the
    // conversion.
    switch (level) {
    case LvlNoValue:
        return {LangStr(Text::WaveLevelNoValue), {}};
    case LvlOverRange:
        return {LangStr(Text::WaveLevelOverRange), {}};
    case LvlInvalid:
        return {LangStr(Text::WaveLevelInvalid), {}};
    default:
        return WavScaleYValueNumber(WvLvlYval(level, curve), trace);
    }
}

ValueText WavScaleXValueParts(double value, int trace, bool perDivision)
{
    const TraceRecord& record = TraceTable[trace];
    // Asks the whole window, unlike `WavScaleXValueNumber`, which looks at its own trace only. The
    // x scale is common, so one trace that is not in time gives all of them prefixes.
    const ValueText text = WavScaleXIsTimeAll(record.Window)
                               ? StrFormatDuration(value, DurationForm::Units, xDisplayExponent(trace))
                               : StrValPrefixText(value, xDisplayExponent(trace), EngExponent(value), record.XUnit);
    return trimmed(text, perDivision, Text::WaveXPerDivision);
}

std::string WavScaleXValueTextDiv(double value, int trace, bool perDivision)
{
    return joined(WavScaleXValueParts(value, trace, perDivision));
}

ValueText WavScaleYValueParts(double value, int trace, bool perDivision)
{
    return trimmed(WavScaleYValueCore(value, EngExponent(value), trace), perDivision, Text::WaveYPerDivision);
}

std::string WavScaleYValueTextDiv(double value, int trace, bool perDivision)
{
    return joined(WavScaleYValueParts(value, trace, perDivision));
}

std::string WavScaleTrimZeros(std::string_view number)
{
    const char separator = IniDecimalSep();
    // Zeros of a whole number count, so 100 stays as it is. With a point as separator, 2.50
    // becomes 2.5, and 3.00 becomes 3 once the separator goes too. The search for zeros stops at
    // the separator at the latest, so `back` has a character to read.
    if (number.find(separator) != std::string_view::npos) {
        number = number.substr(0, number.find_last_not_of('0') + 1);
        if (number.back() == separator)
            number.remove_suffix(1);
    }
    return std::string(number);
}
