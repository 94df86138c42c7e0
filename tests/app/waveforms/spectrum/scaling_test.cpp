/*
 * Checks the axis ranges of a spectrum window, their texts, their storage in the settings and the
 * dialog that edits them. Zoom commands and setters change the window's view record, from which
 * shown derives the range of bars. The dialog works on the same record and applies entries at
 * once, so Cancel has to restore the view, the computed data and the defaults for new windows.
 * Dialog tests pass their steps to useDialog, which runs them while the dialog is open.
 */
#include "app/services/settings.h"
#include "app/waveforms/spectrum/scale_dialog.h"
#include "app/waveforms/spectrum/setters.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "app/windows/closing.h"
#include "app/windows/commands.h"
#include "app/windows/window_table.h"
#include "tests/app/waveforms/spectrum/spectrum_test.h"
#include "texts/spectrum.h"

#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class SpectrumScaling : public SpectrumTest {
protected:
    void useDialog(std::function<void(FmSpScale&)> use)
    {
        // The steps are registered first, because the command returns when the dialog has closed.
        onNextDialog(std::move(use));
        SpCmdScaleDialog(window);
    }

    /// Types over the text, and moves on to the next control.
    static void enter(QLineEdit* box, const QString& keys)
    {
        box->window()->activateWindow();
        // Keys reach the box only in an active window. A failure here ends enter but not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        box->setFocus();
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, keys);
        // Leaving the box is what makes the dialog take over the text, which setText alone does
        // not do.
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

TEST_F(SpectrumScaling, ZoomsInAndBackToTheAutomaticRange)
{
    const Spectrum& spectrum = analyse();
    WinCmdZoomIn();
    // Each zoom halves the number of bars, from 25 to 12 to 6, and zooming out returns to the view
    // before.
    EXPECT_EQ(shown(), std::pair(1, 12));
    WinCmdZoomIn();
    EXPECT_EQ(shown(), std::pair(1, 6));
    WinCmdZoomOut();
    EXPECT_EQ(shown(), std::pair(1, 12));
    WinCmdZoomIn();
    WinCmdZoomReset();
    EXPECT_EQ(shown(), std::pair(1, 25));
    // A last bar of 0 stands for the automatic range.
    EXPECT_EQ(spectrum.View.LastBar, 0);
    EXPECT_FALSE(SpScaleHasZoomHistory(window));
}

TEST_F(SpectrumScaling, ZoomingOutStaysWithinTheBarsAndNewWindowsInheritTheRange)
{
    Spectrum& spectrum = analyse();
    // The last bar goes first, because 31 lies above the automatic last bar of 25, which limits
    // the first one.
    SpScaleSetLastBar(spectrum, 40);
    SpScaleSetFirstBar(spectrum, 31);
    WinCmdZoomOut();
    // Ten bars become twenty, and then forty. There are 50 bars, so the second range is moved down
    // to 11 to 50.
    EXPECT_EQ(shown(), std::pair(31, 50));
    WinCmdZoomOut();
    SpScaleSetLastFreq(spectrum, 1000);
    // 1000 Hz is bar 20 at 50 Hz a bar.
    EXPECT_EQ(shown(), std::pair(11, 20));
    analyse();
    // The new window takes the range that the zoom command left, not the last frequency set
    // directly after it.
    EXPECT_EQ(shown(), std::pair(11, 50));
}

TEST_F(SpectrumScaling, TheAxisTopIsRoundedUpUnderAnyRegionAndUnit)
{
    const std::tuple<SpYMode, double, double, const char*> modes[] = {{SpYMode::Percent, 0, 100, "%"},
                                                                      {SpYMode::Decibel, -50, 0, "dB"},
                                                                      {SpYMode::Rms, 0, 0.707, "mVrms"},
                                                                      {SpYMode::Peak, 0, 1, "mVpk"}};
    Spectrum& spectrum = analyse();
    // German writes a decimal comma, which must not affect the rounding of the axis top.
    for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
        QLocale::setDefault(QLocale(language));
        for (const auto& [mode, bottom, top, unit] : modes) {
            SpScaleSetYMode(spectrum, mode);
            EXPECT_EQ(SpScaleYLower(spectrum), bottom);
            EXPECT_NEAR(SpScaleYMax(spectrum), top, 1e-12);
            EXPECT_EQ(SpScaleYTitle(spectrum), unit);
        }
    }
    spectrum.View.YUnitText = "K";
    // The mode is still Peak from the end of the loop. The top goes up to the next thousandth.
    EXPECT_EQ(SpScaleSetYMax(spectrum, 0.2001), ScaleResult::Changed);
    EXPECT_NEAR(SpScaleYMax(spectrum), 0.201, 1e-12);

    // That is 20.01 percent of the largest bar.
    SpScaleSetYMode(spectrum, SpYMode::Percent);
    // Percentages are rounded up to tens, which turns 20.01 into 30.
    EXPECT_EQ(SpScaleYMax(spectrum), 30);
    EXPECT_EQ(SpScaleSetYMax(spectrum, 30), ScaleResult::Unchanged);
    EXPECT_EQ(SpScaleSetYMax(spectrum, 101), ScaleResult::OutOfRange);
}

TEST_F(SpectrumScaling, FrequenciesShowTheLineSpacing)
{
    // The digits follow the spacing, the fundamental divided by the periods: 400 Hz has no
    // decimals at a spacing of 200 Hz, but one at 20 Hz.
    const std::tuple<double, int, const char*> cases[] = {{50, 10, "50.00Hz"},  {400, 2, "400Hz"},
                                                          {400, 20, "400.0Hz"}, {1000, 4, "1.000kHz"},
                                                          {25e6, 1, "25.0MHz"}, {0.5, 2, "500mHz"}};
    for (const auto& [fundamental, periods, expected] : cases) {
        const Spectrum spectrum{.Data = {.Fundamental = fundamental, .LineSpacing = fundamental / periods}};
        const ValueText text = SpScaleFreqText(spectrum, fundamental);
        EXPECT_EQ(text.Number + text.Unit, expected);
    }
}

TEST_F(SpectrumScaling, SettingsComeBackAndNonsenseGivesDefaults)
{
    SpIniRead(IniFile::parse("[Spectrum]\nYscale=7\nXscale=-1\nType=5\nLastBar=9\nColC2=65280\nViewCursors=0\n"));
    // The modes and the type are out of range and fall back to their defaults, while the valid
    // last bar is kept.
    EXPECT_EQ(SpViewDefaults, SpViewRecord{.LastBar = 9});

    SpViewDefaults.YMode = SpYMode::Peak;
    SpViewDefaults.SpectrumType = false;
    SpViewDefaults.FirstFreq = 12.5;
    const SpViewRecord written = SpViewDefaults;
    IniFile file;
    SpIniWrite(file);
    SpIniRead(file);
    EXPECT_EQ(SpViewDefaults, written);

    // Zooming writes a history into the window's own records, which a window made after it closes takes over.
    analyse();
    WinCmdZoomIn();
    WinCmdZoomIn();
    ASSERT_EQ(SpRecords(window).View.ZoomDepth, 2);
    const int zoomed = WinKindIndex(window);
    WinClose(window);
    const Spectrum& spectrum = analyse();
    // The new window must get the records of the closed one, or the check for a leftover history
    // would prove nothing.
    ASSERT_EQ(WinKindIndex(window), zoomed);
    // This is ColC2 from the first settings, as 65280 is 0x00FF00.
    EXPECT_EQ(spectrum.Layout.Cursors[1].Colour, RgbColor(0, 255, 0));
    EXPECT_EQ(std::pair(spectrum.View.FirstFreq, spectrum.View.ZoomDepth), std::pair(0.0, 0));
    EXPECT_EQ(WindowTable[window].Cursors, CursorState::Hidden);
}

TEST_F(SpectrumScaling, TheDialogAppliesEachChangeAtOnce)
{
    const Spectrum& spectrum = analyse();
    useDialog([&](FmSpScale& dialog) {
        // The box takes no letters, so 510 Hz remains, which is bar 10 at 50 Hz a bar. Likewise,
        // -3 below becomes 3.
        enter(dialog.TbLastComp, "5x10");
        EXPECT_EQ(shown(), std::pair(1, 10));
        // Switching the axis to bar numbers converts the text in the box.
        dialog.OpXScale[0]->click();
        EXPECT_EQ(dialog.TbLastComp->text(), "10");
        enter(dialog.TbFirstComp, "-3");
        EXPECT_EQ(shown(), std::pair(3, 10));
        enter(dialog.TbFirstComp, "0");
        EXPECT_EQ(dialog.TbFirstComp->text(), "1");

        dialog.OpYMax[2]->click();
        // The text is 250 mV and the box is never left, so the OK button has to take it over.
        dialog.TbYMax->setText("250");
        dialog.BtOk->click();
    });
    EXPECT_DOUBLE_EQ(spectrum.View.YMaxVrms, 0.25);
}

TEST_F(SpectrumScaling, TheDialogRefusesValuesOutOfRange)
{
    const Spectrum& spectrum = analyse();
    const SpViewRecord before = spectrum.View;
    useDialog([&](FmSpScale& dialog) {
        // The first frequency ends at the last bar in view, 25 times 50 Hz, and the fundamental at
        // half of the 5000 samples a second.
        const std::tuple<QLineEdit*, const char*, const char*> cases[] = {
            {dialog.TbYMax, "101", "0 to 100 %"},
            {dialog.TbFirstComp, "1300", "0.00 to 1250.00 Hz"},
            {dialog.TbLastComp, "-", "50.00 to 50000000.00 Hz"},
            {dialog.TbFundFreq, "2501", "0.00 to 2500.00 Hz"}};
        for (const auto& [box, typed, range] : cases) {
            const QString valid = box->text();
            box->setText(typed);
            // Both clicks are refused with a message each: the axis option goes back to
            // frequencies, and OK leaves the dialog open.
            dialog.OpXScale[0]->click();
            dialog.BtOk->click();
            EXPECT_EQ(takeMessages().size(), 2U);
            EXPECT_THAT(lastMessageText().toStdString(), testing::HasSubstr(range));
            EXPECT_TRUE(dialog.isVisible() && dialog.OpXScale[1]->isChecked());
            // A wrong text left in its box would be refused again in the next round.
            box->setText(valid);
        }
        dialog.BtOk->click();
    });
    EXPECT_EQ(spectrum.View, before);
}

TEST_F(SpectrumScaling, CancelTakesEverythingBack)
{
    Spectrum& spectrum = analyse();
    SpScaleSetXMode(spectrum, SpXMode::BarNumber);
    SpScaleSetLastBar(spectrum, 20);
    SpScaleSetFirstBar(spectrum, 10);
    const SpViewRecord defaults = SpViewDefaults;
    useDialog([&](FmSpScale& dialog) {
        enter(dialog.TbFirstComp, "1");
        enter(dialog.TbLastComp, "5");
        dialog.OpYMax[1]->click();
        dialog.OpSpecType[0]->click();
        // A period of 1 Hz lasts 1 s, but the record is just 0.2 s long. The failure is reported
        // at once, and Cancel must then compute the spectrum again to get its ten periods back.
        enter(dialog.TbFundFreq, "1");
        EXPECT_THAT(takeMessages(), ElementsAre(Text::SpNoFundamental));
        dialog.BtCancel->click();
    });
    EXPECT_EQ(shown(), std::pair(10, 20));
    EXPECT_EQ(std::pair(spectrum.Data.Periods, spectrum.View.YMode), std::pair(10, SpYMode::Percent));
    EXPECT_EQ(SpViewDefaults, defaults);
}

TEST_F(SpectrumScaling, TheDialogOpensOnlyWhereAFundamentalCanHelp)
{
    analyse({}, 0);
    // Without samples no fundamental can help, so the command repeats the message instead of
    // opening the dialog.
    SpCmdScaleDialog(window);
    const Spectrum& constant = analyse({[](double) { return 1; }});
    EXPECT_THAT(takeMessages(), ElementsAre(Text::SpNoSamples, Text::SpNoSamples, Text::SpNoFundamental));
    useDialog([](FmSpScale& dialog) {
        EXPECT_FALSE(dialog.TbYMax->isEnabled());
        EXPECT_EQ(dialog.TbFundFreq->text() + dialog.LbFundFreqUnit->text(), "kHz");
        // The unit is still kHz because there is no fundamental yet, so 0.05 means 50 Hz. Once it
        // is accepted the spectrum exists, and the other boxes can be used.
        enter(dialog.TbFundFreq, "0.05");
        EXPECT_TRUE(dialog.TbYMax->isEnabled());
        EXPECT_EQ(dialog.TbFundFreq->text() + dialog.LbFundFreqUnit->text(), "50.00Hz");
        dialog.BtOk->click();
    });
    EXPECT_NEAR(constant.Data.Rms, 1, 1e-9);
}

}  // namespace
