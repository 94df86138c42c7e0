/*
 * Works the scale dialog as a user would, with typed text, clicks and keys, and compares the
 * traces with what was entered. Each test hands its steps to use, which registers them for the
 * next dialog and then opens it; checks after that call see what accepting or cancelling left
 * behind. The last two tests skip the dialog and examine the lists of choices directly.
 */
#include "app/waveforms/forms/scale_dialog.h"

#include "app/waveforms/tables.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"
#include "texts/waveforms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using testing::ElementsAre;

namespace {

class WaveScaleDialog : public AppTest {
protected:
    void SetUp() override
    {
        // The base must be set up before any wave is made. The second wave is there to show
        // whether a change reaches all traces.
        AppTest::SetUp();
        window = MakeWaves({{.Blocks = {SquareLevels(2000, 200)}}, {}});
    }

    void use(std::function<void(FmWvScale&)> steps)
    {
        // Registered before the dialog is opened, since the steps run while it is on screen.
        onNextDialog<FmWvScale>([steps = std::move(steps)](FmWvScale& dialog) {
            dialog.activateWindow();
            // Focus changes and typed keys reach the fields reliably only once the dialog is the
            // active window.
            ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &dialog; }));
            steps(dialog);
        });
        WavScaleDialog(window);
    }

    static void type(ScaleField* field, const char* text)
    {
        // Taking the focus makes the field used before it apply its text, while the text typed
        // here stays pending until the focus moves on or Enter is pressed.
        field->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field, text);
    }

    TraceRecord& trace(int place = 0) const { return TraceTable[WvTraces(window).at(place)]; }

    int window = 0;
};

TEST_F(WaveScaleDialog, TypedValuesApplyWhenTheFieldIsLeftOrOnEnter)
{
    use([&](FmWvScale& dialog) {
        // The x is refused while typing, which leaves "3 ms".
        type(dialog.CbXScale, "3 xms");
        EXPECT_EQ(dialog.CbXScale->text(), "3 ms");
        type(dialog.CbYat50, "-500m");
        EXPECT_DOUBLE_EQ(trace(1).XPerDiv, 0.003);
        // The starts on offer lie one division apart, so the new scale has already changed this
        // list.
        EXPECT_EQ(dialog.CbXat0->itemText(1), "3.0 ms");
        QTest::keyClick(dialog.CbYat50, Qt::Key_Return);
    });
    EXPECT_DOUBLE_EQ(trace().XPerDiv, 0.003);
    EXPECT_DOUBLE_EQ(trace().YCentre, -0.5);
}

TEST_F(WaveScaleDialog, CancelRestoresFitModeOnAllTracesAndIgnoresATypedText)
{
    // Fitting 2000 samples of 0.1 ms into ten divisions gives 0.02 per division, the value Cancel
    // has to bring back.
    WavScaleFit(window, true);
    use([&](FmWvScale& dialog) {
        EXPECT_FALSE(dialog.BtAllPoints->isEnabled());
        dialog.BtXDefault->click();
        type(dialog.CbXat0, "50 ms");
        type(dialog.CbYScale, "200 mV");
        EXPECT_DOUBLE_EQ(trace(1).XStart, 0.05);
        // Moving to Cancel is the exception to applying on leaving a field: the 200 mV must not
        // reach the trace, so its scale is still 1.
        dialog.BtCancel->setFocus();
        EXPECT_DOUBLE_EQ(trace().YPerDiv, 1);
        dialog.BtCancel->click();
    });
    EXPECT_DOUBLE_EQ(trace(1).XPerDiv, 0.02);
    EXPECT_DOUBLE_EQ(trace(1).XStart, 0);
    EXPECT_TRUE(trace(0).FitPending && trace(1).FitPending);
}

// At 20 ms per division all 200 ms of the curve are on show, which is the upper limit named in the
// message, so 1 s is refused.
TEST_F(WaveScaleDialog, ARefusedValueNamesTheRangeAndKeepsTheDialogOpen)
{
    use([&](FmWvScale& dialog) {
        type(dialog.CbXScale, "1 s");
        QTest::keyClick(dialog.CbXScale, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !lastMessageText().isEmpty(); }));
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_THAT(takeMessages(), ElementsAre(Text::WaveXScaleRange));
    EXPECT_EQ(lastMessageText(), QString::fromUtf8("Enter an X scale from 100 µs to 20 ms per division."));
    EXPECT_DOUBLE_EQ(trace().XPerDiv, 0.005);
}

TEST_F(WaveScaleDialog, AnOpenListTakesEnterAndEscapeForItself)
{
    use([&](FmWvScale& dialog) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            // On the second round this proves that Escape dropped the choice made in the list.
            // Return then takes it: one entry up from 5 ms is 2 ms.
            EXPECT_DOUBLE_EQ(trace().XPerDiv, 0.005);
            dialog.CbXScale->showPopup();
            QTest::keyClick(dialog.CbXScale->view(), Qt::Key_Up);
            QTest::keyClick(dialog.CbXScale->view(), key);
            EXPECT_TRUE(dialog.isVisible());
        }
        EXPECT_DOUBLE_EQ(trace().XPerDiv, 0.002);
    });
}

// Starts 100 µs apart over a 200 ms curve would make nearly 2000 entries. The list keeps 64 on
// either side of the present start, 64 + 1 + 64 = 129, which puts that start at index 64.
TEST_F(WaveScaleDialog, ALongListOfStartsIsCutAroundThePresentOne)
{
    WavScaleSetXDiv(0.0001, trace().Index, false);
    WavScaleSetXStart(0.1, trace().Index, false);
    const ScaleChoices starts = ScaleValueChoices(ScaleValue::XStart, trace().Index);
    EXPECT_FALSE(starts.Complete);
    ASSERT_EQ(starts.Entries.size(), 129U);
    EXPECT_EQ(starts.Entries[64], "100.0 ms");
}

TEST_F(WaveScaleDialog, EveryEntryOfATimeAxisReadsBackAsItself)
{
    const int slow =
        WavActiveTrace(MakeWaves({{.Blocks = {SquareLevels(99'000, 9)}, .Interval = "1E2", .XPerDiv = 600}}));
    CurveTable[WvCurrentCurve(slow)].XLadder = LadderKind::Time;
    for (const ScaleValue value : {ScaleValue::XStart, ScaleValue::XPerDiv}) {
        // The list is built once, before the first round, so setting a value inside the loop does
        // not alter the entries still to come.
        for (const std::string& entry : ScaleValueChoices(value, slow).Entries) {
            EXPECT_EQ(entry.find_first_not_of(ScaleValueAllowed(value, slow)), std::string::npos) << entry;
            EXPECT_NE(ScaleValueSet(value, slow, entry), ScaleResult::OutOfRange) << entry;
            EXPECT_EQ(ScaleValueText(value, slow), entry);
        }
    }
}

}  // namespace
