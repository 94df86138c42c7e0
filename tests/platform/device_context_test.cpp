/*
 * Draws on in-memory surfaces and checks the pixels that result. Small shapes go through Art,
 * which turns a surface into text that a test compares with a literal picture, while larger ones
 * are compared as whole QImage values. Each test makes its own contexts, so a clip, draw mode or
 * colour set in one does not reach the next.
 */
#include "platform/device_context.h"

#include <gtest/gtest.h>

#include <optional>

using platform::DeviceContext;

namespace {

/// The rows, with "#" for each pixel that is not white.
std::string Art(const DeviceContext& context)
{
    std::string art;
    for (int y = 0; y < context.height(); ++y) {
        for (int x = 0; x < context.width(); ++x)
            art += context.pixel(x, y) == White ? '.' : '#';
        // The blank goes between rows and not after the last, so a surface of 4 by 3 gives 14
        // characters.
        art += y + 1 < context.height() ? " " : "";
    }
    return art;
}

TEST(DeviceContext, LineLeavesOutItsEndPixel)
{
    // From (0, 1) to (3, 1) the columns 0 to 2 are set, and the other way round 3 down to 1. A
    // line that ends where it starts therefore draws nothing.
    const struct {
        Point from, to;
        const char* art;
    } cases[] = {
        {{0, 1}, {3, 1}, ".... ###. ...."}, {{3, 1}, {0, 1}, ".... .### ...."}, {{1, 2}, {1, 0}, ".... .#.. .#.."},
        {{0, 0}, {2, 2}, "#... .#.. ...."}, {{0, 0}, {3, 1}, "##.. ..#. ...."}, {{1, 1}, {1, 1}, ".... .... ...."},
    };
    for (const auto& [from, to, art] : cases) {
        DeviceContext context(4, 3);
        context.line(from, to);
        EXPECT_EQ(Art(context), art);
    }
}

TEST(DeviceContext, ClippingTakesPixelsAwayAndMovesNone)
{
    const Rect clip{20, 25, 70, 60};
    // Both ends add up to (90, 80), so each line has its middle at (45, 40), inside the clip,
    // though its ends lie far outside the surface.
    for (const Point far : {Point{3001, 1777}, Point{-999, 2500}, Point{130, -4000}}) {
        DeviceContext whole(100, 100);
        DeviceContext clipped(100, 100);
        clipped.setClip(clip);
        for (DeviceContext* context : {&whole, &clipped})
            context->line(far, {90 - far.X, 80 - far.Y});

        DeviceContext expected(100, 100);
        expected.drawImage(clip, whole.image(), clip);
        EXPECT_EQ(clipped.image(), expected.image());
        // Two blank surfaces would also be equal, so the line must have left a mark.
        EXPECT_NE(clipped.image(), DeviceContext(100, 100).image());
    }
}

TEST(DeviceContext, ANewOrResizedSurfaceHasItsOwnSizeAndOnlyThePixelsItKeeps)
{
    // Large enough that the memory of one that goes may serve the next.
    constexpr int Width = 400;
    constexpr int Height = 300;
    // Leaves no pixel white, so that memory taken over without clearing shows up in the comparison
    // below.
    const auto drawnOn = [](DeviceContext& context) {
        context.fillRect(context.bounds(), RgbColor(9, 8, 7));
        context.setPixel(Width - 1, Height - 1, Black);
    };
    for (const QSize next : {QSize(Width, Height), QSize(Width, Height - 1), QSize(Width - 1, Height)}) {
        std::optional<DeviceContext> gone(std::in_place, Width, Height);
        drawnOn(*gone);
        gone.reset();
        const DeviceContext fresh(next.width(), next.height());
        EXPECT_EQ(fresh.image().size(), next);
        // The blank reference is scaled up from a single pixel, so it does not depend on how a
        // surface of this size is cleared.
        EXPECT_EQ(fresh.image(), DeviceContext(1, 1).image().scaled(next)) << next.width() << ' ' << next.height();
    }

    // What still shares the pixels of one that goes keeps them.
    std::optional<DeviceContext> gone(std::in_place, Width, Height);
    drawnOn(*gone);
    const QImage kept = gone->image();
    // A deep copy, which stays right even if the pixels behind kept are drawn over.
    const QImage copy = kept.copy();
    gone.reset();
    DeviceContext after(Width, Height);
    after.fillRect(after.bounds(), White);
    EXPECT_EQ(kept, copy);

    // A resize keeps what fits, to the last row and column, and clears the rest.
    DeviceContext resized(Width, Height);
    resized.fillRect({0, 0, Width - 1, Height - 1}, RgbColor(1, 2, 3));
    resized.setPixel(Width - 1, Height - 1, Black);
    // From 400 by 300 to 403 by 302: the old corner (399, 299) stays, and column 400 and row 300
    // are new and white. After the cut to 395 by 295, growing back must not bring column 395 back.
    resized.resize(Width + 3, Height + 2);
    EXPECT_EQ(resized.pixel(Width - 1, Height - 1), Black);
    EXPECT_EQ(resized.pixel(0, 0), RgbColor(1, 2, 3));
    EXPECT_EQ(std::pair(resized.pixel(Width, 0), resized.pixel(0, Height)), std::pair(White, White));
    resized.resize(Width - 5, Height - 5);
    EXPECT_EQ(resized.pixel(Width - 6, Height - 6), RgbColor(1, 2, 3));
    resized.resize(Width, Height);
    EXPECT_EQ(std::pair(resized.pixel(Width - 1, Height - 1), resized.pixel(Width - 5, 0)), std::pair(White, White));
}

TEST(DeviceContext, InvertingTwiceRestoresEveryPixel)
{
    using enum platform::DrawMode;
    // The same drawing twice must cancel out. With Xor, the red of 10 under a pen of 200 becomes
    // 194, and 194 with 200 gives 10 again.
    for (const auto mode : {Xor, NotXor, Invert}) {
        DeviceContext context(40, 30);
        context.fillRect({5, 5, 30, 12}, RgbColor(10, 200, 90));
        const QImage before = context.image().copy();
        context.setDrawMode(mode);
        context.setForeColor(RgbColor(200, 0, 50));
        const auto draw = [&] {
            context.setLineStyle(platform::LineStyle::Dot);
            context.line({10, -5}, {10, 50});
            context.setLineStyle(platform::LineStyle::Solid);
            // Right and bottom lie before left and top here, so a rectangle with swapped corners
            // is covered too.
            context.frameRect({25, 20, 2, 3});
        };
        draw();
        EXPECT_NE(context.image(), before);
        draw();
        EXPECT_EQ(context.image(), before);
    }
}

TEST(DeviceContext, ShapesIncludeTheirEdges)
{
    DeviceContext context(5, 5);
    // A rectangle's right and bottom belong to it: columns 1 to 4 and rows 1 to 3 are framed,
    // unlike a line, which stops before its end.
    context.frameRect({1, 1, 4, 3});
    EXPECT_EQ(Art(context), "..... .#### .#..# .#### .....");

    context.clear();
    const Point diamond[] = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
    context.fillPolygon(diamond);
    EXPECT_EQ(Art(context), "..#.. .###. ##### .###. ..#..");
}

TEST(DeviceContext, RedIsTheLowByte)
{
    DeviceContext context(2, 2);
    context.setPixel(1, 0, 0x0000FF);
    EXPECT_EQ(context.image().pixel(1, 0), qRgb(255, 0, 0));
    // Column 2 lies just outside a surface two pixels wide, and reading there gives NoColor.
    EXPECT_EQ(context.pixel(2, 0), NoColor);
}

TEST(DeviceContext, TextIsUnsmoothedAndStaysInItsCell)
{
    DeviceContext context(120, 40);
    context.textOut(10, 8, "Hg 12 \xB5V");
    const Rect cell{10, 8, 10 + context.textWidth("Hg 12 \xB5V"), 8 + context.textHeight() - 1};
    int inked = 0;
    for (int y = 0; y < context.height(); ++y) {
        for (int x = 0; x < context.width(); ++x) {
            const Color color = context.pixel(x, y);
            // A grey or coloured pixel from smoothing fails here, as does black outside the cell.
            // The count of black pixels keeps missing text from passing.
            EXPECT_TRUE(color == White || (color == Black && cell.contains({x, y}))) << x << "," << y;
            inked += color == Black;
        }
    }
    EXPECT_GT(inked, 40);
}

TEST(DeviceContext, FontSizeReadsBackInWholePixels)
{
    DeviceContext context;
    // Sizes go in steps of 0.75, one pixel each: 8.1 is 10.8 pixels, rounded to 11, which is 8.25;
    // 7.8 is 10.4 pixels, rounded to 10, which is 7.5.
    context.setFontSize(8.1F);
    EXPECT_EQ(context.font().Size, 8.25F);
    context.setFontSize(7.8F);
    EXPECT_EQ(context.font().Size, 7.5F);
}

}  // namespace
