/*
 * Finds the steps that a scale may take: 1-2-5 or 1-2-4 in each decade, and for times from one
 * second up a list of rungs followed by whole weeks. Stepping down, snapping and covering an
 * extent all build on `WavScaleStepUp`, so they agree on the rungs. Comparisons between rungs are
 * made at the ladder's resolution, so that rounding errors do not yield a step twice.
 */
#include "app/waveforms/scales/ladders.h"

#include "app/services/general.h"
#include "kw47/gen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;
constexpr double Day = 24 * Hour;
constexpr double Week = 7 * Day;

// Must ascend, as the search takes the first rung above the value.
constexpr auto TimeRungs =
    std::to_array<double>({2, 5, 10, 20, 30, Minute, 2 * Minute, 5 * Minute, 10 * Minute, 20 * Minute, 30 * Minute,
                           Hour, 2 * Hour, 4 * Hour, 8 * Hour, Day, 2 * Day, 4 * Day});

/// Neighbouring rungs of any ladder are at most this factor apart.
constexpr double WidestStep = 5;

double lowestRung(const Ladder& ladder)
{
    return (ladder.Doubled ? 2 : 1) * WavScalePower(ladder.Exponent);
}

}  // namespace

Ladder WavScaleXLadder(const WaveDataRecord& curve)
{
    return {.Kind = curve.XLadder, .Exponent = curve.XExponent, .ExtraStop = curve.XPerDiv};
}

// With an odd number of divisions the lowest step is two units. Half the height then stays a whole
// number of units: 2.5 divisions of 0.02 are 0.05.
Ladder WavScaleYLadder(const WaveDataRecord& curve)
{
    return {.Kind = curve.YLadder,
            .Exponent = curve.YExponent,
            .ExtraStop = curve.YPerDiv,
            .Doubled = curve.YDivisions % 2 != 0};
}

double WavScalePower(int exponent)
{
    return std::pow(10.0, exponent);
}

double WavScaleDecadeStep(double value, const Ladder& ladder)
{
    // The loop that multiplies by 10 would never bring 0 up to 1.
    if (!std::isfinite(value) || value <= 0)
        return value;

    int decade = 0;
    // The resolution shifts along with the value: 0.3 becomes 3 at decade -1, and a resolution of
    // 0.01 becomes 0.1.
    const auto below = [&](double limit) { return DblLtRound(value, limit, ladder.Exponent - decade); };
    for (; below(1); --decade)
        value *= 10;
    for (; value >= 1 && !below(10); ++decade)
        value /= 10;

    const double middle = ladder.Kind == LadderKind::OneTwoFour ? 4 : 5;
    // Five units are odd, so a doubled ladder skips them in its lowest decade: at exponent -2,
    // 0.02 is followed by 0.1. One decade up, 5 means 50 units and is allowed.
    const bool middleIsOdd = ladder.Doubled && middle == 5 && decade == ladder.Exponent;
    double rung = 10;
    if (below(2))
        rung = 2;
    else if (below(middle) && !middleIsOdd)
        rung = middle;
    return GenMultiple(rung * WavScalePower(decade), WavScalePower(ladder.Exponent));
}

double WavScaleTimeStep(double seconds, int exponent)
{
    const auto* rung = std::ranges::find_if(TimeRungs, [&](double r) { return DblLtRound(seconds, r, exponent); });
    if (rung != TimeRungs.end())
        return *rung;

    const double resolution = WavScalePower(exponent);
    // The upper end of what counts as equal to `seconds`. At a resolution of 1, 604799.8 counts as
    // one week and must lead to two; without the rounding it would lead to one week again.
    const double lastEqual = GenMultiple(seconds, resolution) + resolution / 2;
    return (std::floor(lastEqual / Week) + 1) * Week;
}

double WavScaleStepUp(double value, const Ladder& ladder)
{
    value = std::abs(value);
    if (DblLtRound(value, lowestRung(ladder), ladder.Exponent))
        return lowestRung(ladder);

    const double rung = ladder.Kind == LadderKind::Time && value >= 1 ? WavScaleTimeStep(value, ladder.Exponent)
                                                                      : WavScaleDecadeStep(value, ladder);
    // Offers the curve's own step between two rungs: if that is 0.3, then 0.2 climbs to 0.3, and
    // 0.3 to 0.5.
    const bool stopBetween =
        DblGtRound(ladder.ExtraStop, value, ladder.Exponent) && DblGtRound(rung, ladder.ExtraStop, ladder.Exponent);
    return stopBetween ? ladder.ExtraStop : rung;
}

// Gives the last rung below `value`, or the lowest rung if none is below. With 1-2-5, 0.5 starts
// at 0.025, climbs over 0.05 and 0.1, and ends at 0.2.
double WavScaleStepDown(double value, const Ladder& ladder)
{
    value = std::abs(value);

    // Climbs from a rung that is certain to lie below.
    double start = value / (4 * WidestStep);
    // Long times rise by single weeks, so a far start would cost many rounds: 100 weeks would
    // start at 5, but here start near 98.
    if (ladder.Kind == LadderKind::Time)
        start = std::max(start, value - 2 * (Week + WavScalePower(ladder.Exponent)));
    for (double rung = WavScaleStepUp(start, ladder);;) {
        const double next = WavScaleStepUp(rung, ladder);
        if (!(next > rung && DblLtRound(next, value, ladder.Exponent)))
            return rung;
        rung = next;
    }
}

// Going up and down again returns to a value that is a rung: 0.2 goes to 0.5 and back, and stays.
// 0.3 also comes back to 0.2, which differs, so it becomes 0.5.
double WavScaleLadderSnap(double value, const Ladder& ladder)
{
    const double above = WavScaleStepUp(value, ladder);
    const double atOrBelow = WavScaleStepDown(above, ladder);
    return DblEqRound(value, atOrBelow, ladder.Exponent) ? atOrBelow : above;
}

double WavScaleStepToCover(double value, int divisions, double extent, const Ladder& ladder)
{
    if (divisions * value >= extent)
        return value;

    // Starts below the exact quotient, so that a rung that just fits is not passed over. From 0.1,
    // with 10 divisions and an extent of 3.4, it starts at 0.2, which covers 2, and ends at 0.5,
    // which covers 5.
    value = std::max(value, WavScaleStepDown(extent / divisions, ladder));
    while (divisions * value < extent) {
        const double next = WavScaleStepUp(value, ladder);
        // A step that no longer rises would keep the loop running forever.
        if (next <= value)
            break;
        value = next;
    }
    return value;
}
