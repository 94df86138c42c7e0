/*
 * Checks the ladders of round scale steps: moving one rung up or down, snapping a value to a rung,
 * and finding a step that covers a given range. A table of ladders with their expected rungs
 * drives the first test, and the others cover rounding and extreme input.
 */
#include "app/waveforms/scales/ladders.h"

#include "tests/support/app_test.h"

#include <limits>
#include <vector>

namespace {

using Ladders = AppTest;

constexpr double Week = 604800;

TEST_F(Ladders, StepFromRungToRungInBothDirections)
{
    const struct {
        Ladder Steps;
        std::vector<double> Rungs;
    } cases[] = {
        {{.Exponent = -3}, {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1}},
        {{.Kind = LadderKind::OneTwoFour}, {1, 2, 4, 10, 20, 40, 100}},
        {{.Exponent = -3, .Doubled = true}, {0.002, 0.01, 0.02, 0.05, 0.1}},
        {{.ExtraStop = 3}, {1, 2, 3, 5, 10}},
        {{.Kind = LadderKind::Time, .Exponent = -1},
         {0.1,  0.2,  0.5,  1,    2,     5,     10,    20,     30,     60,   120,      300,      600,
          1200, 1800, 3600, 7200, 14400, 28800, 86400, 172800, 345600, Week, 2 * Week, 3 * Week, 4 * Week}},
    };
    for (const auto& [ladder, rungs] : cases) {
        // Zero steps up to the lowest rung, and stepping down from that rung stays on it.
        EXPECT_DOUBLE_EQ(WavScaleStepUp(0, ladder), rungs.front());
        EXPECT_DOUBLE_EQ(WavScaleStepDown(rungs.front(), ladder), rungs.front());
        for (std::size_t i = 1; i < rungs.size(); ++i) {
            SCOPED_TRACE(rungs[i]);
            // The sign is ignored: -2 steps up to 5 just as 2 does.
            EXPECT_DOUBLE_EQ(WavScaleStepUp(-rungs[i - 1], ladder), rungs[i]);
            EXPECT_DOUBLE_EQ(WavScaleStepDown(rungs[i], ladder), rungs[i - 1]);
            EXPECT_DOUBLE_EQ(WavScaleLadderSnap(rungs[i - 1], ladder), rungs[i - 1]);
        }
    }
}

// Between rungs the larger one wins, so 6 gives 10. 0.0019999 rounds to 0.002 at a resolution of
// 0.001, so it counts as that rung and does not go on to 0.005.
TEST_F(Ladders, SnapUpwardsUnlessTheValueIsARungAtTheResolution)
{
    EXPECT_DOUBLE_EQ(WavScaleLadderSnap(6, {}), 10);
    EXPECT_DOUBLE_EQ(WavScaleLadderSnap(200, {.Kind = LadderKind::Time}), 300);
    EXPECT_DOUBLE_EQ(WavScaleLadderSnap(0.0019999, {.Exponent = -3}), 0.002);
}

TEST_F(Ladders, EndOnAbsurdValues)
{
    using Limits = std::numeric_limits<double>;
    for (const auto kind : {LadderKind::OneTwoFive, LadderKind::Time}) {
        for (const int exponent : {-400, -20, 0, 20, 400}) {
            for (const double value : {0.0, 1e-320, 1e25, Limits::max(), Limits::infinity(), Limits::quiet_NaN()}) {
                // The results do not matter here; the calls only have to return for every
                // combination.
                WavScaleLadderSnap(value, {.Kind = kind, .Exponent = exponent});
                WavScaleStepToCover(1, 10, value, {.Kind = kind, .Exponent = exponent});
            }
        }
    }
    // Ten divisions of 1e9 weeks fall 1e6 short, so the step grows by one whole week.
    EXPECT_DOUBLE_EQ(WavScaleStepToCover(1, 10, 1e10 * Week + 1e6, {.Kind = LadderKind::Time}), (1e9 + 1) * Week);
}

}  // namespace
