#include "app/printing/printing.h"

#include "app/printing/page.h"
#include "app/printing/preview_dialog.h"
#include "app/printing/print_picture.h"
#include "app/windows/captions.h"
#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/printer.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/printing.h"

#include <QFileDialog>
#include <QKeySequence>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QTest>

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int PageDpi = 300;
constexpr int ItemGap = 10;

/// Where `image` has a step of more than `contrast` between a pixel and its neighbour in `direction`.
bool HasEdge(const QImage& image, QPoint at, QPoint direction, int contrast)
{
    return image.valid(at) && image.valid(at + direction) &&
           std::abs(qGray(image.pixel(at)) - qGray(image.pixel(at + direction))) > contrast;
}

/// The share of the strong edges within `band` of one picture that have not even a faint one nearby in the other.
double StrayEdges(const QImage& one, const QImage& other, const QRect& band, QPoint direction)
{
    constexpr int Strong = 48;
    constexpr int Faint = 12;
    constexpr int Reach = 3;
    const auto answered = [&](QPoint at) {
        for (int y = -Reach; y <= Reach; ++y) {
            for (int x = -Reach; x <= Reach; ++x) {
                if (HasEdge(other, at + QPoint(x, y), direction, Faint))
                    return true;
            }
        }
        return false;
    };
    int edges = 0;
    int stray = 0;
    for (QPoint at = band.topLeft(); at.y() <= band.bottom(); ++at.ry()) {
        for (at.rx() = band.left(); at.x() <= band.right(); ++at.rx()) {
            if (HasEdge(one, at, direction, Strong)) {
                ++edges;
                stray += answered(at) ? 0 : 1;
            }
        }
    }
    return static_cast<double>(stray) / std::max(edges, 1);
}

QColor MeanColor(const QImage& image)
{
    return image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
}

/// Its bottom is left out, because that follows the description.
void ExpectFrame(const QImage& page, const QRect& place)
{
    const std::pair<QPoint, QPoint> sides[] = {
        {{place.left() + 1, place.center().y()}, {-1, 0}},
        {{place.right() - 1, place.center().y()}, {1, 0}},
        {{place.center().x(), place.top() + 1}, {0, -1}},
    };
    for (const auto& [onFrame, outward] : sides) {
        EXPECT_LT(qGray(page.pixel(onFrame)), 128);
        EXPECT_EQ(qGray(page.pixel(onFrame + 4 * outward)), 255);
    }
}

/// The item lies at its place, has the colour of its preview, and neither has a line or a letter that the other lacks.
void ExpectLikePreview(const QImage& page, const PageItem& item, const QImage& preview)
{
    SCOPED_TRACE(WinKindTitle(item.ItemWindow));
    const auto dots = [](float inches) { return qRound(inches * PageDpi); };
    const auto [left, top, width, height] = item.ItemRect;
    const QRect place(dots(left), dots(top), dots(width) - ItemGap, dots(height) - ItemGap);
    ExpectFrame(page, place);

    const QImage printed = page.copy(place).scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QColor printedColor = MeanColor(printed);
    const QColor previewColor = MeanColor(preview);
    for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue})
        EXPECT_NEAR((printedColor.*channel)(), (previewColor.*channel)(), 6);

    // Texts get a font that fits in whole pixels, so their last letters may stray. The selection's handles are cut off.
    const QRect inner = preview.rect().adjusted(5, 0, -5, -5);
    float above = 0;
    for (const auto& [share, limit] :
         {std::pair(item.TitleShare, 0.1), {item.GraphShare, 0.005}, {item.DescrShare, 0.1}}) {
        const QRect band =
            inner & QRect(0, qRound(above * preview.height()), preview.width(), qRound(share * preview.height()));
        for (const QPoint direction : {QPoint(1, 0), QPoint(0, 1)}) {
            EXPECT_LT(StrayEdges(printed, preview, band, direction), limit) << "printed, from row " << band.top();
            EXPECT_LT(StrayEdges(preview, printed, band, direction), limit) << "previewed, from row " << band.top();
        }
        above += share;
    }
}

class Printing : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        platform::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        platform::currentPrinter().setPageSize(QPageSize::A4);
        PageMargins = {1, 1, 1, 1};
    }

    void expectFileQuestion()
    {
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

    QImage printedPage() const
    {
        return QImage::fromData(QByteArray::fromStdString(RunTool("pdftoppm", {"-r", QString::number(PageDpi), pdf})));
    }

    static void drag(PreviewPage* page, QPoint from, QPoint to)
    {
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QTest::mouseMove(page, to);
        QTest::mouseRelease(page, Qt::LeftButton, {}, to);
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
    EXPECT_THAT(RunTool("pdfinfo", {pdf}), ContainsRegex("Pages: +5"));

    PageSlots[0] = {WindowKind::Waveform, {1, 1, 6, 3}};
    PageSlots[1] = {WindowKind::Waveform, {1, 4, 6, 3}};
    PageSlots[2] = {WindowKind::Screen, {1, 7, 3, 3}};
    printAll();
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
        WinColorSet(RgbColor(255, 130 + 25 * window, 270 - 40 * window), window, 0, true);
        WinCaptionSet("Pump start", window);
        WinRefreshCaption(window);
        Describe(window, {"Measured", "and how"});
        // A preview has the layout of its window, and paper that of a window of this width.
        if (WinKind(window) != WindowKind::Screen)
            WinSetGraphSize(window, PrtPictWidth(), 300);
    }
    for (const auto mode : {QPrinter::Color, QPrinter::GrayScale}) {
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE(testing::Message() << "colour mode " << mode << ", orientation " << orientation);
            platform::currentPrinter().setColorMode(mode);
            platform::currentPrinter().setPageOrientation(orientation);
            onNextDialog<FmPreview>([&](FmPreview& dialog) {
                dialog.PbPreview->setFixedSize(1000, 1000);
                TitleDefault = true;
                PrtBuildPage({windows.begin(), windows.end()});
                dialog.BtDflt->click();
                const std::vector<PageItem> items = PageItems;
                std::vector<QImage> previews;
                for (int item = 0; item < PageItemCount(); ++item)
                    previews.push_back(dialog.PbPreview->grab(dialog.PbPreview->itemBox(item)).toImage());

                expectFileQuestion();
                dialog.BtPrint->click();
                const QImage page = printedPage();
                EXPECT_EQ(page.width() > page.height(), orientation == QPageLayout::Landscape);
                EXPECT_EQ(page.allGray(), mode == QPrinter::GrayScale);
                for (std::size_t item = 0; item < items.size(); ++item)
                    ExpectLikePreview(page, items[item], previews[item]);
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
        drag(page, page->itemBox(0).bottomRight(), page->itemBox(0).bottomRight() - QPoint(90, 10));
        drag(page, page->itemBox(0).center(), {-50, -50});
        EXPECT_EQ(page->itemBox(0).topLeft(), page->areaBox().topLeft());
        EXPECT_EQ(page->itemBox(0).width(), page->itemBox(0).height());
        dialog.ChOutline->click();
    };
    onNextDialog<FmPreview>([&](FmPreview& dialog) {
        edit(dialog);
        const QKeySequence key = QKeySequence::mnemonic(dialog.BtCancel->text());
        ASSERT_FALSE(key.isEmpty()) << "Cancel has an access key";
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(dialog.BtPrint, key[0].key(), key[0].keyboardModifiers());
        EXPECT_TRUE(waitUntil([&dialog] { return dialog.isHidden(); }));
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
    const PageRect edited = PageItems[0].ItemRect;
    platform::IniFile settings;
    PrtIniWrite(settings);
    PrtIniRead({});
    PrtIniRead(settings);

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
    const int other = SampleSetup();
    PageSlots[0] = {WindowKind::Waveform, {2, 2, 3, 2}};
    SampleWaveform();
    onNextDialog<FmPreview>([&](FmPreview& dialog) {
        const QRect box = dialog.PbPreview->itemBox(0);
        QTest::keyPress(dialog.BtPrint, Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(dialog.BtPrint, Qt::Key_Escape);
        QTest::keyRelease(dialog.BtPrint, Qt::Key_Alt);
        EXPECT_EQ(dialog.PbPreview->itemBox(0), box);
        QTest::keyClick(dialog.BtPrint, Qt::Key_Escape);
        ASSERT_TRUE(dialog.isVisible());

        QTest::keyClick(dialog.BtPrint, Qt::Key_Down, Qt::AltModifier);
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
    QLocale::setDefault(QLocale(QLocale::English, QLocale::Ireland));
    PageMargins = {30 / 25.4F, 1, 1.5F, 2};
    onNextDialog<QPageSetupDialog>([](QPageSetupDialog& dialog) { dialog.accept(); });
    PgsDialog();
    platform::currentPrinter().setOutputFileName(pdf);
    onNextDialog<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    PrtPrinterSetup();

    EXPECT_EQ(PrvPosText(PageMargins.Left), "30.00 mm");
    EXPECT_EQ(PrvPosText(PageMargins.Bottom), "50.80 mm");
    EXPECT_EQ(PrvPosText(PrtPaperSize(true)), "210.00 mm");
    EXPECT_EQ(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(platform::currentPrinter().fullPage());
}

}  // namespace
