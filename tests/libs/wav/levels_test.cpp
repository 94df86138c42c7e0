/*
 * Checks the arithmetic on a curve's levels: conversions between x values, points, samples, levels
 * and pixels, then extremes, averages, shifts and divisions, and last the making of sample blocks.
 * The tests build small curves, some with a list of points that places each sample, and compare
 * results worked out by hand. Running through them is the rule that over range, no value and
 * invalid are markers inside the range of levels, so arithmetic must neither change them nor
 * produce them by accident.
 */
#include "kw47/wav.h"
#include "tests/libs/test_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A real level, although LvlNoValue and LvlInvalid are the next two above it. A test such as
// `level > LvlInvalid` therefore does not tell real levels from special ones.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();

TEST(Conversions, BetweenPointsLevelsAndValues)
{
    TestCurve curve;
    curve.XOrigin = -1;
    curve.SampleInterval = 0.25;
    EXPECT_EQ(WvPntXval(4, curve), 0);
    // At 0.125 the point is 1.125 / 0.25 = 4.5, rounded up to 5. Values before the origin and NaN
    // give 0, and huge ones the largest integer. Without indexes a sample is its point, so both
    // functions agree.
    for (const auto& [x, point] : {std::pair{0.0, 4}, {0.125, 5}, {-7.0, 0}, {1e300, 0x7FFFFFFF}, {std::nan(""), 0}}) {
        EXPECT_EQ(WvXvalPnt(x, curve), point) << x;
        EXPECT_EQ(WvXvalSmp(x, curve), point) << x;
    }

    curve.YOffset = 1;
    curve.LevelUnit = 0.5;
    // Halves round away from zero: (2.25 - 1) / 0.5 = 2.5 gives 3, and -2.5 gives -3. What does
    // not fit becomes a special level, not a wrapped number.
    for (const auto& [y, level] : {std::pair{2.25, 3}, {-0.25, -3}, {1e300, LvlOverRange}, {-1e300, LvlInvalid}})
        EXPECT_EQ(WvYvalLvl(y, curve), level) << y;
    EXPECT_EQ(WvLvlYval(3, curve), 2.5);
    // A special level counts as 0 here, which leaves just the offset.
    EXPECT_EQ(WvLvlYval(LvlOverRange, curve), 1);
    // 1 + 1e-9 - 2 * 0.5 leaves 1e-9, which must come out as exactly 0.
    curve.YOffset = 1 + 1e-9;
    EXPECT_EQ(WvLvlYval(-2, curve), 0);
    EXPECT_TRUE(WvLvlValid(Lowest));

    // Neither a zero level unit nor a zero interval may be divided by.
    curve.LevelUnit = curve.SampleInterval = 0;
    EXPECT_EQ(WvYvalLvl(1, curve), LvlNoValue);
    EXPECT_EQ(WvXvalPnt(1, curve), 0);
}

TEST(Conversions, InterpolateBetweenIndexedSamples)
{
    TestCurve curve({{0, 100, 50, LvlOverRange}}, {2, 10, 20, 22});
    curve.SampleCount = 30;
    // x 6 lies halfway between points 2 and 10, so levels 0 and 100 give 50. Beside an over-range
    // sample nothing is interpolated. Outside points 2 to 22 there is no value, even within the 30
    // points of the curve.
    for (const auto& [x, level] :
         {std::pair{15, 76}, {10, 100}, {6, 50}, {1, LvlNoValue}, {21, LvlOverRange}, {25, LvlNoValue}})
        EXPECT_EQ(WvXvalLvl(x, 0, curve), level) << x;
    // With indexes the sample is the last one whose point is not beyond x, without rounding: 19.9
    // still belongs to point 10. Outside the indexed points the result is 0.
    for (const auto& [x, sample] : {std::pair{19.9, 1}, {20.0, 2}, {1.0, 0}, {25.0, 0}})
        EXPECT_EQ(WvXvalSmp(x, curve), sample) << x;
    // The two levels differ by 4,000,000,000, more than 32 bits with a sign can hold.
    EXPECT_EQ(WvXvalLvl(1, 0, TestCurve({{-2'000'000'000, 2'000'000'000}}, {0, 2})), 0);
}

TEST(Conversions, StayWithinEachBlock)
{
    const TestCurve curve({{1, 2, 3, 4}, {5, 6}});
    EXPECT_EQ(WvXvalLvl(1.4, 1, curve), 6);
    // The block's own count is the limit: block 1 ends after two samples though block 0 has four.
    // -0.1 is refused rather than rounded to sample 0, and so are an empty block and a block
    // number past the last.
    for (const auto& [x, block] : {std::pair{2.0, 1}, {4.0, 0}, {-0.1, 0}, {0.0, 2}, {0.0, 3}})
        EXPECT_EQ(WvXvalLvl(x, block, curve), LvlNoValue) << x;
}

TEST(Conversions, ToAndFromPixels)
{
    const TestCurve curve({{0, 7, LvlNoValue}}, {0, 5, 6});
    const TraceRecord trace{.YPerDiv = 10, .YCentre = 5, .XPerDiv = 2, .XStart = 1};
    const Rect plot{10, 20, 210, 121};
    // Ten divisions of 2 over 200 pixels make 10 pixels a unit: 10 + (11.06 - 1) * 10 = 110.6,
    // rounded to 111.
    EXPECT_EQ(WvXvalXcoor(11.06, trace, plot, 10), 111);
    EXPECT_EQ(WvXvalXcoor(1e300, trace, plot, 10), LargestPixel);
    EXPECT_EQ(WvXcoorXval(110, trace, plot, 10), 11);
    // Sample 1 is placed by its point 5, not by its number: 10 + (5 - 1) * 10 = 50.
    EXPECT_EQ(WvSmpXcoor(1, trace, curve, plot, 10), 50);
    EXPECT_EQ(WvYcoorYval(20, trace, plot, 8), 45);
    // Level 5 is the centre, at pixel 70. Three levels away is over 3.7 pixels, cut to 3 on either
    // side, hence 67 and 73. Far levels stop at LargestPixel, while special ones get pixels of
    // their own, so a caller can tell the two apart.
    for (const auto& [level, y] : {std::pair{5, 70},
                                   {8, 67},
                                   {2, 73},
                                   {1 << 30, -LargestPixel},
                                   {Lowest, LargestPixel},
                                   {LvlOverRange, PixelOverRange},
                                   {LvlInvalid, PixelNone}})
        EXPECT_EQ(WvLvlYcoor(level, trace, curve, plot, 8), y) << level;
    EXPECT_EQ(WvSmpYcoor(1, 0, trace, curve, plot, 8), 68);
    EXPECT_EQ(WvSmpYcoor(2, 0, trace, curve, plot, 8), PixelNone);
    EXPECT_EQ(WvSmpYcoor(3, 0, trace, curve, plot, 8), PixelNone);

    // Without a scale or a plot there is nothing to divide by: the results are the left edge, the
    // middle row and the start of the trace.
    EXPECT_EQ(WvXvalXcoor(5, {}, plot, 10), 10);
    EXPECT_EQ(WvLvlYcoor(5, {}, curve, plot, 8), 70);
    EXPECT_EQ(WvXcoorXval(5, trace, {}, 10), 1);
}

TEST(Statistics, ChooseTheCurvesToShow)
{
    TestCurve curve({{1}, {2}, {3}});
    EXPECT_EQ(WvCurvesToDisp(curve, true), (BlockRange{1, 1}));
    curve.Blocks[2].Hidden = true;
    EXPECT_EQ(WvCurvesToDisp(curve, true), (BlockRange{2, 1}));
    EXPECT_EQ(WvCurvesToDisp(curve, false), (BlockRange{0, 2}));
    // For this class the flag makes no difference: the range is the one that `false` gave for the
    // same blocks.
    curve.SourceClass = 8;
    EXPECT_EQ(WvCurvesToDisp(curve, true), (BlockRange{0, 2}));
}

TEST(Statistics, FindExtremesAmongSpecialLevels)
{
    TestCurve curve({{LvlNoValue, LvlNoValue}, {5, LvlOverRange, -3}, {9, 2}});
    // Fields left out keep LvlNoValue, which here means that none was found. Samples of no value
    // count for neither pair of extremes, but they do clear AllValid.
    EXPECT_EQ(WvCvLvlMinMax(curve.Blocks[0]), (LevelExtremes{.AllValid = false}));
    EXPECT_EQ(WvCvLvlMinMax(curve.Blocks[1]), (LevelExtremes{5, -3, LvlOverRange, -3, false}));
    // Joins the blocks' extremes into those of the curve, and sets AllValid in each block on the
    // way.
    WvLvlMinMax(curve);
    EXPECT_EQ((LevelList{curve.MaxLevel, curve.MinLevel, curve.MaxAnyLevel, curve.MinAnyLevel}),
              (LevelList{9, -3, LvlOverRange, -3}));
    EXPECT_FALSE(curve.Blocks[1].AllValid);
    EXPECT_TRUE(curve.Blocks[2].AllValid);
    EXPECT_EQ(WvCvLvlMinMax(TestCurve({{Lowest, 1}}).Blocks[0]), (LevelExtremes{1, Lowest, 1, Lowest, true}));
}

TEST(Statistics, FindExtremesWhereverTheSpecialLevelsLie)
{
    // Long enough for the loops to take several levels at a time and then the rest one by one.
    const struct {
        LevelList levels;
        LevelExtremes extremes;
    } cases[] = {
        // No value lies just above the lowest real level, and is no extreme of all.
        {{LvlNoValue, Lowest}, {Lowest, Lowest, Lowest, Lowest, false}},
        {{LvlInvalid, LvlNoValue, LvlInvalid}, {LvlNoValue, LvlNoValue, LvlInvalid, LvlInvalid, false}},
        {{4, 8, -2, LvlNoValue, 7, 6, LvlOverRange, 5, -9, 3, LvlInvalid}, {8, -9, LvlOverRange, LvlInvalid, false}},
        {{Lowest, 1, 2, 3, 4, 5, 6, 7, LvlOverRange}, {7, Lowest, LvlOverRange, Lowest, false}},
        {{3, 3, 3, 3, 3, 3, 3, Lowest, 9}, {9, Lowest, 9, Lowest, true}},
        {{1, 2, 3, 4, 5, 6, 7, 8, LvlNoValue}, {8, 1, 8, 1, false}},
        // No real level at all, and no level of any kind; then the lowest level, real, is the only one.
        {{LvlInvalid, LvlOverRange, LvlNoValue, LvlInvalid, LvlOverRange, LvlInvalid, LvlNoValue, LvlOverRange,
          LvlInvalid},
         {LvlNoValue, LvlNoValue, LvlOverRange, LvlInvalid, false}},
        {LevelList(9, LvlNoValue), {.AllValid = false}},
        {{LvlNoValue, LvlNoValue, LvlNoValue, LvlNoValue, Lowest, LvlNoValue, LvlNoValue, LvlNoValue, LvlNoValue},
         {Lowest, Lowest, Lowest, Lowest, false}},
        // Real levels only, with the extremes in either half and in the odd one at the end.
        {{5, 1, 4, 2, 3, 0, 6, 7, 9}, {9, 0, 9, 0, true}},
        {{4, 5, 9, 7, -8, 1, 2, 3}, {9, -8, 9, -8, true}},
    };
    for (const auto& [levels, extremes] : cases)
        EXPECT_EQ(WvCvLvlMinMax(TestCurve({levels}).Blocks[0]), extremes) << ::testing::PrintToString(levels);
}

TEST(Statistics, Average)
{
    TestCurve curve({{3, 2'000'000'000, 7, LvlInvalid, LvlNoValue, Lowest, 1},
                     {-4, 2'000'000'002, LvlNoValue, LvlOverRange, LvlInvalid, Lowest}});
    auto& [a, b, target] = curve.Blocks;
    EXPECT_EQ(WvCvsAverage(a, b, target), AverageResult::SpecialLevels);
    // (3 - 4) / 2 is cut to 0, and the second sum passes 32 bits before it is halved. A special
    // level in either source wins over a real one. The result has the six samples of the shorter
    // source.
    EXPECT_EQ(curve.levels(2), (LevelList{0, 2'000'000'001, LvlNoValue, LvlOverRange, LvlInvalid, Lowest}));
    // The first two levels of both sources are real, so the special ones beyond the count no
    // longer matter.
    b.Count = 2;
    EXPECT_EQ(WvCvsAverage(a, b, target), AverageResult::AllValid);
    EXPECT_EQ(target.Count, 2);
    EXPECT_EQ(WvCvsAverage(a, {}, target), AverageResult::Failed);

    // An indexed source is refused only once the target's block is made, for the longer source; its count stays.
    b.Count = 5;
    EXPECT_EQ(WvCvsAverage(TestCurve({{1}}, {0}).Blocks[0], b, target), AverageResult::Indexed);
    EXPECT_EQ(target.Count, 2);
    EXPECT_GE(LockedElems<const std::int32_t>(target.LevelBlock).size(), 5U);
}

TEST(Statistics, ShiftAndDivideRealLevelsOnly)
{
    TestCurve curve({{-5, LvlInvalid}, {2'000'000'000, LvlNoValue}});
    // Dividing by 0 leaves the levels alone, so -5 is halved once, to -2.
    WvLvlsDiv(curve.Blocks, 0);
    WvLvlsDiv(curve.Blocks, 2);
    EXPECT_EQ(curve.levels(0), (LevelList{-2, LvlInvalid}));
    WvLvlsAdd(curve.Blocks, 2'000'000'000);
    EXPECT_EQ(curve.levels(0), (LevelList{1'999'999'998, LvlInvalid}));
    // 1,000,000,000 + 2,000,000,000 does not fit and stops one below LvlOverRange, so that a real
    // level does not turn into a special one.
    EXPECT_EQ(curve.levels(1), (LevelList{LvlOverRange - 1, LvlNoValue}));

    // The lowest level of all is a real one, not a special level to be moved out of the way.
    TestCurve lowest({{Lowest, Lowest + 3}});
    WvLvlsAdd(lowest.Blocks, 0);
    EXPECT_EQ(lowest.levels(0), (LevelList{Lowest, Lowest + 3}));
    WvLvlsAdd(lowest.Blocks, 5);
    EXPECT_EQ(lowest.levels(0), (LevelList{Lowest + 5, Lowest + 8}));
    WvLvlsAdd(lowest.Blocks, -5);
    EXPECT_EQ(lowest.levels(0), (LevelList{Lowest, Lowest + 3}));
}

TEST(Blocks, AreMadeAsWantedOrNotAtAll)
{
    TestCurve curve({{1, 2, 3}, {4}, {5}});
    CurvePlaces places{BlockPlace{.WantIndexes = true}};
    ASSERT_EQ(WvSmpsAllocAndLock(curve, places), 0);
    EXPECT_EQ(places[0].Indexes.size(), 3U);
    WvSmpsUnlock(curve, places);
    EXPECT_EQ(curve.Blocks[1].LevelBlock, 0U);
    EXPECT_EQ(curve.levels(2), LevelList{5});

    places[1].WantLevels = true;
    // At four bytes a level this needs 2^31 bytes, one more than a signed 32-bit size can hold.
    // When one block cannot be had, those of block 0 must be given up too, so that no half-made
    // curve remains.
    curve.Blocks[1].Count = 1 << 29;
    EXPECT_EQ(WvSmpsAllocAndLock(curve, places), -1);
    EXPECT_EQ(curve.Blocks[0].LevelBlock + curve.Blocks[0].XIndexBlock, 0U);
}

}  // namespace
