/*
 * Checks that screen pictures survive a trip through their encoders and decoders, and that
 * malformed input is refused. The encoders come from the simulator, while small helpers build
 * streams by hand for cases that no encoder produces. Decoders write into the blocks of the
 * fixture, which keep their contents between calls of one test, so several tests decode a good
 * picture first and then check that a bad one replaces or clears it.
 */
#include "kw47/img.h"
#include "tools/simulator/screen_formats.h"

#include <QBuffer>
#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace std::string_literals;
using platform::asBytes;
using testing::Each;
using testing::ElementsAre;

/// Runs of random lengths and values, and rows that repeat.
simulator::Picture MakePicture(int width, const std::vector<int>& values)
{
    simulator::Picture picture{.width = width, .height = 240};
    // The fixed seed gives the same picture on each run. Three runs in four are 1 to 5 pixels long
    // and the rest up to 700, so that long runs cross row ends.
    std::mt19937 random(7);
    while (std::ssize(picture.pixels) < width * 200)
        picture.pixels.insert(picture.pixels.end(), 1 + random() % (random() % 4 ? 5 : 700),
                              values[random() % values.size()]);
    // Rows 200 to 239 copy the pixel 32 rows above, which gives encoders that look for repeated
    // rows something to find.
    while (std::ssize(picture.pixels) < width * 240)
        picture.pixels.push_back(std::uint8_t{picture.pixels[picture.pixels.size() - 32 * width]});
    picture.pixels.resize(width * 240);
    // The bytes of these colours differ from one another, so that swapped channels show:
    // expectColorPicture expects 0x332211 for 0x112233, with red in the lowest byte.
    picture.palettes[0][95] = 0x112233;
    picture.palettes[1][0] = 0xAABBCC;
    return picture;
}

template <typename T = std::uint8_t>
std::vector<T> Contents(const ScopedBlock& block)
{
    // The elements are copied while the lock is held, so the result stays valid when the block is
    // freed or decoded into again.
    const LockedElems<T> elements(block.handle());
    return {elements.begin(), elements.end()};
}

std::string Bands(int count, char fill = '\0')
{
    std::string stream;
    // A band is ESC K, the column count in two bytes with the low one first (0xF0, 0 is 240), and
    // one byte per column for eight rows. Thirty bands therefore make 240 rows. The s suffix keeps
    // the zero byte in the literal.
    for (int band = 0; band < count; ++band)
        stream += "\x1BK\xF0\0"s + std::string(240, fill) + "\r\n";
    return stream;
}

/// With run lengths of eight bits, starting with a clear run.
std::string Dump(int lineLength, int lineCount, const std::string& runs)
{
    // The header takes 63 bytes: line length at 46, line count at 47, and the run widths in bits
    // at 57 and 60. DamagedDumpsAreRefused patches these offsets, so it depends on this layout.
    return std::string(46, '\0') + static_cast<char>(lineLength) + static_cast<char>(lineCount) + "\1\0\0\0"s +
           "\0\0\0\0\0\x08\0\0\x08\0\0"s + runs;
}

std::string RunLengthRecord(const std::string& code)
{
    return "QBRLE2D\0\x07\xE8\1\1\0\0\0"s + std::string(576, '\0') + code;
}

std::string Repeated(const std::string& text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

class ScreenFormats : public testing::Test {
protected:
    int png(const std::string& data)
    {
        return ImgPngToKw(asBytes(data), pixels.handle(), palette1.handle(), palette2.handle(), date);
    }

    bool runLength(const std::string& data)
    {
        return ImgRleToKw(asBytes(data), pixels.handle(), palette1.handle(), palette2.handle(), date);
    }

    // Expects the palette entries that MakePicture sets and zero in the others, up to 256. The
    // date counts days, with the time of day as a fraction; the tolerance of 1e-7 days is under a
    // hundredth of a second.
    void expectColorPicture(const simulator::Picture& picture)
    {
        EXPECT_EQ(Contents(pixels), picture.pixels);
        std::vector<Color> first(256);
        std::vector<Color> second(256);
        first[95] = 0x332211;
        second[0] = 0xCCBBAA;
        EXPECT_EQ(Contents<Color>(palette1), first);
        EXPECT_EQ(Contents<Color>(palette2), second);
        EXPECT_NEAR(date, 45366 + (10 * 3600 + 30 * 60 + 45) / 86400.0, 1e-7);  // 15 March 2024
    }

    ScopedBlock bands;
    ScopedBlock pixels;
    ScopedBlock palette1;
    ScopedBlock palette2;
    double date = -1;
};

TEST_F(ScreenFormats, MonochromePicturesDecodePixelForPixel)
{
    // A printed stream has one bit for a pixel, so only the levels 0 and 2 can pass through it.
    // The compressed dump also carries level 1 and then reports 2 instead of 1.
    const simulator::Picture twoLevels = MakePicture(240, {0, 2});
    ASSERT_EQ(ImgEpsonExtract(asBytes(encodePrinterStream(twoLevels)), bands.handle()), 30);
    ASSERT_TRUE(ImgEpsBwToKw(bands.handle(), pixels.handle()));
    EXPECT_EQ(Contents(pixels), twoLevels.pixels);

    const simulator::Picture threeLevels = MakePicture(240, {0, 1, 2});
    EXPECT_EQ(ImgCompToKw(asBytes(encodeCompressed(threeLevels)), pixels.handle()), 2);
    EXPECT_EQ(Contents(pixels), threeLevels.pixels);
    EXPECT_EQ(ImgCompToKw(asBytes(encodeCompressed(twoLevels)), pixels.handle()), 1);
    EXPECT_EQ(Contents(pixels), twoLevels.pixels);
}

TEST_F(ScreenFormats, ColorPicturesDecodeWithPalettesAndDate)
{
    const simulator::Picture picture = MakePicture(320, {0, 1, 40, 95});
    const std::string file = encodePng(picture);
    // The result is the length of the PNG alone, so bytes that follow it are neither an error nor
    // counted.
    EXPECT_EQ(png(file + "rest"), std::ssize(file));
    expectColorPicture(picture);

    // Reset so that the second decoder has to set the date itself.
    date = -1;
    const simulator::Picture other = MakePicture(320, {3, 7, 95});
    EXPECT_TRUE(runLength(encodeRunLength(other)));
    expectColorPicture(other);
}

TEST_F(ScreenFormats, OnlyThirtyBandsMakeAPrintedScreen)
{
    // A reset, ESC @, after thirty bands ends the picture, so the band behind it is not counted. A
    // graphic of 239 columns is no band, and its data, all ESC bytes, must be skipped without
    // being read as commands. A command cut off before its column count spoils the whole stream.
    const std::pair<std::string, int> cases[] = {
        {Bands(30), 30},
        {Bands(29), 29},
        {Bands(31), 31},
        {"\x1B@" + Bands(30) + "\x1B@" + Bands(1), 30},
        {Bands(29) + "\x1B*\1\xEF\0"s + std::string(239, '\x1B'), 29},
        {Bands(30) + "\x1BK", 0},
    };
    for (const auto& [stream, count] : cases) {
        EXPECT_EQ(ImgEpsonExtract(asBytes(stream), bands.handle()), count);
        // The first case fills the block, so the later ones also show that any other count empties
        // it.
        EXPECT_EQ(bands.handle() != 0, count == 30);
    }
}

TEST_F(ScreenFormats, WhatIsMissingOfTheBandsIsBlank)
{
    ASSERT_EQ(ImgEpsonExtract(asBytes(Bands(30, '\xFF')), bands.handle()), 30);
    // The last band has its header but no data. It still counts, and its 240 bytes must be zero
    // and not the 0xFF left by the call before.
    ASSERT_EQ(ImgEpsonExtract(asBytes(Bands(29, '\xFF') + "\x1BK\xF0\0"s), bands.handle()), 30);
    EXPECT_THAT(std::span<const std::uint8_t>(Contents(bands)).last(240), Each(0));

    ScopedBlock first;
    ScopedBlock second;
    // Bit 0x80 is the top row of a band. Column 0 is set in both passes and becomes 2, columns 1
    // and 2 are set in one pass and become 1. The passes differ in length, and what lies beyond
    // their ends is blank.
    GenElemsAssign(first.handle(), ByteArray{0x80, 0x80});
    GenElemsAssign(second.handle(), ByteArray{0x80, 0x00, 0x80});
    EXPECT_EQ(ImgEpsBgwToKw(first.handle(), second.handle(), pixels.handle()), 0);
    ByteArray expected{2, 1, 1};
    expected.resize(240 * 240);
    EXPECT_EQ(Contents(pixels), expected);
}

TEST_F(ScreenFormats, ARunOfADumpGoesUpOneColumnAndOnInTheNext)
{
    // The runs are 100 clear, 250 set and 255 clear. Column 0 is filled from the bottom: rows 239
    // to 140 stay clear and 139 to 0 are set, which uses 140 of the 250. The other 110 set rows
    // 239 to 130 of column 1. The last run is longer than the 130 pixels left, which is accepted.
    ASSERT_EQ(ImgCompToKw(asBytes(Dump(240, 2, "\x64\xFA\xFF")), pixels.handle()), 1);
    ByteArray expected(240 * 240);
    for (int row = 0; row < 240; ++row) {
        expected[row * 240] = row < 140 ? 2 : 0;
        expected[row * 240 + 1] = row >= 130 ? 2 : 0;
    }
    EXPECT_EQ(Contents(pixels), expected);
}

TEST_F(ScreenFormats, DamagedDumpsAreRefused)
{
    // One clear run of 240 fills the single line exactly, so a line count of 2 leaves the second
    // line without data.
    const std::string good = Dump(240, 1, "\xF0");
    ASSERT_EQ(ImgCompToKw(asBytes(good), pixels.handle()), 1);

    const std::pair<int, int> changes[] = {{46, 241}, {47, 241}, {47, 2}, {48, 0}, {57, 0}, {57, 9}, {60, 0}, {60, 9}};
    for (const auto& [offset, value] : changes) {
        std::string dump = good;
        dump[offset] = static_cast<char>(value);
        EXPECT_EQ(ImgCompToKw(asBytes(dump), pixels.handle()), 0) << offset << " = " << value;
    }

    std::string secondPlaneOutside = good;
    secondPlaneOutside[48] = 2;
    secondPlaneOutside[54] = 1;
    EXPECT_EQ(ImgCompToKw(asBytes(secondPlaneOutside), pixels.handle()), 0);
    // A dump cut off at any length must be refused, including an empty one and one that lacks just
    // its run.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_EQ(ImgCompToKw(asBytes(good).first(size), pixels.handle()), 0) << size;
}

TEST_F(ScreenFormats, RunLengthCodesRepeatAndCopy)
{
    // Code 0x85 repeats the value 5, and the count byte 3 means 3 + 2 pixels. 0x7F and the ones
    // stand for themselves, so the row has 5 + 1 + 314 = 320 pixels.
    const std::string firstRow = "\x85\x03\x7F" + std::string(314, '\1');
    // Each pair gives 255 + 2 zeros, 77100 in all, more than the picture has left. The surplus is
    // accepted.
    const std::string overlongRest = Repeated("\x80\xFF", 300);
    // 0xFF copies from one row up, here 0 + 2 pixels, hence 5, 5 and then 0 in the second row.
    // 0xFE reaches two rows up, which lies above the picture from row 1.
    ASSERT_TRUE(runLength(RunLengthRecord(firstRow + "\xFF\0"s + overlongRest)));
    const ByteArray picture = Contents(pixels);
    ASSERT_EQ(picture.size(), 320U * 240);
    EXPECT_THAT(ByteView(picture).first(7), ElementsAre(5, 5, 5, 5, 5, 127, 1));
    EXPECT_THAT(ByteView(picture).subspan(320, 3), ElementsAre(5, 5, 0));

    EXPECT_FALSE(runLength(RunLengthRecord(firstRow + "\xFE\0"s + overlongRest))) << "a copy from above the picture";
    EXPECT_FALSE(runLength(RunLengthRecord(firstRow)));
    EXPECT_FALSE(runLength("X" + RunLengthRecord(overlongRest).substr(1)));
}

TEST_F(ScreenFormats, APngMustBeAScreen)
{
    const auto make = [](int width, int colors) {
        QImage picture(width, 240, QImage::Format_Indexed8);
        picture.setColorTable(QList<QRgb>(colors, qRgb(1, 2, 3)));
        picture.fill(0);
        QBuffer file;
        picture.save(&file, "PNG");
        return file.data().toStdString();
    };

    const std::string good = make(320, 192);
    for (const std::string& bad : {make(320, 256), make(321, 192), good.substr(0, good.size() - 1), "PNG"s}) {
        // Decoding a good picture first makes the handles nonzero, so the check below proves that
        // a failure clears them.
        ASSERT_GT(png(good), 0);
        EXPECT_EQ(png(bad), 0);
        EXPECT_THAT((std::array{pixels.handle(), palette1.handle(), palette2.handle()}), Each(0U));
    }
    EXPECT_EQ(date, -1) << "none of them has a creation time";
}

}  // namespace
