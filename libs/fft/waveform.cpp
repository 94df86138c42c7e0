// The steps that work on the curve itself.
#include "kw47/fft.h"
#include "libs/samples.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

/// Walks along a curve from one side of a pair of thresholds to the other and back.
class CrossingWalk {
public:
    /// Starts on the side of the first sample that lies beyond a threshold.
    CrossingWalk(const BlockSamples& samples, int end, double lower, double upper)
        : m_samples(samples), m_end(end), m_lower(lower), m_upper(upper)
    {
        while (m_sample < m_end && level() >= lower && level() <= upper)
            ++m_sample;
        m_high = m_sample < m_end && level() > upper;
    }

    /// Where the curve next passes the threshold of the other side, in points.
    std::optional<double> next()
    {
        while (m_sample < m_end && (m_high ? level() >= m_lower : level() <= m_upper))
            ++m_sample;
        if (m_sample == m_end)
            return std::nullopt;
        const double threshold = m_high ? m_lower : m_upper;
        m_high = !m_high;
        const double point = m_samples.point(m_sample);
        const double step = point - m_samples.point(m_sample - 1);
        return point - step * (level() - threshold) / (level() - m_samples.level(m_sample - 1));
    }

private:
    double level() const { return m_samples.level(m_sample); }

    const BlockSamples& m_samples;
    int m_end;
    double m_lower;
    double m_upper;
    int m_sample = 0;
    bool m_high = false;
};

/// In points; 0 without a whole period.
double meanPeriod(CrossingWalk walk)
{
    // A period this much longer than the others has missed a crossing.
    constexpr double LongestPeriod = 1.3;
    double sum = 0;
    int count = 0;
    for (std::optional<double> previous = walk.next(); walk.next();) {
        const std::optional<double> crossing = walk.next();
        if (!previous || !crossing || *crossing <= *previous)
            break;
        if (const double period = *crossing - *previous; count == 0 || period < LongestPeriod * sum / count) {
            sum += period;
            ++count;
        }
        previous = crossing;
    }
    return count > 0 ? sum / count : 0;
}

}  // namespace

double FftCalcFundFreq(const CurveBlock& block, int points, double interval, std::int32_t low, std::int32_t high,
                       double hysteresis)
{
    const BlockSamples samples(block);
    const double margin = (static_cast<double>(high) - low) * (1 - hysteresis) / 2;
    if (samples.count() == 0 || !(interval > 0) || !(low + margin <= high - margin))
        return 0;
    // Up to and including the first sample that reaches the last point.
    const int end = std::min(samples.countBefore(std::int64_t{samples.point(0)} + points - 1) + 1, samples.count());
    const double period = meanPeriod({samples, end, low + margin, high - margin});
    constexpr double ShortestPeriod = 2;
    return period > 0 ? 1 / (std::max(period, ShortestPeriod) * interval) : 0;
}

double FftCalcRMS(const CurveBlock& block, int intervals, double levelUnit, double yOffset)
{
    const BlockSamples samples(block);
    double sum = 0;
    double covered = 0;
    for (int i = 1; i < samples.count() && covered < intervals; ++i) {
        double width = static_cast<double>(samples.point(i)) - samples.point(i - 1);
        if (width <= 0)
            continue;
        const double a = yOffset + samples.level(i - 1) * levelUnit;
        double b = yOffset + samples.level(i) * levelUnit;
        if (const double left = intervals - covered; width > left) {
            b = std::lerp(a, b, left / width);
            width = left;
        }
        sum += (a * a + a * b + b * b) * width;
        covered += width;
    }
    return covered > 0 ? std::sqrt(sum / (3 * covered)) : 0;
}

void FftResample(const CurveBlock& block, double levelUnit, double yOffset, int inputCount, int outputCount,
                 double inputSpacing, double outputSpacing, ElemBlock output)
{
    const BlockSamples samples(block);
    const int last = std::min(inputCount, samples.count()) - 1;
    if (last < 0 || !(inputSpacing > 0))
        return;
    const LockedElems<double> values(output, outputCount);
    const double pointsPerValue = outputSpacing / inputSpacing;
    int after = std::min(1, last);
    for (int i = 0; i < std::ssize(values); ++i) {
        const double point = i * pointsPerValue;
        while (after < last && samples.point(after) < point)
            ++after;
        const int before = std::max(after - 1, 0);
        const double start = samples.point(before);
        const double width = samples.point(after) - start;
        // A point before the first sample of an indexed block takes its value; one past the last sample lies on the
        // line through the last two.
        const double part = width > 0 ? std::max((point - start) / width, 0.0) : 0;
        const double from = samples.level(before);
        values[i] = yOffset + (from + part * (samples.level(after) - from)) * levelUnit;
    }
}
