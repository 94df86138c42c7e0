/*
 * Converts HP-GL texts with ImgHPGLtoMeta and checks the metafile by its bytes, by the size noted
 * in the record, or by playing it into a picture. The helpers build on each other: `convert` loads
 * the text into the block and runs the conversion, `metafile` insists on success and reads the
 * result, and `played` draws it. Record and settings last for a whole test, so pen colours changed
 * by one conversion are still in force for the next. The output goes to the folder that TMP names,
 * which the fixture points at its scratch folder.
 */
#include "kw47/img.h"
#include "platform/code_page.h"
#include "platform/device_context.h"
#include "platform/metafile.h"
#include "tests/basics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using platform::asBytes;
using platform::DeviceContext;
using testing::ElementsAre;
using testing::HasSubstr;

// Red sits in the lowest byte of a Color and blue in the highest.
constexpr Color Paper = 0xEEEEEE;
constexpr Color Red = 0x0000FF;
constexpr Color Green = 0x00FF00;
constexpr Color Blue = 0xFF0000;

// Draws the bottom edge from left to right and then the right edge upwards.
const std::string Corner = "IN;SP1;PU0,0;PD0,0,100,0,100,100;";

class Plot : public testing::Test {
protected:
    Plot()
    {
        // Set for every test, so a test that points TMP elsewhere does not affect the next one.
        qputenv("TMP", folder.path().c_str());
        record.ColBg = Paper;
        // 4 and 5 only need to differ from the other colours, so that a changed order can be
        // recognised.
        record.ColPn = {Red, Green, Blue, 4, 5};
    }

    PlotResult convert(const std::string& text, int rotation = 0)
    {
        GenElemsAssign(block.handle(), asBytes(text));
        record.FileData = block.handle();
        record.FileDataLen = static_cast<int>(text.size());
        return ImgHPGLtoMeta(record, settings, rotation);
    }

    std::string metafile(const std::string& text)
    {
        EXPECT_EQ(convert(text), PlotResult::Ok) << text;
        return FileContents(record.MetafilePath);
    }

    DeviceContext played(const std::string& text, int width = 100, int height = 100)
    {
        DeviceContext picture(width, height);
        EXPECT_TRUE(platform::playMetafile(asBytes(metafile(text)), picture));
        return picture;
    }

    ScratchFolder folder;
    ScopedBlock block;
    ScreenWindowRecord record;
    PlotSettings settings{.ExtraHeight = 30, .Margin = 5};
};

TEST_F(Plot, BecomesAPlaceableMetafileThatPlaysAsItsLines)
{
    // The placeable header has the box 0, 0 to 100, 100 and 1000 units per inch. Its last word is
    // the XOR of the words before it: 0xCDD7 ^ 0x9AC6 ^ 0x64 ^ 0x64 ^ 0x03E8 = 0x54F9.
    EXPECT_EQ(metafile(Corner).substr(0, 22), "\xD7\xCD\xC6\x9A\0\0\0\0\0\0\x64\0\x64\0\xE8\3\0\0\0\0\xF9\x54"s);
    EXPECT_EQ(record.TextPen, 1);
    EXPECT_EQ(record.MetafilePath.parent_path(), folder.path());
    EXPECT_THAT(record.MetafilePath.filename().string(), testing::MatchesRegex("KW_[0-9]+\\.WMF"));

    for (const int scale : {1, 3}) {
        DeviceContext expected(100 * scale, 100 * scale);
        expected.fillRect(expected.bounds(), Paper);
        // The plot keeps a margin of 2% on each side, and lines stay one pixel thick at either
        // scale. HP-GL counts y upwards, so y = 0 lands near the bottom.
        expected.fillRect({2 * scale, 98 * scale, 98 * scale, 98 * scale}, Red);
        // Begins one pixel lower because a line leaves out its end point, here the upper one.
        expected.fillRect({98 * scale, 2 * scale + 1, 98 * scale, 98 * scale}, Red);
        EXPECT_EQ(played(Corner, 100 * scale, 100 * scale).image(), expected.image());
    }
}

TEST_F(Plot, IsMeasuredByWhatItDrawsInsideItsWindow)
{
    // The size spans the points reached with the pen down and inside the window:
    // PU0,0;PD10,10,30,40,20000,5 gives 20 by 30, without the start or the far point. A blank
    // within a number is skipped, so "1 50" is 150. Labels count in cells: with SI1,2 a letter is
    // 400 units wide and 800 high, a cell 600 by 1200, and two letters take 1200 by 1200.
    const std::tuple<std::string, double, double> cases[] = {
        {"PU0,0;PD0,0,100,0,100,100;", 100, 100},
        {"pu100,100pd 1 50,150 , 200.5,+300\nPU9000,7000", 50.5, 150},
        {"PU0,0;PD;PA30,40;", 30, 40},
        {"PU0,0;PD10,10,30,40,20000,5;", 20, 30},
        {"SC0,100,0,100;PD0,0,10,10;", 1000, 720},
        {"IW0,0,500,500;PD0,0,10,10,600,600;", 10, 10},
        {"PS3;PD0,0,15000,10000;", 15000, 10000},
        {"SC5,5,0,1;IP0,0,0,9;SC1,2;PD0,0,10,10;", 10, 10},
        {"\x1B.I81;PD5,5;17:\x1B(PD10,10,20,20;CI PD0,0;\x18PD0,0;", 10, 10},
        {"SI1,2;PU0,0;LBAB\3", 1200, 1200},
        {"SI1,2;PU0,0;LB\3", 0, 1200},
        {"SR10,10;PU0,0;LB;\3", 1280, 921.6},
        {"PD-5,-5;", 65535, 65535},
        {"RO90;PU0,0;PD0,0,100,100;", 100, 100},
    };
    for (const auto& [text, width, height] : cases) {
        // The leading SP1 is needed because a plot that selects no pen ends in NoPen.
        EXPECT_EQ(convert("SP1;" + text), PlotResult::Ok) << text;
        EXPECT_NEAR(record.PlotWidth, width, 1e-6) << text;
        EXPECT_NEAR(record.PlotHeight, height, 1e-6) << text;
    }

    // Without WholeLabels an empty label no longer adds its height, while one with letters
    // measures the same as before.
    settings.WholeLabels = false;
    EXPECT_EQ(convert("SP1;SI1,2;PU0,0;LB\3"), PlotResult::Ok);
    EXPECT_EQ(std::pair(record.PlotWidth, record.PlotHeight), std::pair(0.0, 0.0));
    EXPECT_EQ(convert("SP1;SI1,2;PU0,0;LBAB\3"), PlotResult::Ok);
    EXPECT_EQ(std::pair(record.PlotWidth, record.PlotHeight), std::pair(1200.0, 1200.0));
}

TEST_F(Plot, OfAnyShapeFitsItsMetafile)
{
    // A plot without height must not upset the scaling; its line lands in the middle row.
    EXPECT_EQ(InkedArea(played("SP1;PU0,50;PD0,50,100,50;"), Paper), (Rect{2, 50, 97, 50}));
    // Coordinates are 16 bits wide, so the longer side is reduced to 0x7FFF and the other in
    // proportion to 0x3FFF. Offset 10 holds the right and bottom edges of the box.
    EXPECT_EQ(metafile("SP1;IP0,0,80000,40000;PD0,0,80000,40000;").substr(10, 4), "\xFF\x7F\xFF\x3F");
    // A single point has neither width nor height; the checks inside `played` are the test.
    played("SP1;PD7,7;");
}

TEST_F(Plot, RotationOnlyTurnsItUpsideDown)
{
    // Drops the leading "IN;", which would otherwise come after the RO command.
    const std::string lines = Corner.substr(3);
    EXPECT_EQ(played("RO45;" + lines).pixel(50, 98), Red);
    // The bottom edge is now at the top but the right edge is still on the right, so the plot is
    // flipped and not turned by a quarter.
    EXPECT_EQ(played("RO90;" + lines).pixel(50, 2), Red);
    EXPECT_EQ(played("RO90;" + lines).pixel(98, 50), Red);
    EXPECT_EQ(played(lines + "RO90;").pixel(50, 2), Red) << "the state carries over into the drawing";
}

TEST_F(Plot, PensGetTheColorsInReverse)
{
    // Draws the four sides in the order bottom, right, top, left. The top keeps the green of pen
    // 3, so SP0 and SP17 do not change the colour.
    const DeviceContext picture =
        played("SP1;PD0,0,100,0;SP3;PD100,100;SP0;SP17;PD0,100;SP6;PD0,0;");  // the sixth pen is the first again
    EXPECT_EQ(record.TextPen, 3);
    EXPECT_THAT((std::array{picture.pixel(50, 98), picture.pixel(98, 50), picture.pixel(50, 2), picture.pixel(2, 50)}),
                ElementsAre(Blue, Green, Green, Blue));

    convert(Corner, 3);
    EXPECT_THAT(record.ColPn, ElementsAre(Blue, 4, 5, Red, Green));
    // Both conversions move the five colours three places to the left, first one pen with rotation
    // 3 and now three pens with rotation 1. The second starts from the order the first left and so
    // restores the original one.
    convert("SP2;SP3;" + Corner, 1);
    EXPECT_THAT(record.ColPn, ElementsAre(Red, Green, Blue, 4, 5));
}

TEST_F(Plot, LabelsAreStretchedToTheirCells)
{
    // Four cells of 600 units from the middle of a plot of 5000.
    const std::string text = "IN;SP1;PU0,0;PD;PU;PA5000,5000;PD;PU2500,2500;SI1,1;LBHHHH\3";
    // The points at 0,0 and 5000,5000 fix the size, and the label ends at 4900, so both settings
    // must give the same picture. Four cells take 2400 of 5000 units, about 461 of the 1000
    // pixels, which puts the end near 961 less the gap after the last letter.
    for (const bool wholeLabels : {true, false}) {
        settings.WholeLabels = wholeLabels;
        const Rect label = InkedArea(played(text, 1000, 200), Paper);
        EXPECT_NEAR(label.Left, 500, 20);
        EXPECT_NEAR(label.Right, 950, 20);
        EXPECT_NEAR(label.Bottom, 103, 4);
        EXPECT_NEAR(label.height(), 18, 4);
    }
}

TEST_F(Plot, LibwmfReadsTheMetafile)
{
    metafile(FileContents(FixturePath("sine.hgl")));
    const std::string drawing = RunTool("wmf2svg", {platform::pathToScreen(record.MetafilePath)});
    EXPECT_THAT(drawing, HasSubstr("A 50 MV/DIV")) << "plots are lettered in capitals";
    EXPECT_EQ(QString::fromStdString(drawing).count("<line"), 4 + 9 + 1 + 60);
}

TEST_F(Plot, WithoutTextOrPenLeavesNoFile)
{
    EXPECT_EQ(convert("IN;PU0,0;PD100,100;"), PlotResult::NoPen);
    EXPECT_EQ(convert(""), PlotResult::FileError);
    // Neither failure may leave a metafile behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    qputenv("TMPDIR", folder.path().c_str());
    // TMP now names a folder that does not exist, so the file has to go where TMPDIR points.
    qputenv("TMP", (folder / "missing").c_str());
    EXPECT_EQ(convert(Corner), PlotResult::Ok);
    EXPECT_EQ(record.MetafilePath.parent_path(), folder.path());
}

TEST_F(Plot, ACutMetafileIsReportedAsDamaged)
{
    const std::string whole = metafile(Corner + "LBx\3");
    DeviceContext picture(10, 10);
    // Tries each shorter length, from nothing up to one byte less than the whole.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(platform::playMetafile(asBytes(whole).first(size), picture)) << size;
}

TEST_F(Plot, IsSavedOnlyIntoANewFile)
{
    GenElemsAssign(block.handle(), asBytes(Corner));
    const std::filesystem::path file = folder / "plot.hgl";
    // The block holds 33 bytes, fewer than the 100 asked for. Nothing may be created here, or the
    // first valid save below would find a file in its way.
    EXPECT_EQ(ImgHPGLtoFile(file, block.handle(), 100), PlotResult::NoData);
    EXPECT_EQ(ImgHPGLtoFile(file, 0, 0), PlotResult::NoData);
    EXPECT_EQ(ImgHPGLtoFile(file, block.handle(), 7), PlotResult::Ok);
    // The file exists by now, so it is refused and keeps its seven bytes.
    EXPECT_EQ(ImgHPGLtoFile(file, block.handle(), 3), PlotResult::FileError);
    EXPECT_EQ(FileContents(file), "IN;SP1;");
}

}  // namespace
