// What screen and setup windows draw of themselves for a page.
#include "app/link/connection.h"
#include "app/printing/page.h"
#include "app/screens/picture_files.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/windows/dispatch.h"
#include "platform/printer.h"
#include "tests/app/screens/setup_samples.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <set>

namespace {

using testing::Contains;
using testing::IsSubsetOf;

constexpr Color Navy = 0x400000;

// Draws a window into a device context of its own and checks the pixels or the size of the result,
// then whether the window on the display has stayed as it was.
class PagePictures : public AppTest {
protected:
    static platform::DeviceContext printed(int window, QPrinter::ColorMode mode, decltype(&WinPrint) draw = WinPrint)
    {
        // PDF output needs no real printer. The printer is shared by the tests, so format and
        // color mode are set anew for each picture.
        platform::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        platform::currentPrinter().setColorMode(mode);
        // The window is put in as item 0, the index that the drawing function is given below.
        PageItems = {{.ItemWindow = window}};
        platform::DeviceContext box;
        draw(window, 0, box);
        return box;
    }

    static std::set<Color> colorsOf(const platform::DeviceContext& box)
    {
        std::set<Color> colors;
        for (int pixel = 0; pixel < box.width() * box.height(); ++pixel)
            colors.insert(box.pixel(pixel % box.width(), pixel / box.width()));
        return colors;
    }
};

TEST_F(PagePictures, AMonochromePrinterGetsBlackOnWhiteAndTheWindowKeepsItsColors)
{
    WriteFile(folder / "plot.hgl", "SP1;PD0,0,900,700;");
    ASSERT_TRUE(HglOpen(folder / "plot.hgl"));
    const int plot = LastCreatedWindow;
    for (const int window : {plot, SampleScreen(), OpenSetup("311", 1, "Text")}) {
        // The five slots get neighbouring shades, so a window color that reached the monochrome
        // picture would stand out from black, grey and white.
        for (int slot = 0; slot < 5; ++slot)
            WinColorSet(Navy + slot, window, slot, true);
        const std::set<Color> monochrome = colorsOf(printed(window, QPrinter::GrayScale));
        EXPECT_THAT(monochrome, IsSubsetOf({Black, Color{0x808080}, White})) << window;
        // Both must occur, since an empty picture would pass the check above.
        EXPECT_THAT(monochrome, testing::IsSupersetOf({Black, White})) << window;
        EXPECT_THAT(colorsOf(printed(window, QPrinter::Color)), Contains(Navy)) << window;
        EXPECT_EQ(WinBackColor(window), Navy);
    }
}

TEST_F(PagePictures, AStretchedScreenIsPrintedFromItsOwnPixels)
{
    InsSetModel(InstrumentType::Brask551);
    const int window = SampleScreen();
    EXPECT_EQ(printed(window, QPrinter::Color).image().size(), QSize(256, 256));
    // The preview is wider for the same 256 rows, so the stretching belongs to the display and not
    // to the printed pixels.
    EXPECT_EQ(printed(window, QPrinter::Color, WinPreview).image().size(), QSize(336, 256));
}

TEST_F(PagePictures, ASetupKeepsItsLayoutOnTheDisplay)
{
    const int window = OpenSetup("311");
    // A copy, taken before printing lays the setup out for a width of 700, so that a change to the
    // window's own rectangle would show.
    const Rect box = SuRecord(window).IdRect;
    EXPECT_EQ(printed(window, QPrinter::Color).width(), 700);
    EXPECT_EQ(SuRecord(window).IdRect, box);
}

}  // namespace
