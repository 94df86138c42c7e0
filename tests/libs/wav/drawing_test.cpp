/*
 * Checks curve drawing on tiny pictures written as text, and on dense random curves against a slow
 * reference that draws segment by segment. The text pictures pin down gaps, edges and the band
 * between two curves, while the reference lets the library take shortcuts for many samples as long
 * as no pixel changes. Comparisons are exact, so colours and drawing order matter.
 */
#include "kw47/wav.h"
#include "platform/device_context.h"
#include "tests/libs/test_curve.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using platform::DeviceContext;

constexpr Color Red = RgbColor(255, 0, 0);
// WvCvsDraw receives only the line colour; this is the halfway tint to white in which the band is
// expected.
constexpr Color Pink = RgbColor(255, 127, 127);

/// A pixel to each point and level, with level 0 in the middle of five rows. "#" is the line and "+" the band.
std::string Drawn(const TestCurve& curve, double start = 0, bool fit = false)
{
    // The plot covers columns 0 to 6, and columns 7 and 8 lie outside it, so drawing beyond the
    // right edge shows. One division of 6 points spans 6 pixels, and 4 levels span 4 rows, with
    // level 2 in row 0.
    DeviceContext context(9, 5);
    const TraceRecord trace{.YPerDiv = 4, .XPerDiv = 6, .XStart = start, .FitPending = fit};
    WvCvsDraw(context, curve, trace, {0, 0, 6, 4}, 1, 1, Red, WvCurvesToDisp(curve, false));
    std::string picture;
    for (int y = 0; y < context.height(); ++y) {
        for (int x = 0; x < context.width(); ++x)
            picture += context.pixel(x, y) == Red ? '#' : context.pixel(x, y) == Pink ? '+' : '.';
        picture += '\n';
    }
    return picture;
}

TEST(Drawing, LeavesGapsOpenAndLonePointsVisible)
{
    EXPECT_EQ(Drawn(TestCurve({{LvlNoValue, 2, LvlInvalid, -2, -1, LvlOverRange, 0}})), ".#.......\n"
                                                                                        ".........\n"
                                                                                        "......#..\n"
                                                                                        "....#....\n"
                                                                                        "...#.....\n");
}

TEST(Drawing, EndsAtTheRightEdgeUnlessFitted)
{
    const TestCurve curve({LevelList(20, 2)});
    EXPECT_TRUE(Drawn(curve).starts_with("#######..\n"));
    // A fitted curve goes past the plot to the end of the context.
    EXPECT_TRUE(Drawn(curve, 0, true).starts_with("#########\n"));
    EXPECT_EQ(Drawn(curve, 30).find('#'), std::string::npos);
}

TEST(Drawing, InterpolatesIndexedSamplesAtBothEdges)
{
    // The view starts at 2, between the samples at 0 and 5. The level there is -3 + 2 * 5 / 5 =
    // -1, which is row 3. The right edge at 8 lies between the samples at 5 and 10.
    EXPECT_EQ(Drawn(TestCurve({{-3, 2, 2}}, {0, 5, 10}), 2), "...####..\n"
                                                             "..#......\n"
                                                             ".#.......\n"
                                                             "#........\n"
                                                             ".........\n");
    EXPECT_TRUE(Drawn(TestCurve({{2, 2}}, {3, 5})).starts_with("...###...\n"));
}

TEST(Drawing, FillsTheBandAsFarAsBothCurvesGo)
{
    // The lower curve has no value in column 2 and the upper one ends after column 4, so the band
    // stops there while the other line goes on.
    EXPECT_EQ(Drawn(TestCurve({{-2, -2, LvlNoValue, -2, -2, -2, -2}, {2, 2, 2, 1, 1}})), "###......\n"
                                                                                         "++.##....\n"
                                                                                         "++.++....\n"
                                                                                         "++.++....\n"
                                                                                         "##.####..\n");
}

TEST(Drawing, DenseCurvesHaveThePixelsOfTheirSingleSegments)
{
    std::mt19937 random(1);
    // From fewer samples than columns to about 67 for each column.
    for (const int count : {40, 301, 1000, 20000}) {
        LevelList low;
        LevelList high;
        for (int i = 0; i < count; ++i) {
            const bool gap = random() % 97 == 0;
            // Both curves get their gaps at the same samples, so testing low is enough below. The
            // plot shows levels -500 to 500, and the upper curve can reach 867, beyond its top.
            low.push_back(gap ? LvlOverRange : i * 900 / count - 500 + static_cast<int>(random() % 150));
            high.push_back(gap ? LvlOverRange : low.back() + 20 + static_cast<int>(random() % 300));
        }
        const TestCurve curve({low, high});
        const TraceRecord trace{.YPerDiv = 125, .XPerDiv = count / 10.0};
        const Rect plot{0, 0, 299, 199};
        DeviceContext ours(300, 200);
        WvCvsDraw(ours, curve, trace, plot, 10, 8, Red, {0, 2});

        DeviceContext plain(300, 200);
        const auto at = [&](int i, int block) {
            return Point{WvSmpXcoor(i, trace, curve, plot, 10), WvSmpYcoor(i, block, trace, curve, plot, 8)};
        };
        const auto forEachSegment = [&](auto draw) {
            for (int i = 0; i < count; ++i) {
                // A sample after a gap is joined to itself, which keeps lone points in the
                // reference.
                if (LvlIsReal(low[i]))
                    draw(i > 0 && LvlIsReal(low[i - 1]) ? i - 1 : i, i);
            }
        };
        plain.setForeColor(Pink);
        // The band must be complete before the lines, or it would cover them.
        forEachSegment(
            [&](int from, int to) { plain.fillPolygon(std::array{at(from, 0), at(from, 1), at(to, 1), at(to, 0)}); });
        plain.setForeColor(Red);
        for (const int block : {0, 1}) {
            forEachSegment([&](int from, int to) {
                plain.line(at(from, block), at(to, block));
                // Sets the end point explicitly, so a segment from a sample to itself leaves a
                // pixel however the line treats its end.
                plain.setPixel(at(to, block).X, at(to, block).Y, Red);
            });
        }
        EXPECT_TRUE(ours.image() == plain.image()) << count;
    }
}

TEST(Drawing, MeasuresTheSquaredDistanceFromASegment)
{
    EXPECT_EQ(WvDistance({3, 4}, {0, 0}, {0, 0}), 25);
    EXPECT_EQ(WvDistance({3, 4}, {0, 0}, {10, 0}), 16);
    // Beyond either end the distance is taken to that end point: 3 * 3 + 4 * 4 = 25.
    EXPECT_EQ(WvDistance({13, 4}, {0, 0}, {10, 0}), 25);
    EXPECT_EQ(WvDistance({-3, 4}, {0, 0}, {10, 0}), 25);
    // With one end missing, the other counts as a single point. With both missing, the result is a
    // fixed large number that depends on the kind of gap.
    EXPECT_EQ(WvDistance({3, 4}, {9, PixelNone}, {0, 0}), 25);
    EXPECT_EQ(WvDistance({3, 4}, {0, PixelNone}, {10, PixelNone}), 1000);
    EXPECT_EQ(WvDistance({3, 4}, {0, PixelOverRange}, {0, PixelOverRange}), 0x7FFFFFFF);
}

}  // namespace
