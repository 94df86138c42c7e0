/*
 * Builds the name, label, unit and display flags of a reading from the codes in the instrument's
 * list. Both entry points start from the measuring function, let the unit code override the
 * result, and end with `Complete`, which adds what the reading's number tells: the relative mark,
 * a fixed name such as maximum, the input and the sub suffix. The order matters, because later
 * steps replace or extend what earlier ones left. The 313 has its own function table and unit
 * names, and one more step for its harmonics.
 */
#include "app/screens/meter/names_31x.h"

#include "app/link/units.h"
#include "app/screens/meter/instrument_codes.h"
#include "app/services/general.h"
#include "app/services/language.h"
#include "texts/meter.h"
#include "texts/units.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {

using enum FormatKind;

// How the readings of one function are named and formatted. `Plus` asks for a plus sign on values
// that are not negative.
struct FunctionRule {
    int Function;
    TextId Name;
    FormatKind Kind = Ranged;
    bool Plus = false;
};

// No number here recurs in a model's table, so at most one rule applies to a function.
constexpr FunctionRule CommonFunctions[] = {
    {1, Text::ReadingDc, Ranged, true},
    {2, Text::ReadingAc},
    {3, Text::ReadingAcDc},
    {4, Text::ReadingPeakToPeak, Peak},
    {5, Text::ReadingPeakMax, Peak, true},
    {6, Text::ReadingPeakMin, Peak, true},
    {7, Text::ReadingCrest},
    {8, Text::ReadingPeriod},
    {9, Text::ReadingDutyLow, Percent},
    {10, Text::ReadingDutyHigh, Percent},
    {11, Text::ReadingFrequency, Frequency},
    {12, Text::ReadingPulseLow, Duration},
    {13, Text::ReadingPulseHigh, Duration},
    {15, Text::ReadingDiode, DiodeVoltage},
};

constexpr FunctionRule Functions31x[] = {
    {14, Text::ReadingPhase, WholeDegrees, true},
    {37, Text::ReadingSpeed1, Speed},
    {38, Text::ReadingSpeed2, Speed},
    {39, Text::ReadingSpeed3, Speed},
    {40, Text::ReadingSpeed4, Speed},
};

// The same number can differ by model: 37 is a speed in `Functions31x` and the inrush here.
constexpr FunctionRule Functions313[] = {
    {14, Text::ReadingPhase, WholeDegrees},
    {16, Text::ReadingContinuity, Peak, true},
    {17, Text::ReadingSurge, Peak},
    {18, Text::ReadingSag, Peak},
    {19, Text::ReadingReactivePower},
    {20, Text::ReadingApparentPower},
    {21, Text::ReadingRealPower},
    {22, Text::ReadingPowerFactor},
    {23, Text::ReadingFundamental, Frequency},
    {24, Text::ReadingFundamentalRms},
    {25, Text::ReadingHarmonicRms},
    {26, Text::ReadingHarmonicOrder, Speed},
    {27, Text::ReadingSpeed1, Speed},
    {28, Text::ReadingSpeed2, Speed},
    {29, Text::ReadingSpeed3, Speed},
    {30, Text::ReadingSpeed4, Speed},
    {31, Text::ReadingReactivePower},
    {32, Text::ReadingApparentPower},
    {33, Text::ReadingRealPower},
    {34, Text::ReadingPowerFactor},
    {35, Text::ReadingDuration, Duration},
    {36, Text::ReadingDisplacement},
    {37, Text::ReadingInrush},
    {38, Text::ReadingTotalReactive},
    {39, Text::ReadingTotalApparent},
    {40, Text::ReadingTotalReal},
};

bool IsHarmonic(int code)
{
    return InRangeLong(code, 81, 92);
}

void Rename(MeterReading& reading, TextId name, FormatKind kind, bool plus = false)
{
    reading.Name = LangStr(name);
    // The flags are replaced as a whole, which also clears `Signed` and `Companion`; those must be
    // set after the last call.
    reading.Flags = {.Kind = kind, .Plus = plus};
}

void DescribeFunction(MeterReading& reading, int function, std::span<const FunctionRule> modelRules)
{
    // A function without a rule, such as 0, keeps this blank name and the default flags unless a
    // later step sets them.
    reading.Name = "   ";
    reading.Flags = {};
    for (const auto rules : {std::span<const FunctionRule>(CommonFunctions), modelRules}) {
        if (const auto rule = std::ranges::find(rules, function, &FunctionRule::Function); rule != rules.end())
            Rename(reading, rule->Name, rule->Kind, rule->Plus);
    }
}

// Expects the function's name and flags and the unit's name to be in place, since a unit without a
// case leaves them as they are.
void DescribeUnit(MeterReading& reading, const ListedReading& listed)
{
    switch (listed.UnitCode) {
    case UnitOhm:
        // Ohms are formatted as a resistance even in the continuity test, whose rule for the 313
        // would make them a peak.
        Rename(reading, listed.Function == FunctionContinuity ? Text::ReadingContinuity : Text::ReadingResistance,
               Resistance);
        break;
    case UnitFarad:
        Rename(reading, Text::ReadingCapacitance, Capacitance);
        break;
    case UnitCelsius:
    case UnitFahrenheit:
        Rename(reading, Text::ReadingTemperature, Temperature, true);
        break;
    case UnitPercent:
        reading.Unit = LangStr(Text::UnitPercent);
        // Duty cycles are percentages by their function and stay without a sign. For other
        // functions `Signed` makes `MtFormatDisplay` use the percent format and write a plus too.
        reading.Flags.Signed = reading.Flags.Kind != Percent;
        break;
    case UnitDbm50:
    case UnitDbm600:
    case UnitDbv:
        if (InRangeLong(listed.Function, FunctionDc, FunctionAcDc)) {
            // The names run by unit, and within a unit by function: `UnitDbv` with `FunctionAc`
            // gives 3 * 2 + 2 - 1 = 7.
            const int offset = 3 * (listed.UnitCode - UnitDbm50) + listed.Function - FunctionDc;
            reading.Name = LangStr(Text::ReadingDbm50Dc + offset);
        }
        // This holds for other functions as well, which keep their name but are shown in the
        // decibel format.
        reading.Flags = {.Kind = Decibels};
        break;
    default:
        break;
    }
}

/// The units that only the 313 has, for harmonics.
void DescribeUnit313(MeterReading& reading, const ListedReading& listed)
{
    const std::string harmonic = IsHarmonic(listed.Code) ? LangStr(Text::ReadingHarmonic) : "";
    switch (listed.UnitCode) {
    case UnitHertz:
        // Other frequencies keep the name that their function gave them.
        if (!IsHarmonic(listed.Code))
            return;
        Rename(reading, Text::ReadingFrequency, Frequency);
        break;
    case Unit313KFactor:
        // The K factor and the distortion return at once and so get no harmonic prefix.
        return Rename(reading, Text::ReadingKFactor, Ranged);
    case Unit313Distortion:
        return Rename(reading, Text::ReadingDistortion, Ranged, true);
    case Unit313Degrees:
        Rename(reading, Text::ReadingPhase, WholeDegrees, true);
        break;
    case Unit313OfRms:
        reading.Name = LangStr(Text::ReadingShareOfRms);
        break;
    case Unit313OfFundamental:
        reading.Name = LangStr(Text::ReadingShareOfFundamental);
        break;
    default:
        return;
    }
    // Each case that gets here has just set a new name, so a harmonic prefix that `MtDescribe313`
    // put before the old one is not doubled.
    reading.Name.insert(0, harmonic);
}

/// The name that a reading has by its number, whatever is measured.
std::optional<TextId> NameByCode(const ListedReading& listed)
{
    const auto ifLevel = [&](TextId name) {
        // With a unit other than volt or ampere there is no cursor name, and the reading keeps the
        // one from its function or unit.
        return listed.UnitCode == UnitVolt || listed.UnitCode == UnitAmpere ? std::optional(name) : std::nullopt;
    };
    const auto isTime = [&](int function) { return listed.Function == function && listed.UnitCode == UnitSecond; };
    switch (listed.Code) {
    case 13:
    case 23:
        return Text::ReadingMaximum;
    case 14:
    case 24:
        return Text::ReadingAverage;
    case 15:
    case 25:
        return Text::ReadingMinimum;
    case 31:
        return ifLevel(Text::ReadingCursor1);
    case 41:
        return ifLevel(Text::ReadingCursor2);
    case 53:
        return ifLevel(Text::ReadingCursorHigh);
    case 54:
        return ifLevel(Text::ReadingCursorMean);
    case 55:
        return ifLevel(Text::ReadingCursorLow);
    case 61:
        // Number 61 serves three readings. With seconds, function 33 or 34 makes it a rise or fall
        // time; without a function it is the difference between the cursors, if it is a level.
        if (isTime(FunctionRiseTime))
            return Text::ReadingRiseTime;
        if (isTime(FunctionFallTime))
            return Text::ReadingFallTime;
        return listed.Function == FunctionNone ? ifLevel(Text::ReadingCursorDifference) : std::nullopt;
    case 71:
        return isTime(FunctionNone) ? std::optional(Text::ReadingCursorTime) : std::nullopt;
    default:
        return std::nullopt;
    }
}

/// 1 for A, 2 for B, or 0.
int InputOf(const ListedReading& listed)
{
    // The tens digit is the input: 11 to 15 give 1, and 21 to 25 give 2.
    if (MtIsInputReading(listed.Code))
        return listed.Code / 10;
    return MtIsCursorReading(listed.Code) ? listed.Source : 0;
}

void Complete(MeterReading& reading, const ListedReading& listed, int input)
{
    // This has to follow the steps that call `Rename`, which would clear both flags. `NameByCode`
    // has no entry for 11 and 21, so the suffix is not overwritten.
    if (listed.Relative && (listed.Code == MainReadingA || listed.Code == MainReadingB)) {
        reading.Flags.Plus = reading.Flags.Companion = true;
        reading.Name += LangStr(Text::ReadingRelative);
    }
    if (const auto name = NameByCode(listed))
        reading.Name = LangStr(*name);
    // The source of a cursor reading can be another number, such as 12 for A and B combined; it
    // then gets no input prefix.
    if (input == 1 || input == 2)
        reading.Name.insert(0, LangStr(input == 1 ? Text::ReadingInputA : Text::ReadingInputB));
    // Taken before the suffix is added, so the label of a sub reading does not contain it.
    reading.Label = reading.Name;
    if (listed.Code == SubReadingA || listed.Code == SubReadingB)
        reading.Name += " Sub";
}

}  // namespace

void MtDescribe31x(MeterReading& reading, const ListedReading& listed)
{
    DescribeFunction(reading, listed.Function, Functions31x);
    // Unit 20 is also `UnitVar`, so the function has to confirm the speed. That works only once
    // `DescribeFunction` has set the kind.
    const bool isSpeed = listed.UnitCode == Unit31xSpeed && reading.Flags.Kind == Speed;
    reading.Unit = isSpeed ? LangStr(Text::UnitRpm) : InsUnitName(listed.UnitCode);
    // Comes after the unit's name because it replaces that name for percentages.
    DescribeUnit(reading, listed);
    Complete(reading, listed, InputOf(listed));
}

void MtDescribe313(MeterReading& reading, const ListedReading& listed)
{
    DescribeFunction(reading, listed.Function, Functions313);
    if (InRangeLong(listed.Function, FunctionDc, FunctionPeakMin)) {
        // Volts and amperes share the names of their functions, so a letter tells them apart. The
        // harmonic text is inserted later and therefore stands before the letter.
        if (listed.UnitCode == UnitVolt || listed.UnitCode == UnitAmpere)
            reading.Name.insert(0, listed.UnitCode == UnitVolt ? "V " : "A ");
        if (listed.UnitCode == UnitWatt && listed.Function <= FunctionAcDc)
            reading.Name = LangStr(Text::ReadingRealPower);
        if (listed.Function == FunctionAc && IsHarmonic(listed.Code))
            reading.Name.insert(0, LangStr(Text::ReadingHarmonic));
    }
    reading.Unit = InsUnitName2(listed.UnitCode);
    DescribeUnit(reading, listed);
    DescribeUnit313(reading, listed);

    // `InputOf` returns 0 for these four codes, so their input is settled here.
    const bool ofA = listed.Code == 81 || listed.Code == 82;
    const bool ofB = listed.Code == 91 || listed.Code == 92;
    Complete(reading, listed, ofA ? 1 : ofB ? 2 : InputOf(listed));
}
