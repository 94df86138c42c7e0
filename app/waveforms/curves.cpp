/*
 * Takes a curve record through its life: defaults, step texts parsed into numbers and exponents,
 * finishing, copying and freeing, with small computations on the finished record. Finishing is the
 * centre: it settles the steps, counts samples, averages a pair, finds extremes and then fits the
 * scales, each stage using what the one before has set. Code that divides by the sample interval
 * or level step needs them set first. The one shared state is a list of run extremes, filled while
 * a `FirstDrawingRuns` lives and found again by the address of the curve.
 */
#include "app/waveforms/curves.h"

#include "app/link/units.h"
#include "app/services/day_number.h"
#include "app/services/number_text.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/tables.h"
#include "kw47/gen.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int ElementSize = sizeof(std::int32_t);
constexpr int LeastLevelSpan = 255;

constexpr double LargestValue = 1e30;
constexpr double SmallestStep = 1e-30;
constexpr int LargestExponent = 50;

/// Levels in a block from which finishing a curve keeps the extremes of its runs for the first drawing. A drawing of a
/// shorter one has few levels to a column and hardly a whole run in one.
constexpr int LongCurve = 1 << 16;

// The address alone identifies the curve, so a record must stay where it is between being finished
// and having its runs taken.
struct KeptRuns {
    const WaveDataRecord* Curve;
    CurveRuns Runs;
};

/// Those of the curves finished while a `FirstDrawingRuns` lives, and how many live.
std::vector<KeptRuns> FirstRuns;
// A count and not a flag, so that scopes may nest: an inner one that ends leaves the runs of the
// outer one in place.
int FirstRunsScopes = 0;

std::vector<KeptRuns>::iterator keptRunsOf(const WaveDataRecord& curve)
{
    return std::ranges::find(FirstRuns, &curve, &KeptRuns::Curve);
}

/// The extremes of the curve, and where it is long and they are asked for, those of the runs of its levels.
void findExtremes(WaveDataRecord& curve)
{
    // A curve may be finished more than once. Dropping its old entry keeps at most one for each
    // curve; otherwise the search would find the outdated runs first.
    if (const auto kept = keptRunsOf(curve); kept != FirstRuns.end())
        FirstRuns.erase(kept);
    const auto isLong = [](const CurveBlock& block) { return block.Count >= LongCurve; };
    if (FirstRunsScopes == 0 || std::ranges::none_of(curve.Blocks, isLong)) {
        WvLvlMinMax(curve);
        return;
    }
    CurveRuns runs;
    WvLvlMinMaxRuns(curve, runs);
    FirstRuns.push_back({&curve, std::move(runs)});
}

/// A curve that brings no scale starts with so many steps to a division.
constexpr int DefaultStepsPerDivision = 10;

/// The sample interval or the level step of a curve, with its exponents.
struct UnitStep {
    // These refer into the curve, so parsing or settling a step writes straight to the record
    // although `UnitStep` is passed by value.
    double& Value;
    int& Exponent;
    int& Digits;
    Digit DisplayDigit;
};

UnitStep xStep(WaveDataRecord& curve)
{
    return {curve.SampleInterval, curve.XExponent, curve.XDigits, Digit::FirstDecimal};
}

UnitStep yStep(WaveDataRecord& curve)
{
    return {curve.LevelUnit, curve.YExponent, curve.YDigits, Digit::First};
}

void parseStep(std::string_view text, UnitStep step)
{
    step.Value = StrValNoCommas(text).value_or(0);
    // The text is replaced along with the value, because the exponents below are read from the
    // text. Unreadable text takes the same way and also becomes a step of 1.
    if (step.Value == 0) {
        text = "1E0";
        step.Value = 1;
    }
    step.Exponent = StrDigitExp(text, Digit::Last);
    step.Digits = StrDigitExp(text, step.DisplayDigit);
}

/// Derives the exponents from the value where they are unset, or such that no scale could be stepped with them.
void settleStep(UnitStep step)
{
    // NaN, infinity and anything beyond 1e30 come back from `WavRegPlausible` as 0, so this one
    // test catches them together with steps too small to use.
    if (std::abs(WavRegPlausible(step.Value)) < SmallestStep)
        step.Value = 0;
    // The range of the exponent is tested first, so no power is asked for beyond 50 either way.
    // Parsing the formatted value then sets value and both exponents together, so they agree.
    if (std::abs(step.Exponent) > LargestExponent || GenMultiple(step.Value, WavScalePower(step.Exponent)) == 0)
        parseStep(InsFmtSci(step.Value), step);
}

// The step must be settled before this, as the origin is rounded to a multiple of it.
void completeStep(UnitStep step, double& origin)
{
    step.Digits = StrDigitExp(InsFmtSci(step.Value), step.DisplayDigit);
    origin = GenMultiple(origin, step.Value);
}

// A scale or origin that is dropped becomes 0. For a curve from a file, `completeScales` reads a
// scale of 0 as not given and chooses one.
void dropImplausibleValues(WaveDataRecord& curve)
{
    settleStep(xStep(curve));
    settleStep(yStep(curve));
    for (double* value :
         {&curve.XOrigin, &curve.XPerDiv, &curve.XStart, &curve.YOffset, &curve.YPerDiv, &curve.YCentre})
        *value = WavRegPlausible(*value);
    if (curve.XDivisions <= 0)
        curve.XDivisions = UsualXDivisions;
    if (curve.YDivisions <= 0)
        curve.YDivisions = UsualYDivisions;
}

int pointCount(const CurveBlock& block)
{
    if (block.XIndexBlock == 0 || block.Count <= 0)
        return std::max(block.Count, 0);
    // An indexed block may leave points out, so its extent comes from its first and last index and
    // not from `Count`: indexes from 100 to 349 make 250 points, however many are stored. The
    // difference is taken in 64 bits, as two far indexes could overflow an int, and falling
    // indexes count as 0.
    const std::int64_t first = GenElemsLongGet(block.XIndexBlock, 0);
    const std::int64_t last = GenElemsLongGet(block.XIndexBlock, block.Count - 1);
    return std::max(platform::saturate(last - first + 1), 0);
}

void averagePair(WaveDataRecord& curve)
{
    // The third block receives the average of the first two. It is kept but hidden; where none
    // could be made, the block is emptied again.
    auto& [first, second, average] = curve.Blocks;
    const AverageResult result = WvCvsAverage(first, second, average);
    if (result == AverageResult::Indexed || result == AverageResult::Failed)
        WavRegBlockFree(average);
    else
        average.Hidden = true;
}

/// This rounds what was stored, so saving and loading a curve does not keep its view exactly.
void completeScales(WaveDataRecord& curve)
{
    // The scale is fixed before the centre, which is rounded to whole divisions of it. With a
    // level step of 0.02 and no scale given, snapping starts from 0.2 a division.
    if (curve.YPerDiv == 0)
        curve.YPerDiv = DefaultStepsPerDivision * curve.LevelUnit;
    curve.YPerDiv = WavScaleSnapYDiv(curve.YPerDiv, curve);
    curve.YCentre = GenMultiple(curve.YCentre, curve.YPerDiv);

    if (curve.XPerDiv == 0)
        curve.XPerDiv = DefaultStepsPerDivision * curve.SampleInterval;
    curve.XPerDiv = WavScaleClampXDivCurve(curve.XPerDiv, curve);
    curve.XStart = GenMultiple(curve.XStart, curve.SampleInterval);
}

/// Trend records have 30 or 40 samples to a division, whichever makes it a round time.
int trendSamplesPerDivision(double interval)
{
    // The lower bound of the first range is excluded, its upper one included. An interval of 15
    // gives 40 samples and so 600 to a division, where 30 would give 450.
    return (interval > 7 && interval <= 30) || (interval >= 360 && interval <= 720) ? 40 : 30;
}

template <typename Measure, typename Better>
double windowExtreme(int window, Measure measure, Better better)
{
    // Empty until the first curve is measured, so that a starting 0 cannot win against the real
    // values. A window without shown traces gives 0.
    std::optional<double> extreme;
    for (const auto& [trace, curve] : WvShownTraces(window)) {
        if (const double value = measure(curve); !extreme || better(value, *extreme))
            extreme = value;
    }
    return extreme.value_or(0);
}

}  // namespace

// Steps, exponents and units are not touched and keep what the record held. The scales set to 0
// here stand for not given.
void WavRegCurveInit(WaveDataRecord& curve, int trace, int slot, int originCode)
{
    curve.Slot = slot;
    curve.Trace = trace;
    curve.OriginCode = originCode;
    curve.SourceCode = 0;
    curve.SourceClass = 0;
    curve.Time = DayNumberNow();
    curve.TrendFlag = false;
    curve.SampleCount = 0;
    curve.XPerDiv = curve.XStart = curve.YPerDiv = curve.YCentre = 0;
    curve.XDivisions = UsualXDivisions;
    curve.YDivisions = UsualYDivisions;
    curve.XLadder = curve.YLadder = LadderKind::OneTwoFive;
    for (CurveBlock& block : curve.Blocks)
        block.Hidden = false;
}

double WavRegPlausible(double value)
{
    // The comparison is false for NaN, which therefore gives 0 too; turned round to test for
    // greater, it would let NaN through.
    return std::abs(value) <= LargestValue ? value : 0;
}

void WavRegCurveFinish(WaveDataRecord& curve, CurveOrigin origin)
{
    // This comes first because all that follows works with the steps.
    dropImplausibleValues(curve);
    if (origin == CurveOrigin::File) {
        completeStep(xStep(curve), curve.XOrigin);
        completeStep(yStep(curve), curve.YOffset);
    }

    curve.SampleCount = 0;
    for (const CurveBlock& block : curve.Blocks)
        curve.SampleCount = std::max(curve.SampleCount, pointCount(block));
    // The average is made after the samples are counted and before the extremes are searched,
    // which go by the blocks as they then stand.
    if (WvCurves(curve) == 2)
        averagePair(curve);
    findExtremes(curve);

    if (origin == CurveOrigin::File)
        completeScales(curve);
    // The least scales hold for both origins. For an instrument's curve, whose first view is not
    // chosen yet, this lifts a scale still at 0 to the least one.
    curve.XPerDiv = std::max(curve.XPerDiv, WavScaleXDivMinCurve(curve));
    curve.YPerDiv = std::max(curve.YPerDiv, WavScaleYDivMin(curve));
}

FirstDrawingRuns::FirstDrawingRuns()
{
    ++FirstRunsScopes;
}

FirstDrawingRuns::~FirstDrawingRuns()
{
    if (--FirstRunsScopes == 0)
        FirstRuns.clear();
}

std::optional<CurveRuns> WavRegTakeFirstRuns(const WaveDataRecord& curve)
{
    const auto kept = keptRunsOf(curve);
    if (kept == FirstRuns.end())
        return std::nullopt;
    // Moved out before the entry is erased, since erasing destroys it. A second call for the same
    // curve finds nothing.
    CurveRuns runs = std::move(kept->Runs);
    FirstRuns.erase(kept);
    return runs;
}

bool WavRegCurveCopy(const WaveDataRecord& source, WaveDataRecord& target)
{
    WaveDataRecord copy = source;
    copy.Slot = target.Slot;
    copy.Trace = target.Trace;
    // The copied record still names the source's elements. Cleared here, the blocks get storage of
    // their own; otherwise allocating or freeing them would act on the source's.
    for (CurveBlock& block : copy.Blocks)
        block = {.Hidden = block.Hidden};

    bool copied = true;
    for (std::size_t i = 0; i < copy.Blocks.size() && copied; ++i)
        copied = WavRegBlockCopy(source.Blocks[i], copy.Blocks[i]);
    if (!copied)
        WavRegCurveFreeBlocks(copy);
    // The target's old blocks go only after the source has been read. If copying failed, the
    // target still takes all the other fields.
    WavRegCurveFreeBlocks(target);
    target = std::move(copy);
    return copied;
}

void WavRegCurveFreeBlocks(WaveDataRecord& curve)
{
    for (CurveBlock& block : curve.Blocks)
        WavRegBlockFree(block);
}

bool WavRegBlockAlloc(CurveBlock& block, int count, bool withoutIndexes)
{
    // An index block from earlier use has to go, since a block that has one counts as indexed.
    if (withoutIndexes)
        GenElemsFree(block.XIndexBlock);
    // Levels and indexes succeed together or not at all: if the second allocation fails, the first
    // is released too. `Count` is set only when both are there.
    if (GenElemsAlloc(block.LevelBlock, count, ElementSize, false) != 0 ||
        (!withoutIndexes && GenElemsAlloc(block.XIndexBlock, count, ElementSize, false) != 0)) {
        WavRegBlockFree(block);
        return false;
    }
    block.Count = count;
    return true;
}

bool WavRegBlockCopy(const CurveBlock& source, CurveBlock& target)
{
    const auto copy = [&](ElemBlock from, ElemBlock to) {
        return from == 0 || GenElemsCopy(from, to, source.Count, ElementSize) == 0;
    };
    // A source without levels is no failure and leaves the target empty. `Hidden` is not copied in
    // either case; `WavRegCurveCopy` puts it in beforehand.
    if (source.LevelBlock == 0) {
        WavRegBlockFree(target);
    } else if (!WavRegBlockAlloc(target, source.Count, source.XIndexBlock == 0) ||
               !copy(source.LevelBlock, target.LevelBlock) || !copy(source.XIndexBlock, target.XIndexBlock)) {
        WavRegBlockFree(target);
        return false;
    }
    target.Count = source.Count;
    target.AllValid = source.AllValid;
    return true;
}

void WavRegBlockFree(CurveBlock& block)
{
    GenElemsFree(block.LevelBlock);
    GenElemsFree(block.XIndexBlock);
    block = {};
}

int WavRegLevelSpan(WaveDataRecord& curve)
{
    // Both ends count, and 64 bits hold the widest range. Levels -100 to 155 are 256 levels and
    // give 255; levels 0 to 256 are 257, rounded up to 512, and give 511. Without a real level the
    // count is 0, which ends at the least span.
    const std::uint64_t levels =
        LvlIsReal(curve.MinLevel) ? std::abs(std::int64_t{curve.MaxLevel} - curve.MinLevel) + 1 : 0;
    curve.LevelSpan = std::max(platform::saturate(std::bit_ceil(levels) - 1), LeastLevelSpan);
    return curve.LevelSpan;
}

LevelRange WavRegLevelMinMax(const CurveBlock& block)
{
    const LevelExtremes extremes = WvCvLvlMinMax(block);
    return {extremes.Min, extremes.Max};
}

void WavRegXUnitParse(std::string_view text, WaveDataRecord& curve)
{
    parseStep(text, xStep(curve));
}

void WavRegYUnitParse(std::string_view text, WaveDataRecord& curve)
{
    parseStep(text, yStep(curve));
}

int WavRegSamplesPerDivRaw(const WaveDataRecord& curve)
{
    return platform::roundToInt(curve.XPerDiv / curve.SampleInterval);
}

int WavRegSamplesPerDiv(const WaveDataRecord& curve)
{
    const std::int64_t divisions = std::max(curve.XDivisions, 1);
    std::int64_t samples = curve.SampleCount;
    if (!WvIsMeterCurveType(curve.SourceCode)) {
        if (curve.TrendFlag)
            return trendSamplesPerDivision(curve.SampleInterval);

        // An instrument's memory is a power of two long. What it holds beyond whole screens does not count.
        const std::int64_t perScreen = WavRegSamplesPerDivRaw(curve) * divisions;
        // With 512 samples, 25 to a division and 10 divisions, a screen holds 250. The memory of
        // 512 is cut to 500, two whole screens, and the result is 50 instead of 52.
        if (perScreen >= 1 && samples > perScreen) {
            const auto memory = static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(samples)));
            samples = std::min(samples, memory - memory % perScreen);
        }
    }
    // This divides the gaps between samples, one fewer than the samples, and rounds up: 501
    // samples over 10 divisions give 50, and 502 give 51.
    return std::max(platform::saturate((samples + divisions - 2) / divisions), 1);
}

double WavRegSampleRate(const WaveDataRecord& curve)
{
    constexpr double RateWithoutInterval = 0.001;
    return curve.SampleInterval > 0 ? 1 / curve.SampleInterval : RateWithoutInterval;
}

double WavRegFirstX(const WaveDataRecord& curve)
{
    return std::min(WvPntXval(0, curve), curve.XStart);
}

double WavRegLastX(const WaveDataRecord& curve)
{
    return std::max(WvPntXval(curve.SampleCount - 1, curve), curve.XStart);
}

double WavRegWinFirstX(int window)
{
    return windowExtreme(window, WavRegFirstX, std::less());
}

double WavRegWinLastX(int window)
{
    return windowExtreme(window, WavRegLastX, std::greater());
}

double WavRegWinXSpan(int window)
{
    return WavRegWinLastX(window) - WavRegWinFirstX(window);
}

void WavRegCopyScales(const WaveDataRecord& source, WaveDataRecord& target)
{
    // The target's samples per division must be worked out before its `XPerDiv` is overwritten. At
    // 0.01 a division and an interval of 0.0002 it has 50; a source with 0.005 a division makes
    // the interval 0.0001, which is again 50.
    target.SampleInterval = source.XPerDiv / (target.XPerDiv / target.SampleInterval);
    target.XOrigin = source.XOrigin;
    target.XPerDiv = source.XPerDiv;
    target.XExponent = source.XExponent;
    target.XDigits = source.XDigits;
    target.XStart = source.XStart;
    target.XDivisions = source.XDivisions;
    target.XLadder = source.XLadder;

    // The same for the levels, again before `YPerDiv` is replaced.
    target.LevelUnit = source.YPerDiv / (target.YPerDiv / target.LevelUnit);
    target.YOffset = source.YCentre;  // level 0 of a reference is the middle of the instrument's screen
    target.YUnit = source.YUnit;
    target.YPerDiv = source.YPerDiv;
    target.YExponent = source.YExponent;
    target.YDigits = source.YDigits;
    target.YReference = source.YReference;
    target.YCentre = source.YCentre;
    target.YDivisions = source.YDivisions;
    target.YLadder = source.YLadder;
}
