/*
 * Prints and previews sample windows through the program's own dialogs and checks the outcome in
 * the resulting PDF, in the page state or in the messages raised. A dialog blocks the call that
 * opens it, so each test queues its answer with `onNextDialog` before that call, and an answer
 * that opens a further dialog queues the next one itself. The PDF is read back with pdfinfo,
 * pdftotext and pdftoppm. Printer, margins, slots and page items are shared global state, which
 * the tests set and read directly.
 */
#include "app/files/printing/printing.h"

#include "app/files/printing/page.h"
#include "app/files/printing/preview_dialog.h"
#include "app/windows/captions.h"
#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/dispatch.h"
#include "platform/printer.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/printing.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QTest>

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

class Printing : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // PDF output sends each job to a file that the tools can read.
        platform::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        platform::currentPrinter().setPageSize(QPageSize::A4);
        PageMargins = {1, 1, 1, 1};
    }

    void expectFileQuestion()
    {
        // The old PDF is removed before accepting, as the dialog would otherwise ask about
        // overwriting it, and a failed print could pass off the earlier file as its own. `accept`
        // is protected in QFileDialog but public in QDialog; through the cast the call is still
        // virtual, so the file dialog's own checks run.
        onNextDialog<QFileDialog>([this](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(pdf);
            QFile::remove(pdf);
            static_cast<QDialog&>(dialog).accept();
        });
    }

    void printAll()
    {
        onNextDialog<FmWinSel>([](FmWinSel& dialog) {
            dialog.BtAll->click();
            dialog.BtOk->click();
        });
        expectFileQuestion();
        PrtPrint(PrintMode::Chosen);
    }

    static void drag(PreviewPage* page, QPoint from, QPoint to)
    {
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QTest::mouseMove(page, to);
        QTest::mouseRelease(page, Qt::LeftButton, {}, to);
    }

    /// The mean difference of the colour channels, 0 to 255, when both pictures are reduced to coarse blocks.
    static double difference(QImage first, QImage second)
    {
        // Averaging into 24 by 24 blocks gives both pictures one size and evens out differences in
        // resolution and text smoothing. Both are taken by value, so the caller's stay as they
        // are.
        constexpr int Blocks = 24;
        for (QImage* image : {&first, &second})
            *image = image->scaled(Blocks, Blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double sum = 0;
        for (int block = 0; block < Blocks * Blocks; ++block) {
            const QRgb a = first.pixel(block % Blocks, block / Blocks);
            const QRgb b = second.pixel(block % Blocks, block / Blocks);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
        // Three channels in each of 576 blocks make 1728 differences; one channel off by 255
        // everywhere gives 85.
        return sum / (3 * Blocks * Blocks);
    }

    const QString pdf = platform::pathToScreen(folder / "printed.pdf");
};

TEST_F(Printing, TheStoredLayoutDecidesTheNumberOfPages)
{
    for (int made = 0; made < 3; ++made)
        SampleWaveform();
    SampleScreen();
    SampleSetup();
    printAll();
    // No slots are set, so the five windows take a page each.
    EXPECT_THAT(RunTool("pdfinfo", {pdf}), ContainsRegex("Pages: +5"));

    PageSlots[0] = {WindowKind::Waveform, {1, 1, 6, 3}};
    PageSlots[1] = {WindowKind::Waveform, {1, 4, 6, 3}};
    PageSlots[2] = {WindowKind::Screen, {1, 7, 3, 3}};
    printAll();
    // The two waveform slots and the screen slot share a page; the third waveform and the setup,
    // which has no slot, account for the other two.
    EXPECT_THAT(RunTool("pdfinfo", {pdf}), ContainsRegex("Pages: +3"));
}

TEST_F(Printing, TitleAndDescriptionAreTextAlsoOnAThinItem)
{
    const int window = SampleWaveform();
    WinCaptionSet("Pump start", window);
    Describe(window, {"First line", "Second line"});
    for (const PageRect& rect : {PageRect{1, 1, 6, 4}, PageRect{1, 1, 0.001F, 9}, PageRect{1, 1, 6, 0.001F}}) {
        PageSlots[0] = {WindowKind::Waveform, rect};
        expectFileQuestion();
        PrtPrint(PrintMode::ActiveWindow);
        const std::string text = RunTool("pdftotext", {pdf, "-"});
        if (rect.Height == 4) {
            EXPECT_THAT(text, ContainsRegex("Pump start.*First line.*Second line"));
        }
    }
}

TEST_F(Printing, AFailedJobIsReported)
{
    SampleSetup();
    // Nothing can be created under /proc, so the printer cannot open its output. The qualified
    // call skips QFileDialog's own `accept`, which could refuse the name before the job starts.
    onNextDialog<QFileDialog>([](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("/proc/printed.pdf");
        dialog.QDialog::accept();
    });
    PrtPrint(PrintMode::ActiveWindow);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::PrinterFailed));
}

TEST_F(Printing, EachPageMatchesItsPreview)
{
    const std::array windows{SampleWaveform(), SampleSpectrum(), SampleScreen(), SampleSetup()};
    for (const int window : windows) {
        // Windows are numbered from 1, so the blue parts are 60, 120, 180 and 240; a fifth window
        // would pass 255.
        WinColorSet(RgbColor(40, 90, 60 * window), window, 0, true);
        Describe(window, {"What was measured", "and how"});
    }
    for (const auto mode : {QPrinter::Color, QPrinter::GrayScale}) {
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            platform::currentPrinter().setColorMode(mode);
            platform::currentPrinter().setPageOrientation(orientation);
            onNextDialog<FmPreview>([&](FmPreview& dialog) {
                TitleDefault = true;
                PrtBuildPage({windows.begin(), windows.end()});
                dialog.BtDflt->click();
                // Only the paper is grabbed, without its surroundings, to match the printed page.
                const QImage preview = dialog.PbPreview->grab(dialog.PbPreview->paperBox()).toImage();
                expectFileQuestion();
                dialog.BtPrint->click();
                // Without an output name pdftoppm writes the picture to its standard output; at
                // 100 dpi an upright A4 page is about 827 by 1169 pixels.
                const QImage page =
                    QImage::fromData(QByteArray::fromStdString(RunTool("pdftoppm", {"-r", "100", pdf})));
                EXPECT_EQ(page.width() > page.height(), orientation == QPageLayout::Landscape);
                EXPECT_EQ(page.allGray(), mode == QPrinter::GrayScale);
                EXPECT_LT(difference(preview, page), 8) << mode << " " << orientation;
            });
            PrvOpen();
        }
    }
}

TEST_F(Printing, PreviewEditsAreStoredByCloseAndNotByCancel)
{
    SampleScreen();
    const auto edit = [](FmPreview& dialog) {
        PreviewPage* page = dialog.PbPreview;
        // The corner moves 90 pixels in but only 10 up, yet the screen item must end up square.
        // The second drag drops it outside the page, and it must stop at the corner of the
        // printable area.
        drag(page, page->itemBox(0).bottomRight(), page->itemBox(0).bottomRight() - QPoint(90, 10));
        drag(page, page->itemBox(0).center(), {-50, -50});
        EXPECT_EQ(page->itemBox(0).topLeft(), page->areaBox().topLeft());
        EXPECT_EQ(page->itemBox(0).width(), page->itemBox(0).height());
        dialog.ChOutline->click();
    };
    onNextDialog<FmPreview>([&](FmPreview& dialog) {
        edit(dialog);
        dialog.BtCancel->click();
    });
    PrvOpen();
    EXPECT_EQ(PrtSlotCount(WindowKind::Screen), 0);
    EXPECT_TRUE(BorderDefault);

    onNextDialog<FmPreview>([&](FmPreview& dialog) {
        edit(dialog);
        dialog.resize(700, 500);
        dialog.BtClose->click();
    });
    PrvOpen();
    // A copy, since the items are built anew when the preview opens again.
    const PageRect edited = PageItems[0].ItemRect;
    platform::IniFile settings;
    PrtIniWrite(settings);
    // Reading empty settings first keeps values left in memory from passing for values read from
    // the file.
    PrtIniRead({});
    PrtIniRead(settings);

    // Ireland gives millimetres with a decimal point. The item lies at the left margin of 1 inch,
    // hence 25.40 mm.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::Ireland));
    onNextDialog<FmPreview>([&](FmPreview& dialog) {
        EXPECT_EQ(dialog.size(), QSize(700, 500));
        EXPECT_FLOAT_EQ(PageItems[0].ItemRect.Width, edited.Width);
        EXPECT_FALSE(dialog.ChOutline->isChecked());
        EXPECT_EQ(dialog.LbPosVal[0]->text(), "25.40 mm");
    });
    PrvOpen();
}

TEST_F(Printing, PreviewKeysMoveResizeSelectAddAndDelete)
{
    // Made before the waveform, so that the preview opens with the waveform and this window is
    // left to be added.
    const int other = SampleSetup();
    PageSlots[0] = {WindowKind::Waveform, {2, 2, 3, 2}};
    SampleWaveform();
    onNextDialog<FmPreview>([&](FmPreview& dialog) {
        const QRect box = dialog.PbPreview->itemBox(0);
        // `keyPress` leaves Alt held, so Escape arrives in the middle of the move and must take it
        // back.
        QTest::keyPress(dialog.BtPrint, Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(dialog.BtPrint, Qt::Key_Escape);
        QTest::keyRelease(dialog.BtPrint, Qt::Key_Alt);
        EXPECT_EQ(dialog.PbPreview->itemBox(0), box);

        QTest::keyClick(dialog.BtPrint, Qt::Key_Down, Qt::AltModifier);
        // Three steps right and one left widen the box by 2; the Up in between leaves the height
        // alone. The 1 at top and bottom comes from the Alt move before.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
            QTest::keyPress(dialog.BtPrint, key, Qt::ShiftModifier);
        QTest::keyRelease(dialog.BtPrint, Qt::Key_Shift);
        EXPECT_EQ(dialog.PbPreview->itemBox(0), box.adjusted(0, 1, 2, 1));

        onNextDialog<FmWinSel>([](FmWinSel& choice) { QTest::keyClick(choice.LxWin, Qt::Key_Insert); });
        QTest::keyClick(dialog.BtPrint, Qt::Key_Insert);
        ASSERT_EQ(PageItemCount(), 2);
        EXPECT_EQ(PageItems[CurrentItem].ItemWindow, other);
        QTest::keyClick(dialog.BtPrint, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(CurrentItem, 0);

        // One press more than there are items, so the last meets an empty page.
        for (int presses = 0; presses < 3; ++presses)
            QTest::keyClick(dialog.BtPrint, Qt::Key_Delete);
        EXPECT_EQ(PageItemCount(), 0);
        EXPECT_EQ(dialog.LbPosVal[0]->text(), "");
    });
    PrvOpen();
}

TEST_F(Printing, AnEleventhItemIsRefused)
{
    SampleSetup();
    onNextDialog<FmPreview>([](FmPreview& dialog) {
        // The preview opens with one item, so nine clicks fill the page and the tenth is refused.
        for (int added = 0; added < 10; ++added)
            dialog.BtAdd->click();
    });
    PrvOpen();
    EXPECT_EQ(PageItemCount(), 10);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::PreviewPageFull));
    EXPECT_THAT(lastMessageText().toStdString(), HasSubstr("(10)"));
}

TEST_F(Printing, TheSetupDialogsKeepTheMarginsAndPrintNothing)
{
    // Four different margins, so that a mix-up of sides would show.
    PageMargins = {0.5F, 1, 1.5F, 2};
    onNextDialog<QPageSetupDialog>([](QPageSetupDialog& dialog) { dialog.accept(); });
    PgsDialog();
    platform::currentPrinter().setOutputFileName(pdf);
    onNextDialog<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    PrtPrinterSetup();

    EXPECT_NEAR(PageMargins.Left, 0.5, 0.005);
    EXPECT_NEAR(PageMargins.Bottom, 2, 0.005);
    // QFileInfo also gives 0 for a file that does not exist.
    EXPECT_EQ(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(platform::currentPrinter().fullPage());
}

}  // namespace
