/*
 * Opens the dialogs that change a window's titles, grid, colours and palette or select windows,
 * and works them from a handler that onNextDialog registers beforehand, because the call that
 * opens a dialog returns only once it is closed. The changes show in the window at once, so the
 * tests look at it both while the dialog is open and after it has been cancelled or accepted.
 * Several handlers create another window halfway, which becomes the active one: the dialog has to
 * keep to the window it was opened for.
 */
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/language.h"
#include "app/windows/captions.h"
#include "app/windows/commands.h"
#include "app/windows/dialogs/color_dialog.h"
#include "app/windows/dialogs/grid_dialog.h"
#include "app/windows/dialogs/palette_dialog.h"
#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/dialogs/title_dialog.h"
#include "app/windows/dialogs/window_dialogs.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/stepping.h"
#include "app/windows/window_table.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <QColorDialog>
#include <QPainter>
#include <QTest>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr Color Orange = RgbColor(255, 128, 0);
constexpr Color Teal = RgbColor(0, 128, 128);

class WindowDialogs : public AppTest {
protected:
    void pick(ColorDialog& dialog, int row, Color color)
    {
        // The colour picker opens within the click below, so its handler has to be in place first.
        onNextDialog<QColorDialog>([color](QColorDialog& picker) {
            picker.setCurrentColor(platform::toRgb(color));
            picker.accept();
        });
        dialog.BtColor.at(row)->click();
    }

    /// Replaces the text and goes on to the OK button.
    static void type(FmTitle& dialog, QLineEdit* box, const QString& text)
    {
        dialog.activateWindow();
        // Focus events reach the boxes only in the active window, and the dialog takes over a
        // title when its box loses the focus.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &dialog; }));
        box->setFocus();
        box->selectAll();
        // Deleted by a key of its own, so that an empty text really empties the box.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        dialog.BtOk->setFocus();
    }

    static QImage graphOf(int window) { return WinForm(window)->PbGraph->dc().image(); }
};

TEST_F(WindowDialogs, CancelledTitlesComeBackAndTheCaptionStillFollowsStepping)
{
    const int window = SampleWaveform(3);
    const GraphTitles titles = WinGraphOps(window)->Titles(window);
    const QImage graph = graphOf(window);
    onNextDialog<FmTitle>([&](FmTitle& dialog) {
        type(dialog, dialog.TbWindow, "Pump");
        EXPECT_EQ(WinCaptionGet(window), "Pump");
        SampleSetup();  // as a transfer started by another program would
        type(dialog, dialog.TbGraph, "Inrush");
        type(dialog, dialog.TbYAxis, "Current");
        type(dialog, dialog.TbXAxis, "Since start");
        dialog.ChVertical->click();
        EXPECT_NE(graphOf(window), graph);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // After Escape the caption must be the automatic one again and not a fixed copy of it: only
    // then does stepping back change it to "-01".
    WinTitleDialog();

    EXPECT_EQ(WinGraphOps(window)->Titles(window), titles);
    EXPECT_EQ(graphOf(window), graph);
    WinStep(window, Step::Previous);
    EXPECT_THAT(WinCaptionGet(window), HasSubstr("-01"));
}

TEST_F(WindowDialogs, AnEmptiedTitleShowsItsDefaultAndOkMarksChanges)
{
    const int window = SampleSpectrum();
    // Accepting without a change must leave the window unmodified.
    acceptNextDialog();
    WinTitleDialog();
    EXPECT_FALSE(WinIsModified(window));

    onNextDialog<FmTitle>([](FmTitle& dialog) {
        const QString standard = dialog.TbGraph->text();
        type(dialog, dialog.TbGraph, "");
        // Leaving the emptied box has already put the default back, before OK is pressed.
        EXPECT_EQ(dialog.TbGraph->text(), standard);
        dialog.TbXAxis->setFocus();
        // The return character accepts the dialog while the box still has the focus, so the title
        // has to be taken over without a change of focus.
        QTest::keyClicks(dialog.TbXAxis, "Order\r");
    });
    WinTitleDialog();
    EXPECT_EQ(WinGraphOps(window)->Titles(window).X, "Order");
    EXPECT_TRUE(WinIsModified(window));
}

TEST_F(WindowDialogs, TheTitleLimitHoldsForTypingOnly)
{
    const int window = SampleScreen(12);
    // The automatic caption has to exceed the limit of 36, or the check below would show nothing.
    // Such a caption stays whole in the box and only refuses further characters; of 50 typed ones
    // the first 36 are kept.
    ASSERT_GT(WinCaptionGet(window).size(), 36U);
    onNextDialog<FmTitle>([&](FmTitle& dialog) {
        EXPECT_EQ(dialog.TbGraph, nullptr);
        QTest::keyClick(dialog.TbWindow, Qt::Key_End);
        QTest::keyClick(dialog.TbWindow, 'x');
        EXPECT_EQ(dialog.TbWindow->text().toStdString(), WinCaptionGet(window));
        type(dialog, dialog.TbWindow, QString(50, 'x'));
        dialog.BtOk->click();
    });
    WinTitleDialog();
    EXPECT_EQ(WinCaptionGet(window), std::string(36, 'x'));
}

TEST_F(WindowDialogs, GridCancelRestoresAndTheCloseBoxKeeps)
{
    const int window = SampleWaveform();
    const QImage graph = graphOf(window);
    onNextDialog<FmGrid>([&](FmGrid& dialog) {
        dialog.ChGrid[0]->click();
        // The spectrum window becomes active here, so the tick click that follows must still reach
        // the waveform, and the second dialog further down opens for the spectrum.
        SampleSpectrum();
        dialog.ChTick[1]->click();
        EXPECT_NE(graphOf(window), graph);
        dialog.BtCancel->click();
    });
    WinCmdGrid();
    EXPECT_EQ(graphOf(window), graph);

    const int spectrum = ActiveWindow;
    const bool before = WinGraphOps(spectrum)->GridShown(spectrum, GridFlag::YGrid);
    onNextDialog<FmGrid>([](FmGrid& dialog) {
        // A spectrum has no tick marks to choose for X, so the dialog has no such box.
        EXPECT_EQ(dialog.ChTick[0], nullptr);
        dialog.ChGrid[1]->click();
        dialog.close();
    });
    WinCmdGrid();
    EXPECT_NE(WinGraphOps(spectrum)->GridShown(spectrum, GridFlag::YGrid), before);
}

TEST_F(WindowDialogs, ColourRowsReachTheirSlotsAndCancelRestoresThem)
{
    struct Case {
        int window;
        std::vector<int> slots;
    };
    // The slots in the order of the dialog's rows. Rows and slots differ by kind of window: the
    // third row of a waveform sets slot 9, and the second row of a screen sets slot 2.
    for (const Case& kind : {Case{SampleWaveform(), {0, 1, 9, 10, 11, 12}}, Case{SampleSpectrum(), {0, 1, 2, 3, 4, 5}},
                             Case{SampleScreen(), {0, 2, 1}}, Case{SampleSetup(), {0, 3}}}) {
        // All four windows exist by now and the dialog opens for the active one, so each has to be
        // activated in turn.
        WinForm(kind.window)->activate();
        const QImage graph = graphOf(kind.window);
        onNextDialog<ColorDialog>([&](ColorDialog& dialog) {
            // Must hold before the loop, which takes one button per slot.
            ASSERT_EQ(dialog.BtColor.size(), kind.slots.size());
            SampleSetup();
            for (int row = 0; row < std::ssize(kind.slots); ++row) {
                // Each row gets a colour of its own, so that a row that wrote to another's slot
                // can't pass by chance.
                pick(dialog, row, Orange + row);
                EXPECT_EQ(WinColorGet(kind.window, kind.slots[row]), Orange + row);
            }
            EXPECT_NE(graphOf(kind.window), graph);
            dialog.BtCancel->click();
        });
        WinColorDialog();
        EXPECT_EQ(graphOf(kind.window), graph) << WinCaptionGet(kind.window);
    }
}

TEST_F(WindowDialogs, CancelRedrawsASetupWindowWithoutLayingItOutAgain)
{
    const int window = SampleSetup();
    WinForm(window)->activate();
    // A font that no layout of this window would choose, so that a new layout shows.
    FontSpec& font = SuRecord(window).ViewFont;
    font.Size = 3;
    // A copy, while font refers to the record itself and would follow a new layout.
    const FontSpec kept = font;
    const Color text = WinTextColor(window);
    onNextDialog<ColorDialog>([&](ColorDialog& dialog) {
        pick(dialog, 1, Orange);
        dialog.BtCancel->click();
    });
    WinColorDialog();
    EXPECT_EQ(WinTextColor(window), text);
    EXPECT_EQ(SuRecord(window).ViewFont, kept);
}

TEST_F(WindowDialogs, APictureIsRecolouredFromItsOriginal)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A black mark from 10 to 29 across and 10 to 19 down, so pixel 15,15 lies in it and pixel 0,0
    // outside.
    QPainter(&picture).fillRect(10, 10, 20, 10, Qt::black);
    const int window = SamplePicture(picture, folder / "mark.bmp");
    // Held by reference, so each recolouring shows in it at once.
    const platform::DeviceContext& shown = WinForm(window)->fullSizePicture();

    onNextDialog<ColorDialog>([&](ColorDialog& dialog) {
        EXPECT_TRUE(dialog.BtColor[1]->isHidden());
        // White on white makes the mark vanish. That Teal then colours the mark and not the
        // background is possible only if each choice starts from the original picture.
        pick(dialog, 2, White);
        pick(dialog, 2, Teal);
        EXPECT_EQ(shown.pixel(15, 15), Teal);
        EXPECT_EQ(shown.pixel(0, 0), White);
        SampleScreen();
        dialog.BtCancel->click();
    });
    WinColorDialog();
    EXPECT_EQ(shown.image(), picture);

    WinForm(window)->activate();
    onNextDialog<ColorDialog>([&](ColorDialog& dialog) {
        pick(dialog, 0, Orange);
        // Unlike Cancel, this button keeps the colour.
        dialog.BtClose->click();
    });
    WinColorDialog();
    EXPECT_EQ(WinBackColor(window), Orange);
    EXPECT_EQ(WinForm(window)->PbGraph->dc().pixel(0, 0), Orange);
}

TEST_F(WindowDialogs, PaletteChoiceIsUndoneByCancelAndAFixedPaletteOffersNone)
{
    const int window = SampleScreen();
    onNextDialog<FmPalette>([&](FmPalette& dialog) {
        dialog.OpPalette[1]->click();
        // The choice takes effect at the click, before the dialog is closed.
        EXPECT_EQ(ScRecord(window).PalNr, 1);
        dialog.BtCancel->click();
    });
    WinPaletteDialog();
    EXPECT_EQ(ScRecord(window).PalNr, 0);

    ScRecord(window).PaletteCount = 2;
    onNextDialog<FmPalette>([](FmPalette& dialog) { EXPECT_FALSE(dialog.OpPalette[1]->isEnabled()); });
    WinPaletteDialog();
}

TEST_F(WindowDialogs, SelectionProposesTheActiveOrTheUnsavedWindows)
{
    const int first = SampleWaveform();
    // With a single window there is nothing to choose, so it is returned without a dialog, and no
    // handler is set up.
    EXPECT_THAT(WinSelectDialog(WindowKind::All, SelectOperation::Print, first), ElementsAre(first));
    const int second = SampleScreen();
    const int third = SampleSetup();
    WinSetModified(true, first);
    WinSetModified(true, second);

    acceptNextDialog();
    // Without a given window, saving proposes those that are modified. With one given, as in the
    // next call, the proposal is the active window, here the setup window made last, and not the
    // given one.
    EXPECT_THAT(WinSelectDialog(WindowKind::All, SelectOperation::Save, 0), UnorderedElementsAre(first, second));
    acceptNextDialog();
    EXPECT_THAT(WinSelectDialog(WindowKind::All, SelectOperation::Save, first), ElementsAre(third));

    onNextDialog<FmWinSel>([](FmWinSel& dialog) {
        dialog.BtClear->click();
        // An empty selection can't be confirmed, and the All button is of no use once all three
        // are chosen.
        EXPECT_FALSE(dialog.BtOk->isEnabled());
        dialog.BtAll->click();
        EXPECT_EQ(dialog.chosen().size(), 3U);
        EXPECT_FALSE(dialog.BtAll->isEnabled());
        dialog.close();
    });
    // Closing the dialog counts as cancelling, even with all windows chosen.
    EXPECT_THAT(WinSelectDialog(WindowKind::All, SelectOperation::Print, first), IsEmpty());
}

TEST_F(WindowDialogs, SelectionNamesItsOperationInTheButtonItsHintAndTheHelp)
{
    // Each operation has its texts at an offset from the dialog's own: its help topic at 15700 and its OK button at
    // 15701 plus the offset, with the button's hint at 15715 plus the offset.
    const std::pair<SelectOperation, int> offsets[] = {
        {SelectOperation::Print, 40},
        {SelectOperation::Save, 60},
        {SelectOperation::AddToPage, 20},
        {SelectOperation::TraceTarget, 80},
    };
    const int window = SampleWaveform();
    // A second window is needed, since with one the function returns before it opens the dialog.
    SampleWaveform();
    for (const auto& [operation, offset] : offsets) {
        SCOPED_TRACE(offset);
        onNextDialog<FmWinSel>([offset](FmWinSel& dialog) {
            // For printing, with offset 40, this gives topic 15740, button text 15741 and hint
            // 15755.
            EXPECT_EQ(dialog.property("helpContext").toInt(), 15700 + offset);
            EXPECT_EQ(dialog.BtOk->property("helpContext").toInt(), 15701 + offset);
            EXPECT_EQ(dialog.BtOk->text(), LangText(TextId{15701 + offset}));
            EXPECT_EQ(dialog.BtOk->property("statusHint").toString(), LangText(TextId{15715 + offset}));
            dialog.BtCancel->click();
        });
        EXPECT_THAT(WinSelectDialog(WindowKind::All, operation, window), IsEmpty());
    }
}

}  // namespace
