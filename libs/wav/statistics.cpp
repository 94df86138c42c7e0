#include "kw47/wav.h"
#include "libs/wav/levels.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// Makes `level` the new `extreme` if it lies further out. `LvlNoValue` on either side means that there is none.
void widen(std::int32_t& extreme, std::int32_t level, auto beyond)
{
    if (level != LvlNoValue && (extreme == LvlNoValue || beyond(level, extreme)))
        extreme = level;
}

void merge(LevelExtremes& total, const LevelExtremes& part)
{
    widen(total.Max, part.Max, std::greater());
    widen(total.Min, part.Min, std::less());
    widen(total.MaxAny, part.MaxAny, std::greater());
    widen(total.MinAny, part.MinAny, std::less());
    total.AllValid = total.AllValid && part.AllValid;
}

/// The nearest real level. The lowest of all, below the special ones for no value and under range, is one.
std::int32_t realLevel(std::int64_t value)
{
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    const auto level = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Lowest, LvlOverRange - 1));
    if (level == LvlNoValue)
        return static_cast<std::int32_t>(Lowest);
    return level == LvlInvalid ? LvlInvalid + 1 : level;
}

std::int32_t averageOf(std::int32_t a, std::int32_t b)
{
    for (const std::int32_t special : {LvlOverRange, LvlInvalid, LvlNoValue}) {
        if (a == special || b == special)
            return special;
    }
    return realLevel((std::int64_t{a} + b) / 2);
}

/// `yes` or `no`, through a mask: the compiler turns a plain condition inside a minimum into a branch that keeps the
/// loop around it off the vector units.
std::int32_t pick(bool which, std::int32_t yes, std::int32_t no)
{
    const std::int32_t mask = -static_cast<std::int32_t>(which);
    return (yes & mask) | (no & ~mask);
}

void changeRealLevels(std::span<CurveBlock> blocks, auto change)
{
    for (const CurveBlock& block : blocks) {
        const LockedElems<std::int32_t> levels(block.LevelBlock, block.Count);
        for (std::int32_t& level : levels) {
            if (LvlIsReal(level))
                level = realLevel(change(std::int64_t{level}));
        }
    }
}

static_assert(wav::RunLength == LevelRunLength);

/// The extremes of a block whose levels, special ones taken for numbers, lie within `bounds`. Only where a special
/// level lies among them are the levels read again.
LevelExtremes extremesWithin(const BlockSamples& samples, wav::Bounds bounds)
{
    if (samples.count() == 0)
        return {};
    if (bounds.allReal())
        return {bounds.max, bounds.min, bounds.max, bounds.min, true};

    // A level that takes no part in an extreme stands in for the bound it starts from, which leaves the extreme as it
    // is, so that the loop has no branch. Only the counts tell whether an extreme has a level at all.
    constexpr wav::Bounds Start;
    wav::Bounds real;
    wav::Bounds any;
    int reals = 0;
    int values = 0;
    for (const std::int32_t level : samples.levels()) {
        const bool isReal = (level != LvlOverRange) & (level != LvlNoValue) & (level != LvlInvalid);
        const bool isValue = level != LvlNoValue;
        real.min = std::min(real.min, pick(isReal, level, Start.min));
        real.max = std::max(real.max, pick(isReal, level, Start.max));
        any.min = std::min(any.min, pick(isValue, level, Start.min));
        any.max = std::max(any.max, pick(isValue, level, Start.max));
        reals += isReal;
        values += isValue;
    }
    LevelExtremes extremes{.AllValid = reals == samples.count()};
    if (reals > 0)
        std::tie(extremes.Max, extremes.Min) = std::pair(real.max, real.min);
    if (values > 0)
        std::tie(extremes.MaxAny, extremes.MinAny) = std::pair(any.max, any.min);
    return extremes;
}

/// The extremes of each counted block, from `extremesOf(block)`, make those of the curve.
void setExtremes(WaveDataRecord& curve, auto extremesOf)
{
    const int count = WvCurves(curve);
    if (count == 0)
        return;
    LevelExtremes total;
    for (CurveBlock& block : std::span(curve.Blocks).first(count)) {
        const LevelExtremes extremes = extremesOf(block);
        block.AllValid = extremes.AllValid;
        merge(total, extremes);
    }
    curve.MaxLevel = total.Max;
    curve.MinLevel = total.Min;
    curve.MaxAnyLevel = total.MaxAny;
    curve.MinAnyLevel = total.MinAny;
}

/// The runs of a block, and the extremes of all its levels, which are those of its runs.
wav::Bounds findRuns(const CurveBlock& block, const BlockSamples& samples, LevelRuns& runs)
{
    const std::size_t count = (samples.levels().size() + wav::RunLength - 1) / wav::RunLength;
    runs = {block.LevelBlock, block.Count, std::vector<std::int32_t>(count), std::vector<std::int32_t>(count)};
    wav::boundsOfRuns(samples.levels(), runs.Min, runs.Max);
    if (count == 0)
        return {};
    return {std::ranges::min(runs.Min), std::ranges::max(runs.Max)};
}

}  // namespace

int WvCurves(const WaveDataRecord& curve)
{
    const auto counts = [](const CurveBlock& block) { return block.LevelBlock != 0 && !block.Hidden; };
    return static_cast<int>(std::ranges::count_if(curve.Blocks, counts));
}

BlockRange WvCurvesToDisp(const WaveDataRecord& curve, bool singleCurve)
{
    const int count = WvCurves(curve);
    if (singleCurve && curve.SourceClass != 4 && curve.SourceClass != 8) {
        if (count == 3)
            return {1, 1};
        if (count == 2 && curve.Blocks[2].Hidden && curve.Blocks[2].LevelBlock != 0)
            return {2, 1};
    }
    return {0, count};
}

LevelExtremes WvCvLvlMinMax(const CurveBlock& block)
{
    const BlockSamples samples(block);
    return extremesWithin(samples, wav::boundsOf(samples.levels()));
}

void WvLvlMinMax(WaveDataRecord& curve)
{
    setExtremes(curve, WvCvLvlMinMax);
}

void WvLvlMinMaxRuns(WaveDataRecord& curve, CurveRuns& runs)
{
    for (LevelRuns& block : runs)
        block = {};
    setExtremes(curve, [&](const CurveBlock& block) {
        const BlockSamples samples(block);
        LevelRuns& mine = runs[&block - curve.Blocks.data()];
        return extremesWithin(samples, findRuns(block, samples, mine));
    });
}

AverageResult WvCvsAverage(const CurveBlock& a, const CurveBlock& b, CurveBlock& target)
{
    if (a.LevelBlock == 0 || b.LevelBlock == 0)
        return AverageResult::Failed;
    const BlockSamples first(a);
    const BlockSamples second(b);
    // The block is made before the sources are looked at, so an indexed source leaves the target with a fresh block
    // and the count it had; callers free it.
    if (GenElemsAlloc(target.LevelBlock, std::max(first.count(), second.count()), sizeof(std::int32_t), false) != 0)
        return AverageResult::Failed;
    if (first.indexed() || second.indexed())
        return AverageResult::Indexed;
    GenElemsFree(target.XIndexBlock);

    const int count = std::min(first.count(), second.count());

    const LockedElems<std::int32_t> average(target.LevelBlock, count);
    std::ranges::transform(first.levels(), second.levels(), average.begin(), averageOf);
    target.Count = count;
    target.AllValid = std::ranges::all_of(average, LvlIsReal);
    return target.AllValid ? AverageResult::AllValid : AverageResult::SpecialLevels;
}

void WvLvlsAdd(std::span<CurveBlock> blocks, std::int32_t shift)
{
    changeRealLevels(blocks, [shift](std::int64_t level) { return level + shift; });
}

void WvLvlsDiv(std::span<CurveBlock> blocks, std::int32_t divisor)
{
    if (divisor >= 2)
        changeRealLevels(blocks, [divisor](std::int64_t level) { return level / divisor; });
}
