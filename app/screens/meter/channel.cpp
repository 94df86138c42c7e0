/*
 * Stores meter readings as whole-number levels in the first block of a curve, where a level counts
 * steps of LevelUnit from YOffset. MtInitChannel has to come first; then MtSmpLevel turns a
 * reading into a level and MtSmpAdd appends it. A value too large for the scale makes MtSmpLevel
 * coarsen the levels already stored, so a level must be computed against the curve as it stands.
 * Changes of scale and offset made along the way are also passed to the Kwr functions, with the
 * reading's channel.
 */
#include "app/screens/meter/channel.h"

#include "app/link/operations/series.h"
#include "app/link/units.h"
#include "app/screens/meter/reading_numbers.h"
#include "app/screens/meter/reading_texts.h"
#include "app/screens/meter/recording_writer.h"
#include "app/services/general.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/scales/ladders.h"
#include "kw47/elements.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ChannelLevelSpan = 16383;

void SetResolution(WaveDataRecord& curve, int exponent)
{
    curve.YExponent = curve.YDigits = exponent;
    curve.LevelUnit = WavScalePower(exponent);
}

int FirstResolution(const MeterReading& reading)
{
    return MtValueKind(reading) == ValueKind::Formatted ? reading.Decimals : MtRawExponent(reading);
}

// 0 stays 0, 1 and 1024 give 1024, and 1025 gives 2048.
int RoundUpToStep(int count)
{
    constexpr int GrowthStep = 1024;
    return (count + GrowthStep - 1) / GrowthStep * GrowthStep;
}

// LvlNoValue means that there is no extreme yet, so the first level becomes both minimum and
// maximum.
void TakeIn(std::int32_t level, std::int32_t& minimum, std::int32_t& maximum)
{
    minimum = minimum == LvlNoValue ? level : std::min(minimum, level);
    maximum = maximum == LvlNoValue ? level : std::max(maximum, level);
}

// Makes the unit coarser by the given decades and divides the levels to match. With one decade,
// level 8000 at 0.001 becomes 800 at 0.01, still 8 above the offset.
void MtRescale(int decades, WaveDataRecord& curve, const MeterReading& reading)
{
    const auto divisor = platform::roundToInt<std::int32_t>(WavScalePower(decades));
    curve.YExponent += decades;
    curve.LevelUnit = WavScalePower(curve.YExponent);
    KwrPutYUnitVal(curve, reading.KwrChannel);
    MtLvlDivide(divisor, curve);
    KwrPutLvlDiv(divisor, reading.KwrChannel);
}

void MtWidenRange(WaveDataRecord& curve, const MeterReading& reading, double neededUnit)
{
    // The largest power of ten that a 32-bit divisor can be.
    constexpr int LargestStep = 9;

    if (!DblGtRound(neededUnit, curve.LevelUnit, curve.YExponent))
        return;
    // Rounded up to a whole power of ten, so the unit is never finer than needed: 0.00366 has a
    // logarithm of about -2.44 and gives -2.
    const int exponent = platform::truncateToInt(std::ceil(std::log10(neededUnit)));
    // A jump of 11 decades is made as 9 and then 2.
    while (curve.YExponent < exponent)
        MtRescale(std::min(exponent - curve.YExponent, LargestStep), curve, reading);
}

/// The first real value becomes level 0. If only overloads came before it, the resolution was a guess until now.
void StartAt(double value, WaveDataRecord& curve, const MeterReading& reading)
{
    if (!curve.Blocks[0].AllValid) {
        SetResolution(curve, MtRawExponent(reading));
        KwrPutYUnitVal(curve, reading.KwrChannel);
        KwrPutYDigits(curve, reading.KwrChannel);
    }
    if (curve.YOffset != value) {
        curve.YOffset = value;
        KwrPutYOffset(curve, reading.KwrChannel);
    }
}

}  // namespace

void MtInitChannel(int sourceCode, WaveDataRecord& curve, const MeterReading* reading)
{
    WavRegCurveFreeBlocks(curve);
    MtEmptyChannel(curve);
    curve.SourceCode = sourceCode;
    curve.XUnit = std::string("s");
    curve.XLadder = LadderKind::Time;
    curve.XOrigin = curve.XStart = curve.YOffset = 0;
    curve.LevelSpan = ChannelLevelSpan;
    MtSetInterval(curve, std::max(MultTrSettings.AcqInterval, 1));
    SetResolution(curve, reading ? FirstResolution(*reading) : UnknownExponent);
    if (reading) {
        curve.Name = reading->Label;
        curve.YUnit = reading->Unit;
    }
}

void MtSetInterval(WaveDataRecord& curve, double seconds)
{
    WavRegXUnitParse(InsFmtSci(seconds), curve);
    curve.SampleInterval = seconds;
    curve.XPerDiv = MtSpanOfInterval(seconds);
}

// Resets counts and extremes but frees nothing. The extremes matter: MtSmpLevel takes a MaxLevel
// that is not real as the sign that the next value is the first.
void MtEmptyChannel(WaveDataRecord& curve)
{
    curve.SampleCount = curve.Blocks[0].Count = 0;
    curve.Blocks[0].AllValid = true;
    curve.MaxLevel = curve.MinLevel = curve.MaxAnyLevel = curve.MinAnyLevel = LvlNoValue;
}

bool MtSmpAdd(WaveDataRecord& curve, std::int32_t level, int count)
{
    if (count <= 0)
        return true;
    CurveBlock& block = curve.Blocks[0];
    const int total = block.Count + count;
    // The capacity is not stored but inferred from Count rounded up, so memory is asked for only
    // when a step of 1024 is crossed. On failure the count is still the old one.
    if (total > RoundUpToStep(block.Count) &&
        GenElemsAlloc(block.LevelBlock, RoundUpToStep(total), static_cast<int>(sizeof level), true) != 0)
        return false;
    const LockedElems<std::int32_t> levels(block.LevelBlock, total);
    std::ranges::fill(levels.last(static_cast<std::size_t>(count)), level);
    curve.SampleCount = block.Count = total;

    if (LvlIsReal(level))
        TakeIn(level, curve.MinLevel, curve.MaxLevel);
    else
        block.AllValid = false;
    // These extremes take in overloads as well, which MinLevel and MaxLevel leave out.
    if (level != LvlNoValue)
        TakeIn(level, curve.MinAnyLevel, curve.MaxAnyLevel);
    return true;
}

std::int32_t MtSmpLevel(WaveDataRecord& curve, const MeterReading& reading)
{
    const Overload overload = reading.RawValue.empty() ? Overload::NoValue : MtOverload(reading.RawValue);
    if (overload != Overload::None)
        return overload == Overload::Above ? LvlOverRange : overload == Overload::Below ? LvlInvalid : LvlNoValue;

    // YDigits follows the finest reading so far but never goes below YExponent: with -3 for the
    // scale, -2 so far and a reading of -4, it becomes -3.
    if (const int digits = std::max(curve.YExponent, std::min(curve.YDigits, MtRawExponent(reading)));
        digits != curve.YDigits) {
        curve.YDigits = digits;
        KwrPutYDigits(curve, reading.KwrChannel);
    }
    const double value = MtNumber(reading.RawValue);
    if (!LvlIsReal(curve.MaxLevel)) {
        StartAt(value, curve, reading);
        return 0;
    }
    // Half the span has to hold the distance from the offset. A value 30 away needs 60 / 16383,
    // about 0.00366, so a unit of 0.001 grows to 0.01 and the level is 3000. This has to happen
    // before the conversion below.
    MtWidenRange(curve, reading, std::abs(value - curve.YOffset) * 2 / curve.LevelSpan);
    return WvYvalLvl(value, curve);
}

bool MtShiftOffset(double offset, WaveDataRecord& curve, const MeterReading& reading)
{
    if (DblEqRound(offset, curve.YOffset, curve.YExponent))
        return true;
    // Moving the offset from 5 to 3 at a unit of 0.001 gives a shift of 2000, so a stored 5 goes
    // from level 0 to 2000. The 64 bits keep the sums below from overflowing.
    const std::int64_t shift = -std::int64_t{WvYvalLvl(offset, curve)};
    const int limit = curve.LevelSpan / 2;
    // Levels may reach 8191 either way; a shift beyond that is refused before anything has
    // changed.
    if (curve.MaxLevel + shift > limit || curve.MinLevel + shift < -limit)
        return false;
    MtLvlShift(static_cast<std::int32_t>(shift), curve);
    KwrPutLvlShift(static_cast<std::int32_t>(shift), reading.KwrChannel);
    curve.YOffset = offset;
    KwrPutYOffset(curve, reading.KwrChannel);
    return true;
}

void MtLvlShift(std::int32_t shift, WaveDataRecord& curve)
{
    WvLvlsAdd(curve.Blocks, shift);
    WvLvlMinMax(curve);
}

void MtLvlDivide(std::int32_t divisor, WaveDataRecord& curve)
{
    // Stored extremes are in levels too, so they have to be found again after the division.
    WvLvlsDiv(curve.Blocks, divisor);
    WvLvlMinMax(curve);
}
