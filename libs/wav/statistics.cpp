#include "kw47/wav.h"
#include "libs/wav/levels.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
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

/// The extremes of `levels`, which, special ones taken for numbers, lie within `bounds`. Only where a special level
/// lies among them are the levels read again.
LevelExtremes extremesWithin(std::span<const std::int32_t> levels, wav::Bounds bounds)
{
    if (levels.empty())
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
    for (const std::int32_t level : levels) {
        const bool isReal = (level != LvlOverRange) & (level != LvlNoValue) & (level != LvlInvalid);
        const bool isValue = level != LvlNoValue;
        real.min = std::min(real.min, pick(isReal, level, Start.min));
        real.max = std::max(real.max, pick(isReal, level, Start.max));
        any.min = std::min(any.min, pick(isValue, level, Start.min));
        any.max = std::max(any.max, pick(isValue, level, Start.max));
        reals += isReal;
        values += isValue;
    }
    LevelExtremes extremes{.AllValid = reals == std::ssize(levels)};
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

/// Finds the runs of a block, and gives its extremes from them: those of a run without a special level are its bounds,
/// and only a run with one is read again. A curve with a level over range here and there so costs one pass, as one
/// without.
LevelExtremes extremesFromRuns(const CurveBlock& block, const BlockSamples& samples, LevelRuns& runs)
{
    const std::span<const std::int32_t> levels = samples.levels();
    const std::size_t count = (levels.size() + wav::RunLength - 1) / wav::RunLength;
    runs = {block.LevelBlock, block.Count, std::vector<std::int32_t>(count), std::vector<std::int32_t>(count)};
    wav::boundsOfRuns(levels, runs.Min, runs.Max);
    LevelExtremes extremes;
    for (std::size_t run = 0; run < count; ++run) {
        const std::size_t first = run * wav::RunLength;
        const std::span<const std::int32_t> ofRun =
            levels.subspan(first, std::min(wav::RunLength, levels.size() - first));
        merge(extremes, extremesWithin(ofRun, {runs.Min[run], runs.Max[run]}));
    }
    return extremes;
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
    return extremesWithin(samples.levels(), wav::boundsOf(samples.levels()));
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
        return extremesFromRuns(block, samples, mine);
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
