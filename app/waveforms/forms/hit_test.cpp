/*
 * Finds what lies under a point of the graph, a cursor or a trace. For a trace, a probe measures
 * the squared pixel distance, first to the band between its curves and then to the line of each
 * block, and stops at 0. The search goes through the stacking order from its end and keeps the
 * nearest trace within reach.
 */
#include "app/waveforms/forms/hit_test.h"

#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/tables.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <span>
#include <utility>

namespace {

/// A trace is hit from less than this squared distance, and so from less than `TraceReach` pixels.
constexpr int TraceReachSquared = 10;
// The root of 10 is about 3.2, rounded up to whole pixels so that the samples searched cover the
// whole reach.
constexpr int TraceReach = 4;

/// Where more samples than this lie within reach, runs of them are tested as one segment.
constexpr int MostSegments = 64;

/// The samples of a run that hold its lowest and its highest real level; the first, if it has none.
std::pair<int, int> extremeSamples(std::span<const std::int32_t> levels, int first, int last)
{
    int lowest = first;
    while (lowest < last && !LvlIsReal(levels[lowest]))
        ++lowest;
    int highest = lowest;
    for (int sample = lowest + 1; sample <= last; ++sample) {
        if (!LvlIsReal(levels[sample]))
            continue;
        // A later sample replaces the highest on a tie but not the lowest. Levels 5, 9, 9, 2 give
        // samples 3 and 2, and a flat run gives its two ends, so its segment keeps its full
        // length; with a strict test it would shrink to a point.
        if (levels[sample] < levels[lowest])
            lowest = sample;
        else if (levels[sample] >= levels[highest])
            highest = sample;
    }
    return {lowest, highest};
}

/// Measures squared distances from a point to one trace.
class TraceProbe {
public:
    // The trace must have a shown curve, which is dereferenced unchecked. The probe keeps
    // references to it and to the view, so both must outlive it.
    TraceProbe(const WaveWindowRecord& view, int trace, Point point)
        : m_view(view),
          m_trace(TraceTable[trace]),
          m_curve(*WvShownCurve(trace)),
          m_point(point),
          m_xDivisions(WavXDivisions(view.Window, GraphAxis::X)),
          m_yDivisions(WavXDivisions(view.Window, GraphAxis::Y))
    {
    }

    int distance() const
    {
        int nearest = bandDistance();
        for (int block = 0; block < std::ssize(m_curve.Blocks) && nearest > 0; ++block)
            nearest = std::min(nearest, lineDistance(block));
        return nearest;
    }

private:
    int sampleAt(int x) const { return WvXvalSmp(WvXcoorXval(x, m_trace, m_view.GridRect, m_xDivisions), m_curve); }

    Point pixelOf(int sample, int block) const
    {
        return {WvSmpXcoor(sample, m_trace, m_curve, m_view.GridRect, m_xDivisions),
                WvSmpYcoor(sample, block, m_trace, m_curve, m_view.GridRect, m_yDivisions)};
    }

    std::optional<BandSlice> sliceAt(int sample, int lastBlock) const
    {
        const Point one = pixelOf(sample, 0);
        const Point other = pixelOf(sample, lastBlock);
        if (one.Y == PixelNone || other.Y == PixelNone)
            return std::nullopt;
        // Pixels count downwards, so the smaller Y is the top, whichever curve it belongs to.
        return BandSlice{one.X, std::min(one.Y, other.Y), std::max(one.Y, other.Y)};
    }

    int bandDistance() const
    {
        const int blocks = WvCurvesToDisp(m_curve, m_view.SingleCurve).Count;
        const int sample = sampleAt(m_point.X);
        const auto nearest = blocks > 1 ? sliceAt(sample, blocks - 1) : std::nullopt;
        // The reach itself stands for a miss, since a hit must be nearer than it.
        if (!nearest)
            return TraceReachSquared;

        // The clamp bounds the square below. The neighbour is taken on the point's side, so that
        // the point lies between the two slices.
        const int offset = std::clamp(m_point.X - nearest->X, -TraceReach, TraceReach);
        const auto beside = offset != 0 ? sliceAt(sample + (offset > 0 ? 1 : -1), blocks - 1) : std::nullopt;
        if (beside && BandHolds(*nearest, *beside, m_point))
            return 0;
        // Beside a single slice, 3 pixels give 9 and still hit, while 4 give 16 and miss.
        return BandHolds(*nearest, *nearest, m_point) ? offset * offset : TraceReachSquared;
    }

    int lineDistance(int block) const
    {
        const LockedElems<const std::int32_t> levels(m_curve.Blocks[block].LevelBlock, m_curve.Blocks[block].Count);
        if (levels.empty())
            return TraceReachSquared;
        const int end = static_cast<int>(levels.size()) - 1;
        // One sample more on each side brings in the segments that cross the edge of the reach.
        const int first = std::clamp(sampleAt(m_point.X - TraceReach) - 1, 0, end);
        const int beyond = sampleAt(m_point.X + TraceReach);
        const int last = beyond >= first && beyond < end ? beyond + 1 : end;  // past its end, an indexed block gives 0
        // Up to 63 steps give runs of 1, so each pair of neighbours is tested. With 640 steps the
        // runs are 11 long, which makes 59 segments.
        const int run = (last - first) / MostSegments + 1;

        int nearest = TraceReachSquared;
        for (int sample = first; sample <= last && nearest > 0; sample += run) {
            // A run includes the first sample of the next one, so no gap opens between them.
            // Testing from its lowest to its highest level keeps narrow peaks within reach.
            const auto [lowest, highest] = extremeSamples(levels, sample, std::min(sample + run, last));
            nearest = std::min(nearest, WvDistance(m_point, pixelOf(lowest, block), pixelOf(highest, block)));
        }
        return nearest;
    }

    const WaveWindowRecord& m_view;
    const TraceRecord& m_trace;
    const WaveDataRecord& m_curve;
    Point m_point;
    int m_xDivisions;
    int m_yDivisions;
};

}  // namespace

bool BandHolds(const BandSlice& from, const BandSlice& to, Point point)
{
    // Slices at the same X would divide by zero below; the point must then lie in both.
    if (from.X == to.X)
        return point.Y >= std::max(from.Top, to.Top) && point.Y <= std::min(from.Bottom, to.Bottom);
    // The edges are interpolated: between tops of 20 at X 10 and 40 at X 20, the top at X 15 is
    // 30. X itself is not tested, so the caller must pick slices on both sides of the point.
    const double share = static_cast<double>(point.X - from.X) / (to.X - from.X);
    const auto edge = [share](int start, int end) { return start + platform::roundToInt(share * (end - start)); };
    return point.Y >= edge(from.Top, to.Top) && point.Y <= edge(from.Bottom, to.Bottom);
}

int HitTestCursor(const WaveWindowRecord& view, Point point)
{
    return NearestCursorMark(WvDrawnCursors(view), point.X);
}

int HitTestTrace(const WaveWindowRecord& view, Point point)
{
    int hit = 0;
    int nearest = TraceReachSquared;
    const auto traces = WvStackingOrder(view.Window);
    for (const int trace : std::views::reverse(traces)) {
        // Only a smaller distance replaces the hit, so on a tie the trace later in the stacking
        // order wins. If none is within reach, the result stays 0.
        if (const int distance = TraceProbe(view, trace, point).distance(); distance < nearest) {
            hit = trace;
            nearest = distance;
        }
        if (nearest == 0)
            break;
    }
    return hit;
}
