// A curve may have thousands of samples to a pixel column. The lines between them all lie in that column, so a run of
// real levels is drawn as one stroke between its extremes, which sets the very pixels that the single lines would.
#include "kw47/wav.h"
#include "libs/wav/levels.h"
#include "platform/device_context.h"
#include "platform/numbers.h"
#include "platform/shield.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

using Levels = std::span<const std::int32_t>;

/// Where points and levels lie on the picture.
struct Projection {
    const WaveDataRecord& curve;
    const TraceRecord& trace;
    const Rect& plot;
    int xDivisions;
    int yDivisions;

    int x(int point) const { return WvXvalXcoor(WvPntXval(point, curve), trace, plot, xDivisions); }
    int y(std::int32_t level) const { return WvLvlYcoor(level, trace, curve, plot, yDivisions); }
};

/// From the last point at or before the left edge to the first at or beyond the right one.
struct PointRange {
    int first;
    int last;
};

PointRange visiblePoints(const Projection& projection)
{
    const WaveDataRecord& curve = projection.curve;
    const TraceRecord& trace = projection.trace;
    PointRange range{WvXvalPnt(trace.XStart, curve), curve.SampleCount - 1};
    if (range.first > 0 && WvPntXval(range.first, curve) > trace.XStart)
        --range.first;

    const double rightEdge = trace.XStart + projection.xDivisions * trace.XPerDiv;
    if (const int nearest = WvXvalPnt(rightEdge, curve); !trace.FitPending && nearest < range.last)
        range.last = WvPntXval(nearest, curve) < rightEdge ? nearest + 1 : nearest;
    return range;
}

/// Calls `visit(x, first, count)` for each pixel column of the samples from `first` up to `end`.
void forEachColumn(const BlockSamples& samples, int first, int end, const Projection& projection, auto visit)
{
    // The columns of a curve hold nearly the same number of samples, so that of the last one and its neighbours are
    // tried first: a few projections in place of a search of some thirty over a recording.
    int count = 0;
    while (first < end) {
        const int x = projection.x(samples.point(first));
        const auto inColumn = [&](int offset) {
            return offset < end - first && projection.x(samples.point(first + offset)) == x;
        };
        // The first sample is in the column by its definition, and needs no projection of its own.
        const auto endsAfter = [&](int guess) {
            return guess >= 1 && (guess == 1 || inColumn(guess - 1)) && !inColumn(guess);
        };
        // The width of the last column first: it is the likeliest, and a column of one sample then costs one
        // projection, as in the search.
        if (endsAfter(count)) {
            // The same width again.
        } else if (endsAfter(count + 1)) {
            ++count;
        } else if (endsAfter(count - 1)) {
            --count;
        } else {
            // Strides grow until they leave the column, and then close in on its edge.
            count = 1;
            int stride = 1;
            for (; inColumn(count + stride - 1); stride *= 2)
                count += stride;
            for (stride /= 2; stride > 0; stride /= 2)
                count += inColumn(count + stride - 1) ? stride : 0;
        }
        visit(x, first, count);
        first += count;
    }
}

/// Of the indexes below `count`, calls `run(first, count)` for each run of real ones and `gap()` for each other.
void forEachRun(std::size_t count, auto isReal, auto run, auto gap)
{
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first;
        while (end < count && isReal(end))
            ++end;
        if (end > first)
            run(first, end - first);
        if (end < count)
            gap();
        first = end + 1;
    }
}

void fillColumn(platform::DeviceContext& context, int x, wav::Bounds bounds, const Projection& projection)
{
    const auto [top, bottom] = std::minmax({projection.y(bounds.min), projection.y(bounds.max)});
    context.fillRect({x, top, x, bottom}, context.foreColor());
}

/// The extremes of the whole runs of a block, found before the drawing, and the first of its levels.
class KnownRuns {
public:
    /// Null unless `runs` are those of the block and of the levels that it holds.
    static std::optional<KnownRuns> of(const LevelRuns& runs, const CurveBlock& block, const BlockSamples& samples)
    {
        const std::size_t count = samples.levels().size();
        if (runs.Block != block.LevelBlock || runs.Count != block.Count || runs.Min.size() != runs.Max.size() ||
            runs.Min.size() != (count + wav::RunLength - 1) / wav::RunLength)
            return std::nullopt;
        return KnownRuns(samples.levels().data(), runs);
    }

    /// A column that is no longer than two runs has hardly any whole one, and is read as it is.
    bool serve(Levels column) const { return column.size() >= 2 * wav::RunLength; }

    /// The extremes of `column`, levels of this block: of its whole runs as they are known, and of the levels before
    /// and after them, which it reads.
    wav::Bounds of(Levels column) const
    {
        constexpr std::size_t Run = wav::RunLength;
        const auto first = static_cast<std::size_t>(column.data() - m_levels);
        const std::size_t end = first + column.size();
        const std::size_t firstRun = (first + Run - 1) / Run;
        const std::size_t endRun = std::max(end / Run, firstRun);
        wav::Bounds bounds = wav::boundsOf(column.first(std::min(firstRun * Run, end) - first));
        if (endRun * Run < end)
            bounds = merged(bounds, wav::boundsOf(column.subspan(endRun * Run - first)));
        for (std::size_t k = firstRun; k < endRun; ++k)
            bounds = merged(bounds, {m_min[k], m_max[k]});
        return bounds;
    }

private:
    KnownRuns(const std::int32_t* levels, const LevelRuns& runs) : m_levels(levels), m_min(runs.Min), m_max(runs.Max) {}

    static wav::Bounds merged(wav::Bounds a, wav::Bounds b) { return {std::min(a.min, b.min), std::max(a.max, b.max)}; }

    const std::int32_t* m_levels;
    std::span<const std::int32_t> m_min;
    std::span<const std::int32_t> m_max;
};

/// Draws the line of one block, column by column from the left.
class LinePen {
public:
    LinePen(platform::DeviceContext& context, const Projection& projection)
        : m_context(context), m_projection(projection)
    {
    }

    void point(int point, std::int32_t level) { column(m_projection.x(point), {&level, 1}, {level, level}); }

    /// `bounds` are those of `levels`, special ones included.
    void column(int x, Levels levels, wav::Bounds bounds)
    {
        if (bounds.allReal()) {
            stroke(x, levels, bounds);
            return;
        }
        forEachRun(
            levels.size(), [&](std::size_t i) { return LvlIsReal(levels[i]); },
            [&](std::size_t first, std::size_t count) {
                const Levels run = levels.subspan(first, count);
                stroke(x, run, wav::boundsOf(run));
            },
            [&] { m_previous.reset(); });
    }

private:
    void stroke(int x, Levels run, wav::Bounds bounds)
    {
        if (m_previous)
            m_context.line(*m_previous, {x, m_projection.y(run.front())});
        fillColumn(m_context, x, bounds, m_projection);
        m_previous = {x, m_projection.y(run.back())};
    }

    platform::DeviceContext& m_context;
    const Projection& m_projection;
    std::optional<Point> m_previous;
};

/// Holds the columns of a line until their extremes are found, a batch at a time, and then hands them to the pen in
/// their order. The batch is long enough that finding them streams through the memory as one pass over the levels.
class ColumnBatch {
public:
    ColumnBatch(LinePen& pen, const std::optional<KnownRuns>& runs) : m_pen(pen), m_runs(runs) {}

    void add(int x, Levels levels)
    {
        m_x[m_count] = x;
        m_levels[m_count] = levels;
        if (++m_count == Size)
            flush();
    }

    /// The columns that known runs serve take their extremes from them; the others are read in one batch.
    void flush()
    {
        std::size_t unknown = 0;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_runs && m_runs->serve(m_levels[i]))
                m_bounds[i] = m_runs->of(m_levels[i]);
            else
                m_unknown[unknown++] = i;
        }
        std::array<Levels, Size> levels;
        std::array<wav::Bounds, Size> bounds;
        for (std::size_t j = 0; j < unknown; ++j)
            levels[j] = m_levels[m_unknown[j]];
        wav::boundsOfEach(std::span(levels).first(unknown), std::span(bounds).first(unknown));
        for (std::size_t j = 0; j < unknown; ++j)
            m_bounds[m_unknown[j]] = bounds[j];
        for (std::size_t i = 0; i < m_count; ++i)
            m_pen.column(m_x[i], m_levels[i], m_bounds[i]);
        m_count = 0;
    }

private:
    static constexpr std::size_t Size = 256;

    LinePen& m_pen;
    const std::optional<KnownRuns>& m_runs;
    std::array<int, Size> m_x{};
    std::array<Levels, Size> m_levels{};
    std::array<wav::Bounds, Size> m_bounds{};
    std::array<std::size_t, Size> m_unknown{};
    std::size_t m_count = 0;
};

/// Fills the band between two blocks, column by column from the left.
class BandBrush {
public:
    BandBrush(platform::DeviceContext& context, const Projection& projection, std::optional<KnownRuns> runsA,
              std::optional<KnownRuns> runsB)
        : m_context(context), m_projection(projection), m_runsA(runsA), m_runsB(runsB)
    {
    }

    void column(int x, Levels a, Levels b)
    {
        const auto known = [](const std::optional<KnownRuns>& runs, Levels levels) {
            return runs && runs->serve(levels) ? runs->of(levels) : wav::boundsOf(levels);
        };
        const wav::Bounds first = known(m_runsA, a);
        const wav::Bounds second = known(m_runsB, b);
        if (const wav::Bounds bounds{std::min(first.min, second.min), std::max(first.max, second.max)};
            bounds.allReal()) {
            stroke(x, a, b, bounds);
            return;
        }
        forEachRun(
            a.size(), [&](std::size_t i) { return LvlIsReal(a[i]) && LvlIsReal(b[i]); },
            [&](std::size_t first, std::size_t count) {
                const Levels runA = a.subspan(first, count);
                const Levels runB = b.subspan(first, count);
                stroke(x, runA, runB, boundsOf(runA, runB));
            },
            [&] { m_previous.reset(); });
    }

private:
    struct Edge {
        Point a;
        Point b;
    };

    static wav::Bounds boundsOf(Levels a, Levels b)
    {
        const wav::Bounds first = wav::boundsOf(a);
        const wav::Bounds second = wav::boundsOf(b);
        return {std::min(first.min, second.min), std::max(first.max, second.max)};
    }

    Edge edge(int x, std::int32_t a, std::int32_t b) const { return {{x, m_projection.y(a)}, {x, m_projection.y(b)}}; }

    /// What this fills beyond the band is covered by the two lines afterwards.
    void stroke(int x, Levels a, Levels b, wav::Bounds bounds)
    {
        if (m_previous) {
            const Edge next = edge(x, a.front(), b.front());
            m_context.fillPolygon(std::array{m_previous->a, m_previous->b, next.b, next.a});
        }
        fillColumn(m_context, x, bounds, m_projection);
        m_previous = edge(x, a.back(), b.back());
    }

    platform::DeviceContext& m_context;
    const Projection& m_projection;
    std::optional<KnownRuns> m_runsA;
    std::optional<KnownRuns> m_runsB;
    std::optional<Edge> m_previous;
};

void WvCvDrawLine(platform::DeviceContext& context, const CurveBlock& block, PointRange range,
                  const Projection& projection, const LevelRuns& runs)
{
    const BlockSamples samples(block);
    LinePen pen(context, projection);
    // Between indexed samples the ends of the range have no sample of their own.
    pen.point(range.first, wav::WvXvalInterp(samples, range.first));
    const int end = samples.countBefore(range.last + 1);
    const std::optional<KnownRuns> known = KnownRuns::of(runs, block, samples);
    ColumnBatch batch(pen, known);
    forEachColumn(samples, samples.countBefore(range.first + 1), end, projection,
                  [&](int x, int first, int count) { batch.add(x, samples.levels().subspan(first, count)); });
    batch.flush();
    pen.point(range.last, wav::WvXvalInterp(samples, range.last));
}

void WvCvDrawEnvelope(platform::DeviceContext& context, const CurveBlock& blockA, const CurveBlock& blockB,
                      PointRange range, const Projection& projection, const LevelRuns& runsA, const LevelRuns& runsB)
{
    const BlockSamples a(blockA);
    const BlockSamples b(blockB);
    if (a.indexed())
        return;
    BandBrush brush(context, projection, KnownRuns::of(runsA, blockA, a), KnownRuns::of(runsB, blockB, b));
    forEachColumn(a, range.first, std::min({range.last + 1, a.count(), b.count()}), projection,
                  [&](int x, int first, int count) {
                      brush.column(x, a.levels().subspan(first, count), b.levels().subspan(first, count));
                  });
}

Color halfwayToWhite(Color color)
{
    return RgbColor((RedOf(color) + 255) / 2, (GreenOf(color) + 255) / 2, (BlueOf(color) + 255) / 2);
}

double squaredDistance(Point a, Point b)
{
    const double dx = static_cast<double>(a.X) - b.X;
    const double dy = static_cast<double>(a.Y) - b.Y;
    return dx * dx + dy * dy;
}

}  // namespace

void WvCvsDraw(platform::DeviceContext& context, const WaveDataRecord& curve, const TraceRecord& trace,
               const Rect& plot, int xDivisions, int yDivisions, Color color, BlockRange blocks)
{
    WvCvsDrawRuns(context, curve, trace, plot, xDivisions, yDivisions, color, blocks, {});
}

void WvCvsDrawRuns(platform::DeviceContext& context, const WaveDataRecord& curve, const TraceRecord& trace,
                   const Rect& plot, int xDivisions, int yDivisions, Color color, BlockRange blocks,
                   const CurveRuns& runs)
{
    if (curve.SampleCount <= 0 || !(yDivisions * trace.YPerDiv > 0))
        return;
    const Projection projection{curve, trace, plot, xDivisions, yDivisions};
    const PointRange range = visiblePoints(projection);
    if (range.last < range.first)
        return;

    platform::shielded([&] {
        const platform::DeviceContext::SavedState saved(context);
        context.setLineStyle(platform::LineStyle::Solid);
        if (blocks.Count >= 2) {
            context.setForeColor(halfwayToWhite(color));
            const int other = blocks.Count == 2 ? 1 : 2;
            WvCvDrawEnvelope(context, curve.Blocks[0], curve.Blocks[other], range, projection, runs[0], runs[other]);
        }
        context.setForeColor(color);
        for (int i = 0; i < std::ssize(curve.Blocks); ++i) {
            if (i >= blocks.First && i - blocks.First < blocks.Count)
                WvCvDrawLine(context, curve.Blocks[i], range, projection, runs[i]);
        }
    });
}

int WvDistance(Point point, Point start, Point end)
{
    constexpr int FarAway = 1000;
    if (start.Y == PixelNone && end.Y == PixelNone)
        return FarAway;
    if (start.Y == PixelNone)
        start = end;
    else if (end.Y == PixelNone)
        end = start;

    const double toStart = squaredDistance(point, start);
    if (start == end)
        return platform::truncateToInt(toStart);
    const double toEnd = squaredDistance(point, end);
    const double length = squaredDistance(start, end);
    const double along = toEnd - toStart + length;
    const double toLine = std::abs(toEnd - along * along / (4 * length));
    if (toStart - toLine > length)
        return platform::truncateToInt(toEnd);
    return platform::truncateToInt(toEnd - toLine > length ? toStart : toLine);
}
