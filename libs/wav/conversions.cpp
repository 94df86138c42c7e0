/*
 * Converts between x values, points, sample numbers, levels, y values and pixels. The curve record
 * scales points and levels, the trace says which part of the axes is shown, and the plot rectangle
 * gives the pixels; the longer conversions are chains of the shorter ones. Scales of zero go
 * through ratio, and pixel results are clamped.
 */
#include "kw47/wav.h"
#include "libs/wav/levels.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double LargestLevel = LvlOverRange;

/// Adds a half and drops the fraction, so that -24.6 gives -24. Where a curve is drawn depends on this.
double rounded(double value)
{
    return std::trunc(value + 0.5);
}

/// 0 in place of a division by zero.
double ratio(double numerator, double denominator)
{
    return denominator != 0 ? numerator / denominator : 0;
}

int toPixel(double coordinate)
{
    return std::clamp(platform::truncateToInt(coordinate), -LargestPixel, LargestPixel);
}

// Widened before the subtraction, which could overflow in int.
double widthOf(const Rect& plot)
{
    return static_cast<double>(plot.Right) - plot.Left;
}

double heightOf(const Rect& plot)
{
    return static_cast<double>(plot.Bottom) - plot.Top;
}

double pointAt(double x, const WaveDataRecord& curve)
{
    return ratio(x - curve.XOrigin, curve.SampleInterval);
}

/// An empty one for a number that is no block's.
CurveBlock blockOf(const WaveDataRecord& curve, int block)
{
    return block >= 0 && std::cmp_less(block, curve.Blocks.size()) ? curve.Blocks[block] : CurveBlock{};
}

}  // namespace

// The level at a point, on a straight line between its neighbours if no sample lies there. With
// level 10 at point 4 and 20 at point 8, point 5 adds 2.5, rounded to 3, and gives 13. Outside the
// samples there is no value.
std::int32_t wav::WvXvalInterp(const BlockSamples& samples, int point)
{
    const int after = samples.countBefore(point);
    if (after == samples.count())
        return LvlNoValue;
    if (samples.point(after) == point)
        return samples.level(after);
    if (after == 0)
        return LvlNoValue;

    const std::int32_t from = samples.level(after - 1);
    const std::int32_t to = samples.level(after);
    // A special level on either side is passed on rather than mixed into a number; the earlier one
    // wins.
    if (!LvlIsReal(from) || !LvlIsReal(to))
        return LvlIsReal(from) ? to : from;
    const double start = samples.point(after - 1);
    const double part = ratio(point - start, samples.point(after) - start);
    return platform::truncateToInt(from + rounded(part * (static_cast<double>(to) - from)));
}

double WvPntXval(int point, const WaveDataRecord& curve)
{
    return curve.XOrigin + point * curve.SampleInterval;
}

int WvXvalPnt(double x, const WaveDataRecord& curve)
{
    return std::max(platform::truncateToInt(rounded(pointAt(x, curve))), 0);
}

// For indexed curves, the last sample at or before x: with samples at points 0, 4 and 9, point 6
// gives sample 1. Before the first sample and past the last it gives 0. Without indexes, sample
// and point are the same number, rounded to the nearest.
int WvXvalSmp(double x, const WaveDataRecord& curve)
{
    const int point = platform::truncateToInt(pointAt(x, curve));
    if (curve.Blocks[0].XIndexBlock == 0 || point == std::numeric_limits<int>::max())
        return WvXvalPnt(x, curve);
    const BlockSamples samples(curve.Blocks[0]);
    const int after = samples.countBefore(point);
    if (after == 0 || after == samples.count() || pointAt(x, curve) <= 0)
        return 0;
    return samples.point(after) == point ? after : after - 1;
}

std::int32_t WvXvalLvl(double x, int block, const WaveDataRecord& curve)
{
    const int point = WvXvalPnt(x, curve);
    // WvXvalPnt lifts points before the origin to 0, so x itself is compared here.
    if (curve.XOrigin > x || point >= curve.SampleCount)
        return LvlNoValue;
    return wav::WvXvalInterp(BlockSamples(blockOf(curve, block)), point);
}

bool WvLvlValid(std::int32_t level)
{
    return LvlIsReal(level);
}

double WvLvlYval(std::int32_t level, const WaveDataRecord& curve)
{
    // Special levels give the offset, which looks like a real y; WvLvlValid tells them apart.
    if (!LvlIsReal(level))
        return curve.YOffset;
    const double y = level * curve.LevelUnit + curve.YOffset;
    // Less than half a step from zero counts as zero: unit 0.01 and offset 0.003 show level 0 as
    // 0.
    return std::abs(y) < curve.LevelUnit / 2 ? 0 : y;
}

std::int32_t WvYvalLvl(double y, const WaveDataRecord& curve)
{
    const double level = ratio(y - curve.YOffset, curve.LevelUnit);
    if (curve.LevelUnit == 0 || std::isnan(level))
        return LvlNoValue;
    if (level < -LargestLevel)
        return LvlInvalid;
    // Halves go away from zero here, unlike in rounded: -2.5 gives -3, not -2.
    return platform::truncateToInt(std::round(level));
}

// With a plot from 100 to 600 and 10 divisions of 1 starting at 0, x = 2.5 gives 100 + 125 = 225.
int WvXvalXcoor(double x, const TraceRecord& trace, const Rect& plot, int divisions)
{
    return toPixel(plot.Left + rounded(ratio(widthOf(plot) * (x - trace.XStart), divisions * trace.XPerDiv)));
}

double WvXcoorXval(int pixelX, const TraceRecord& trace, const Rect& plot, int divisions)
{
    return trace.XStart + divisions * ratio(static_cast<double>(pixelX) - plot.Left, widthOf(plot)) * trace.XPerDiv;
}

int WvLvlYcoor(std::int32_t level, const TraceRecord& trace, const WaveDataRecord& curve, const Rect& plot,
               int divisions)
{
    if (level == LvlInvalid)
        return PixelNone;
    if (level == LvlOverRange)
        return PixelOverRange;
    const double rise = ratio((WvLvlYval(level, curve) - trace.YCentre) * heightOf(plot), divisions * trace.YPerDiv);
    if (std::abs(rise) > LargestPixel)
        return toPixel(-rise);
    // Pixels count downwards, so the rise is subtracted. Middle and rise lose their fractions
    // separately: 200.5 and 50.7 give 200 - 50 = 150, where truncating the difference would give
    // 149.
    return toPixel(std::trunc(plot.Top + heightOf(plot) / 2) - std::trunc(rise));
}

// Measures down from the y of the top edge: 8 divisions of 1 around 0 start at 4, and pixel 150 of
// 400 lies 3 lower, at 1.
double WvYcoorYval(int pixelY, const TraceRecord& trace, const Rect& plot, int divisions)
{
    const double top = divisions * trace.YPerDiv / 2 + trace.YCentre;
    return top - divisions * ratio(static_cast<double>(pixelY) - plot.Top, heightOf(plot)) * trace.YPerDiv;
}

int WvSmpXcoor(int sample, const TraceRecord& trace, const WaveDataRecord& curve, const Rect& plot, int divisions)
{
    const BlockSamples samples(curve.Blocks[0]);
    // A sample number outside the indexes is drawn at point 0, so that no index is read out of
    // range.
    const bool beyondIndexes = samples.indexed() && (sample < 0 || sample >= samples.count());
    return WvXvalXcoor(WvPntXval(beyondIndexes ? 0 : samples.point(sample), curve), trace, plot, divisions);
}

int WvSmpYcoor(int sample, int block, const TraceRecord& trace, const WaveDataRecord& curve, const Rect& plot,
               int divisions)
{
    const BlockSamples samples(blockOf(curve, block));
    // The range is tested first, because the level may be read only for a sample that exists.
    if (sample < 0 || sample >= samples.count() || !LvlIsReal(samples.level(sample)))
        return PixelNone;
    return WvLvlYcoor(samples.level(sample), trace, curve, plot, divisions);
}
