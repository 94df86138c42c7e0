/*
 * Opens, saves and shows BMP, PCX and HP-GL plot files, each test working in its own folder. A
 * file is opened with BmpOpen, PcxOpen or HglOpen, and the outcome is then read from
 * LastCreatedWindow, ShownPicture and the messages that takeMessages returns. Tests of damaged or
 * oversized files start from a good file and overwrite fields at fixed offsets of the BMP or PCX
 * header. Since pcxOf also leaves its source.bmp behind, a test that needs both formats calls
 * pcxOf first and reads the bitmap afterwards.
 */
#include "app/screens/pcx_trailer.h"
#include "app/screens/picture_files.h"
#include "app/screens/screen_window.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "platform/code_page.h"
#include "tests/app/screens/shown.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/screens.h"

#include <QPainter>

#include <map>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// The lines span 3000 by 1000 units, three times as wide as high, and are drawn after pen 2 has
// replaced pen 1. The sizes and pixel positions in the tests below follow from this.
constexpr std::string_view WidePlot = "IN;SP1;SP2;PU0,0;PD0,0,3000,0,3000,1000;";

/// Blue on yellow, with a plain edge.
QImage TwoColors(int width = 301, int height = 200)
{
    // At three bytes a pixel, the default width of 301 gives rows of 903 bytes, which a BMP pads
    // to 904, so a mistake in the padding would shift the picture.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // The block lies off the centre, so a flipped picture differs from the right one. Pictures of
    // ten columns or fewer, such as the 3 by 10 one below, miss it and stay all yellow. The
    // temporary painter ends with the statement, before the picture is returned.
    QPainter(&picture).fillRect(10, 20, 50, 30, Qt::blue);
    return picture;
}

class PictureFiles : public AppTest {
protected:
    std::filesystem::path write(const std::string& name, std::string_view contents) const
    {
        WriteFile(folder / name, contents);
        return folder / name;
    }

    // EXPECT is used because ASSERT cannot stand in a function that returns a value. If opening
    // fails, the number returned is that of whichever window was created before.
    int openPlot(std::string_view text)
    {
        EXPECT_TRUE(HglOpen(write("plot.hgl", text)));
        return LastCreatedWindow;
    }

    // Takes the picture through a window to get the bytes of a real PCX file. The folder keeps
    // source.bmp, the same picture as a bitmap, which two tests read after this call.
    std::string pcxOf(const QImage& picture)
    {
        const int window = SamplePicture(picture, folder / "source.bmp");
        EXPECT_TRUE(PcxSaveWin(folder / "source.pcx", std::array{window}, true));
        // Tests that expect a WinCount of 0 at their end call this helper first, so its window
        // must not stay open.
        WinRelease(window);
        return FileContents(folder / "source.pcx");
    }
};

TEST_F(PictureFiles, SavedPicturesOpenHereAndInImageMagickWithTheSamePixels)
{
    const QImage picture = TwoColors();
    const std::array windows{SamplePicture(picture, folder / "source.bmp")};
    ASSERT_TRUE(BmpSaveWin(folder / "a.bmp", windows, true));
    ASSERT_TRUE(PcxSaveWin(folder / "a.pcx", windows, false));

    for (const auto& [name, open] : {std::pair{"a.bmp", &BmpOpen}, {"a.pcx", &PcxOpen}}) {
        // An outside program reads the file too, since a mistake made alike in our writer and our
        // reader would cancel out. It writes a PPM with 8 bits a channel to its standard output,
        // which QImage can compare pixel by pixel.
        const std::string converted =
            RunTool("convert", {platform::pathToScreen(folder / name), "-depth", "8", "ppm:-"});
        EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(converted)), picture) << name;
        ASSERT_TRUE(open(folder / name));
        EXPECT_EQ(ShownPicture(LastCreatedWindow), picture) << name;
        EXPECT_FALSE(WinIsModified(LastCreatedWindow));
    }
}

TEST_F(PictureFiles, ABitmapMayBeStoredFromTheTopDown)
{
    // A BMP stores its bottom row first, so saving the picture upside down puts its real top row
    // first in the file.
    const QImage picture = TwoColors();
    picture.mirrored().save(platform::pathToScreen(folder / "a.bmp"));
    // Offset 22 holds the height as a signed little-endian number. The bytes 38 FF FF FF make it
    // -200, and a negative height says that the first row is the top one.
    ASSERT_TRUE(BmpOpen(write("b.bmp", FileContents(folder / "a.bmp").replace(22, 4, "\x38\xFF\xFF\xFF"))));
    EXPECT_EQ(ShownPicture(LastCreatedWindow), picture);
}

TEST_F(PictureFiles, OnlyTwoOrThreeColorsCanBeChanged)
{
    const ScreenWindowRecord& record = ScRecord(SamplePicture(TwoColors(), folder / "a.bmp"));
    EXPECT_TRUE(record.Recolourable);
    // The colors hold red in the lowest byte, so 0x00FFFF is the yellow ground and 0xFF0000 the
    // blue block. The text takes the blue as well, and with two colors nothing is left for ColMg.
    EXPECT_THAT((std::array{record.ColBg, record.ColFg, record.ColTx, record.ColMg}),
                ElementsAre(0x00FFFF, 0xFF0000, 0xFF0000, NoColor));

    // With yellow and blue, these two near-blacks make four colors, one more than can be changed,
    // so the color dialog gives way to a message.
    QImage many = TwoColors();
    many.setPixel(5, 5, qRgb(1, 1, 1));
    many.setPixel(6, 5, qRgb(2, 2, 2));
    SamplePicture(many, folder / "b.bmp");
    ScColorDialog();
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgColorsFixed));
}

TEST_F(PictureFiles, APcxTrailerBecomesTheDescriptionWithoutItsEmptyEnd)
{
    const std::string pcx = pcxOf(TwoColors());
    // The trailer is found from its end: PCX_ follows a four-character size that counts the whole
    // trailer, here 2+2+7+2+1+2+8 = 24. It starts with the number of lines, 3, and each line has a
    // two-character length that includes its closing zero byte. The lines are Pump 2, an empty one
    // and one of length 0, and the last two are dropped.
    ASSERT_TRUE(PcxOpen(write("a.pcx", pcx + " 3 7Pump 2\0 1\0 0  24PCX_"s)));
    EXPECT_THAT(DescrLines(LastCreatedWindow), ElementsAre("Pump 2"));
    EXPECT_TRUE(WinDescrVisible(LastCreatedWindow));
    EXPECT_FALSE(WinIsModified(LastCreatedWindow));
    EXPECT_EQ(ShownPicture(LastCreatedWindow), TwoColors());

    // The size 19 is right, but the one line claims 99 bytes where 7 follow. The picture still
    // opens, just without a description.
    ASSERT_TRUE(PcxOpen(write("b.pcx", pcx + " 199Pump 2\0  19PCX_"s)));
    EXPECT_FALSE(WinDescrVisible(LastCreatedWindow));
    // In turn: no size at all, a size beyond the data, a negative size, and a size that fits while
    // nine lines are claimed and one is there. The s suffix keeps the text after the zero bytes.
    for (const std::string& damaged : {"PCX_"s, " 1 2a\09999PCX_"s, " 1 2a\0  -5PCX_"s, " 9 2a\0  14PCX_"s})
        EXPECT_EQ(ReadPcxTrailer(platform::asBytes(damaged)), "");
}

TEST_F(PictureFiles, ADamagedFileGivesItsMessageAndNoWindow)
{
    const std::string pcx = pcxOf(TwoColors());
    const std::string bmp = FileContents(folder / "source.bmp");
    // The bitmap cases are a missing last byte, a width of 65536 at offset 18, a height of
    // -2147483648 at offset 22, whose sign an int cannot turn, and 7 bits a pixel at offset 28.
    // Each reader also gets a file of the other format.
    const std::tuple<decltype(&BmpOpen), std::string, TextId> cases[] = {
        {BmpOpen, bmp.substr(0, bmp.size() - 1), Text::MsgBmpUnreadable},
        {BmpOpen, std::string(bmp).replace(18, 4, "\0\0\1\0"s), Text::MsgBmpUnreadable},
        {BmpOpen, std::string(bmp).replace(22, 4, "\0\0\0\x80"s), Text::MsgBmpUnreadable},
        {BmpOpen, std::string(bmp).replace(28, 1, "\7"), Text::MsgBmpUnreadable},
        {BmpOpen, pcx, Text::MsgBmpUnreadable},
        {PcxOpen, pcx.substr(0, pcx.size() - 2), Text::MsgPcxUnreadable},
        {PcxOpen, bmp, Text::MsgPcxUnreadable},
        {HglOpen, "No plot", Text::MsgPlotNotDrawn},
    };
    for (const auto& [open, contents, message] : cases) {
        EXPECT_FALSE(open(write("damaged", contents)));
        EXPECT_THAT(takeMessages(), ElementsAre(message));
    }

    // The missing and the empty file are both refused, and together they leave a single message.
    EXPECT_FALSE(HglOpen(folder / "missing.hgl"));
    EXPECT_FALSE(HglOpen(write("empty.hgl", "")));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgPlotUnreadable));
    EXPECT_EQ(WinCount(), 0);
}

TEST_F(PictureFiles, APictureLargerThanAWindowHoldsIsRefusedBeforeItIsRead)
{
    // Each file holds all that its header claims, in bytes that take no room on the disk.
    const auto sized = [&](const std::string& name, std::string contents, const std::map<int, std::string>& fields,
                           std::uintmax_t size) {
        // Each field is replaced by as many bytes as it had, so the header keeps its layout.
        for (const auto& [offset, bytes] : fields)
            contents.replace(offset, bytes.size(), bytes);
        const auto file = write(name, contents);
        // Growing a file this way fills it with zeros. The length then agrees with the header, and
        // the reader cannot refuse the file for being cut short.
        std::filesystem::resize_file(file, size);
        return file;
    };
    const auto u16 = [](int value) { return std::string(platform::asText(platform::ByteWriter().u16(value).bytes())); };
    const auto u32 = [](int value) { return std::string(platform::asText(platform::ByteWriter().u32(value).bytes())); };
    // A side of 8192 would give exactly 64 Mi pixels, so 8200 lies just above that.
    constexpr int Side = 8200;  // 67 million pixels, more than 64 Mi
    const std::string pcx = pcxOf(TwoColors());
    const std::string bmp = FileContents(folder / "source.bmp");

    // A PCX stores its last column and row at offsets 8 and 10, hence Side - 1, and the bytes per
    // row of one plane at 66. Its data are 128 header bytes and three planes. The bitmap has a
    // 54-byte header and rows of 24600 bytes, a multiple of 4, so no padding is added. The plot is
    // drawable in itself and is one byte over 1 MiB.
    const std::tuple<decltype(&BmpOpen), std::filesystem::path, TextId> cases[] = {
        {PcxOpen,
         sized("large.pcx", pcx, {{8, u16(Side - 1)}, {10, u16(Side - 1)}, {66, u16(Side)}}, 128 + 3ULL * Side * Side),
         Text::MsgPcxUnreadable},
        {BmpOpen, sized("large.bmp", bmp, {{18, u32(Side)}, {22, u32(Side)}}, 54 + 3ULL * Side * Side),
         Text::MsgBmpUnreadable},
        {HglOpen, sized("large.hgl", std::string(WidePlot), {}, (1 << 20) + 1), Text::MsgPlotUnreadable},
    };
    for (const auto& [open, file, message] : cases) {
        EXPECT_FALSE(open(file));
        EXPECT_THAT(takeMessages(), ElementsAre(message));
    }
    EXPECT_EQ(WinCount(), 0);
}

TEST_F(PictureFiles, APictureOfAFewPixelsGrowsToAWindowThatShowsItsTitleButtons)
{
    const int window = SamplePicture(TwoColors(3, 10), folder / "a.bmp");
    const DocumentForm& form = WinBindForm(window);
    // The first pass checks the window as it opened. The restore at the end of the loop body then
    // sets up the second pass.
    for (const char* when : {"opened", "at its default size"}) {
        EXPECT_GE(form.width(), form.minimumSizeHint().width()) << when;
        const QSize shown = ShownPicture(window).size();
        EXPECT_GT(shown.width(), 3) << when;
        // The picture grows in both directions, so its sides must stay at 3 to 10, give or take a
        // pixel of rounding.
        EXPECT_NEAR(shown.height(), shown.width() * 10 / 3.0, 1) << when;
        WinRestoreSize(window);
    }

    // Grown to that width, a sliver would be far taller than the main frame.
    const int sliver = SamplePicture(TwoColors(2, 1000), folder / "b.bmp");
    EXPECT_GE(WinBindForm(sliver).width(), WinBindForm(sliver).minimumSizeHint().width());
    // The sliver keeps its own 1000 rows, although its window is wider than its two columns need.
    EXPECT_EQ(ShownPicture(sliver).height(), 1000);
}

TEST_F(PictureFiles, APlotOpensInItsOwnShape)
{
    // An empty folder stands in for the temporary one, so a file that drawing a plot leaves behind
    // shows up in the last check.
    const ScratchFolder temporary;
    qputenv("TMP", temporary.path().c_str());
    // The longer side becomes 320 pixels: 1000 / 3000 of 320 is 106.7, rounded to 107. A single
    // flat line has no height to take a shape from and gets a square.
    EXPECT_EQ(ShownPicture(openPlot(WidePlot)).size(), QSize(320, 107));
    EXPECT_EQ(ShownPicture(openPlot("SP1;PD0,0,1000,2000;")).size(), QSize(160, 320));
    EXPECT_EQ(ShownPicture(openPlot("SP1;PD0,0,1000,0;")).size(), QSize(320, 320));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

TEST_F(PictureFiles, APlotShowsANewPenColorAtOnce)
{
    constexpr int SecondPenSlot = 5;
    const int window = openPlot(WidePlot);
    WinColorSet(0x0000FF, window, SecondPenSlot - 1, true);
    // HP-GL counts y upwards, so the line from 0,0 to 3000,0 runs near the bottom of the 107 rows,
    // and column 160 is its middle. The color 0x0000FF is red because red is the lowest byte.
    EXPECT_EQ(ShownPicture(window).pixel(160, 104), qRgb(255, 0, 0));
    EXPECT_EQ(WinTextColor(window), Black);

    WinColorSet(0x00FF00, window, SecondPenSlot, true);
    EXPECT_EQ(WinTextColor(window), 0x00FF00U);
    // The color also becomes the default for windows opened later.
    EXPECT_EQ(ScreenDefaults.ColTx, 0x00FF00U);
}

TEST_F(PictureFiles, OnlyASuccessfulSaveCountsAsOne)
{
    const std::array windows{openPlot(WidePlot)};
    WinSetModified(true, windows[0]);
    // The folder named missing does not exist, so none of the three files can be created there.
    const std::filesystem::path nowhere = folder / "missing" / "a";
    EXPECT_FALSE(HglSave(nowhere, windows));
    EXPECT_FALSE(BmpSaveWin(nowhere, windows, true));
    EXPECT_FALSE(PcxSaveWin(nowhere, windows, true));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgPlotNotWritten, Text::MsgBmpNotWritten, Text::MsgPcxNotWritten));
    // A failed save must leave the mark, or the window could later be closed without its changes
    // being noticed.
    EXPECT_TRUE(WinIsModified(windows[0]));

    EXPECT_TRUE(HglSave(write("old.hgl", "old"), windows));
    // The plot is written back as the text it was read from, and nothing of the older file
    // remains.
    EXPECT_EQ(FileContents(folder / "old.hgl"), WidePlot);
    EXPECT_FALSE(WinIsModified(windows[0]));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

}  // namespace
