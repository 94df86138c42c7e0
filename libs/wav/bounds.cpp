// The extremes of levels, the loop that statistics, drawing and the upload to the instrument share. Over a recording
// it is bound by the memory, so it is built for the wider vector units as well where the processor has them.
#include "libs/wav/levels.h"
#include "platform/vector_units.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

using Levels = std::span<const std::int32_t>;

void take(wav::Bounds& bounds, std::int32_t level)
{
    bounds.min = std::min(bounds.min, level);
    bounds.max = std::max(bounds.max, level);
}

wav::Bounds merged(wav::Bounds a, wav::Bounds b)
{
    return {std::min(a.min, b.min), std::max(a.max, b.max)};
}

/// Four parts of the levels are taken side by side, each with extremes of its own: the loop then waits on no single
/// chain of comparisons, and the memory serves four streams at once, about half again as quick as a single one.
[[gnu::always_inline]] inline wav::Bounds boundsLoop(Levels levels)
{
    const std::size_t part = levels.size() / 4;
    const std::int32_t* const first = levels.data();
    const std::int32_t* const second = first + part;
    const std::int32_t* const third = second + part;
    const std::int32_t* const fourth = third + part;
    wav::Bounds a;
    wav::Bounds b;
    wav::Bounds c;
    wav::Bounds d;
    for (std::size_t i = 0; i < part; ++i) {
        take(a, first[i]);
        take(b, second[i]);
        take(c, third[i]);
        take(d, fourth[i]);
    }
    for (std::size_t i = 4 * part; i < levels.size(); ++i)
        take(a, first[i]);
    return merged(merged(a, b), merged(c, d));
}

/// Four parts at a time as well, but each a run of whole spans: a quarter of them from the first, side by side with a
/// quarter from the second and so on. Spans that follow each other in memory then make four long streams, where the
/// four parts of each span alone would be short ones that the processor has to find anew for every span.
[[gnu::always_inline]] inline void eachBoundsLoop(std::span<const Levels> spans, std::span<wav::Bounds> bounds)
{
    const std::size_t quarter = spans.size() / 4;
    for (std::size_t k = 0; k < quarter; ++k) {
        const Levels first = spans[k];
        const Levels second = spans[quarter + k];
        const Levels third = spans[2 * quarter + k];
        const Levels fourth = spans[3 * quarter + k];
        const std::size_t common = std::min({first.size(), second.size(), third.size(), fourth.size()});
        wav::Bounds a;
        wav::Bounds b;
        wav::Bounds c;
        wav::Bounds d;
        for (std::size_t i = 0; i < common; ++i) {
            take(a, first[i]);
            take(b, second[i]);
            take(c, third[i]);
            take(d, fourth[i]);
        }
        bounds[k] = merged(a, boundsLoop(first.subspan(common)));
        bounds[quarter + k] = merged(b, boundsLoop(second.subspan(common)));
        bounds[2 * quarter + k] = merged(c, boundsLoop(third.subspan(common)));
        bounds[3 * quarter + k] = merged(d, boundsLoop(fourth.subspan(common)));
    }
    for (std::size_t k = 4 * quarter; k < spans.size(); ++k)
        bounds[k] = boundsLoop(spans[k]);
}

/// The runs as four parts as well, a quarter of them from each, side by side, so that the memory serves four streams.
/// A run's own loop has a length that the compiler knows, and each of its ends costs a few steps to gather.
[[gnu::always_inline]] inline void runsLoop(Levels levels, std::span<std::int32_t> mins, std::span<std::int32_t> maxs)
{
    constexpr std::size_t Run = wav::RunLength;
    const std::size_t quarter = levels.size() / Run / 4;
    const std::int32_t* const first = levels.data();
    const std::int32_t* const second = first + quarter * Run;
    const std::int32_t* const third = second + quarter * Run;
    const std::int32_t* const fourth = third + quarter * Run;
    for (std::size_t k = 0; k < quarter; ++k) {
        wav::Bounds a;
        wav::Bounds b;
        wav::Bounds c;
        wav::Bounds d;
        const std::size_t start = k * Run;
        for (std::size_t i = 0; i < Run; ++i) {
            take(a, first[start + i]);
            take(b, second[start + i]);
            take(c, third[start + i]);
            take(d, fourth[start + i]);
        }
        std::tie(mins[k], maxs[k]) = std::pair(a.min, a.max);
        std::tie(mins[quarter + k], maxs[quarter + k]) = std::pair(b.min, b.max);
        std::tie(mins[2 * quarter + k], maxs[2 * quarter + k]) = std::pair(c.min, c.max);
        std::tie(mins[3 * quarter + k], maxs[3 * quarter + k]) = std::pair(d.min, d.max);
    }
    for (std::size_t k = 4 * quarter; k < mins.size(); ++k) {
        const wav::Bounds rest = boundsLoop(levels.subspan(k * Run, std::min(Run, levels.size() - k * Run)));
        std::tie(mins[k], maxs[k]) = std::pair(rest.min, rest.max);
    }
}

wav::Bounds boundsOnTheBaseline(Levels levels)
{
    return boundsLoop(levels);
}

[[gnu::target("avx2")]] wav::Bounds boundsOnAvx2(Levels levels)
{
    return boundsLoop(levels);
}

void eachBoundsOnTheBaseline(std::span<const Levels> spans, std::span<wav::Bounds> bounds)
{
    eachBoundsLoop(spans, bounds);
}

[[gnu::target("avx2")]] void eachBoundsOnAvx2(std::span<const Levels> spans, std::span<wav::Bounds> bounds)
{
    eachBoundsLoop(spans, bounds);
}

void runsOnTheBaseline(Levels levels, std::span<std::int32_t> mins, std::span<std::int32_t> maxs)
{
    runsLoop(levels, mins, maxs);
}

[[gnu::target("avx2")]] void runsOnAvx2(Levels levels, std::span<std::int32_t> mins, std::span<std::int32_t> maxs)
{
    runsLoop(levels, mins, maxs);
}

}  // namespace

wav::Bounds wav::boundsOf(Levels levels)
{
    static const auto build = platform::buildFor(boundsOnTheBaseline, boundsOnAvx2);
    return build(levels);
}

void wav::boundsOfEach(std::span<const Levels> spans, std::span<Bounds> bounds)
{
    static const auto build = platform::buildFor(eachBoundsOnTheBaseline, eachBoundsOnAvx2);
    build(spans, bounds);
}

void wav::boundsOfRuns(Levels levels, std::span<std::int32_t> mins, std::span<std::int32_t> maxs)
{
    static const auto build = platform::buildFor(runsOnTheBaseline, runsOnAvx2);
    build(levels, mins, maxs);
}
