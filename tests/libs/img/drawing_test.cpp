/*
 * Checks how ImgKwToDC scales a frame of byte values into a drawing context, and how ImgGetColors
 * and ImgChangeColor treat the colours of a picture. The fixture owns the pixel and palette
 * blocks, and its record refers to them by handle. Tests fill frame slot 0, draw, and compare
 * pixels with a mean worked out independently, with the nearest source pixel, or with the
 * untouched picture.
 */
#include "kw47/img.h"
#include "platform/device_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using platform::DeviceContext;
using testing::ElementsAre;

class FrameDrawing : public testing::Test {
protected:
    // One byte per pixel, row by row. The height follows from the count, so `values` must hold
    // whole rows.
    void setFrame(int width, const ByteArray& values)
    {
        GenElemsAssign(m_pixels.handle(), values);
        record.Frames[0] = {
            .Width = width, .Height = static_cast<int>(values.size()) / width, .ImageBlock = m_pixels.handle()};
    }

    /// Value n is a grey of brightness n.
    void useGreyPalette()
    {
        GenElemsAlloc(m_palette.handle(), 256, sizeof(Color), false);
        // Multiplying by 0x010101 puts the value into all three colour bytes: 10 becomes 0x0A0A0A.
        for (int value = 0; value < 256; ++value)
            GenElemsLongSet(m_palette.handle(), value, value * 0x010101);
        record.PaletteCount = 1;
        record.PalNr = 1;
        record.PaletteBlock2 = m_palette.handle();
    }

    DeviceContext drawn(int width, int height) const
    {
        DeviceContext context(width, height);
        ImgKwToDC(context, 0, 0, width, height, record, 0);
        return context;
    }

    ScreenWindowRecord record;

private:
    ScopedBlock m_pixels;
    ScopedBlock m_palette;
};

TEST_F(FrameDrawing, EachPixelIsTheFlooredMeanOfTheAreaItCovers)
{
    constexpr int Side = 12;
    ByteArray values(Side * Side);
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::ranges::generate(values, std::mt19937(1));
    setFrame(Side, values);
    useGreyPalette();

    // Visits every 64th of a pixel.
    const auto mean = [&](int column, int row, int width, int height) {
        int sum = 0;
        int count = 0;
        // Bounds are in 64ths of a source pixel, rounded down. At a width of 5, column 0 spans 0
        // to 12 * 64 / 5 = 153: two whole pixels and 25/64 of the third.
        for (int y = row * Side * 64 / height; y < (row + 1) * Side * 64 / height; ++y) {
            for (int x = column * Side * 64 / width; x < (column + 1) * Side * 64 / width; ++x, ++count)
                sum += values[y / 64 * Side + x / 64];
        }
        // The division comes first, so the mean is floored before it is copied into the three
        // colour bytes.
        return static_cast<Color>(sum / count * 0x010101);
    };

    // Covers equal size, even and uneven scaling both ways, and a single pixel that averages all
    // 144 values.
    for (const auto& [width, height] : {std::pair{12, 12}, {6, 6}, {24, 48}, {17, 31}, {5, 7}, {1, 1}}) {
        const DeviceContext context = drawn(width, height);
        for (int index = 0; index < width * height; ++index) {
            const int x = index % width;
            const int y = index / width;
            ASSERT_EQ(context.pixel(x, y), mean(x, y, width, height)) << width << "x" << height << " at " << index;
        }
    }
}

TEST_F(FrameDrawing, AnExtremeEnlargementTakesTheNearestPixel)
{
    setFrame(2, {10, 20});
    useGreyPalette();
    const DeviceContext context = drawn(400, 100);
    for (int x = 0; x < 400; ++x)
        ASSERT_EQ(RedOf(context.pixel(x, 99)), x < 200 ? 10 : 20) << x;
}

TEST_F(FrameDrawing, WithoutAPaletteTheBackgroundIsTakenFromTheContext)
{
    setFrame(4, {0, 1, 2, 3});
    record.ColMg = 0x0000AA;
    record.ColFg = 0x00BB00;
    DeviceContext context(4, 3);
    // Value 0 has no colour of its own here: it is drawn in the colour found at this pixel, 1 and
    // 2 in ColMg and ColFg, and 3 in black.
    context.setPixel(1, 0, 0xCC0000);

    ImgKwToDC(context, 0, 2, 4, 1, record, 0);
    EXPECT_THAT((std::array{context.pixel(0, 2), context.pixel(1, 2), context.pixel(2, 2), context.pixel(3, 2)}),
                ElementsAre(0xCC0000, 0x0000AA, 0x00BB00, Black));

    // Shifted left by two, the frame shows its value 2 in column 0 and ends at column 1, so column
    // 2 keeps its white.
    ImgKwToDC(context, -2, 1, 4, 1, record, 0);
    EXPECT_THAT((std::array{context.pixel(0, 1), context.pixel(2, 1)}), ElementsAre(0x00BB00, White));
}

TEST_F(FrameDrawing, NothingIsDrawnFromWhatIsNotThere)
{
    setFrame(2, {2, 2, 2, 2});
    DeviceContext context(2, 2);
    const QImage blank = context.image();

    for (const int slot : {-1, 1, 100})
        ImgKwToDC(context, 0, 0, 2, 2, record, slot);
    ImgKwToDC(context, 0, 0, 0, 2, record, 0);
    ImgKwToDC(context, 0, 0, 2, -2, record, 0);
    // Announces a palette although no palette block is set.
    record.PaletteCount = 1;
    ImgKwToDC(context, 0, 0, 2, 2, record, 0);
    // Takes the palette back, so that the next case can fail only for its height: 2 by 3 pixels
    // need six bytes, and the block has four.
    record.PaletteCount = 0;
    record.Frames[0].Height = 3;
    ImgKwToDC(context, 0, 0, 2, 2, record, 0);
    EXPECT_EQ(context.image(), blank);
}

TEST(PictureColors, AreCountedUpToFourWithTheCommonerFirst)
{
    DeviceContext picture(4, 2);
    PictureColors colors{NoColor, NoColor, NoColor};
    // The requested area is larger than the picture; only the part inside it counts, and unused
    // places keep NoColor.
    EXPECT_EQ(ImgGetColors(picture, 10, 10, colors), 1);
    EXPECT_THAT(colors, ElementsAre(White, NoColor, NoColor));

    // Rectangles include their right and bottom edges, so this blackens six of the eight pixels
    // and black comes first.
    picture.fillRect({1, 0, 3, 1}, Black);
    EXPECT_EQ(ImgGetColors(picture, 4, 2, colors), 2);
    EXPECT_THAT(colors, ElementsAre(Black, White, NoColor));

    picture.setPixel(2, 1, 0x0000FF);
    EXPECT_EQ(ImgGetColors(picture, 4, 2, colors), 3);
    EXPECT_EQ(colors[2], 0x0000FFU);
    // The fourth colour is reported by the count alone, since PictureColors has three places.
    picture.setPixel(3, 1, 0x00FF00);
    EXPECT_EQ(ImgGetColors(picture, 4, 2, colors), 4);
}

TEST(PictureColors, CanBeSwappedBecauseTheSourceDecides)
{
    DeviceContext original(2, 1);
    original.setPixel(0, 0, Black);
    DeviceContext target = original;
    ImgChangeColor(original, target, 5, 5, Black, White);
    // Looks for white in `original`, where only the second pixel has it. Searching `target` would
    // also catch the pixel just turned white and leave both black.
    ImgChangeColor(original, target, 5, 5, White, Black);
    EXPECT_THAT((std::array{target.pixel(0, 0), target.pixel(1, 0)}), ElementsAre(White, Black));
}

}  // namespace
