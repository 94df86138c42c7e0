/*
 * Drives the status line, the hourglass cursor and the progress bar through their global functions
 * and reads the result from the main window. Commands and busy texts form one shared state, which
 * the tests enter through a scope object or a begin and end pair. Progress is counted in units
 * against an estimate and read back in percent, or from the pixels of the bar.
 */
#include "app/services/status.h"

#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status_bar.h"
#include "app/shell/about.h"
#include "app/shell/main_frame.h"
#include "tests/support/app_test.h"
#include "texts/frame.h"

#include <QTest>

#include <climits>

namespace {

using Status = AppTest;
using Progress = AppTest;

TEST_F(Status, ABusyTextKeepsHintsOutUntilTheCommandEnds)
{
    {
        // The end of this block ends the command, which clears the text and gives the arrow back.
        const CommandScope command;
        StatBusyText("Working");
        StatShowText("Hint");
        StatClear();
        // Texts are shown with one leading blank. It is added only where missing, as " Hint"
        // further down is not given a second one.
        EXPECT_EQ(StatText(), " Working");
        EXPECT_EQ(MfMain->cursor().shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(StatText(), " ");
    EXPECT_EQ(MfMain->cursor().shape(), Qt::ArrowCursor);
    StatShowText(" Hint");
    EXPECT_EQ(StatText(), " Hint");
}

TEST_F(Status, CommandsDoNotNest)
{
    StatBeginCommand();
    StatSetCount("3");
    // A second begin changes nothing: the count is kept, and a single end makes the program idle,
    // so calls are not counted.
    StatBeginCommand();
    EXPECT_EQ(MfMain->PbStatusBar->CountPanel->text(), "3");
    StatEndCommand();
    EXPECT_TRUE(PrjIsIdle());

    StatBusyText("Working");
    // No command is running here, so this end must leave the busy state alone.
    StatEndCommand();
    EXPECT_TRUE(StatIsBusy());
    StatBeginCommand();
    EXPECT_EQ(MfMain->PbStatusBar->CountPanel->text(), "");
}

TEST_F(Status, BehindAnotherProgramHintsAreOnlyCleared)
{
    StatShowText("Old");
    QWidget other;
    other.show();
    // The test makes no sense unless the other window really has the focus, hence ASSERT.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    StatShowText("New");
    EXPECT_NE(StatText(), " New");
    StatClear();
    EXPECT_EQ(StatText(), " ");
}

TEST_F(Status, OnlyANewCountdownEntersTheBusyState)
{
    StatSetCountdown("5");
    EXPECT_EQ(StatText(), " Waiting for interval timer.");
    StatEndBusy();
    // The same "5" is already on the panel, so this is no new countdown and does not bring the
    // busy state back.
    StatSetCountdown("5");
    EXPECT_FALSE(StatIsBusy());
    StatClearCountdown();
    EXPECT_EQ(MfMain->PbStatusBar->CountdownPanel->text(), "");
}

TEST_F(Status, TheHourglassGoesToTheOpenDialog)
{
    onNextDialog<FmAbout>([](FmAbout& dialog) {
        const BusyStatus busy(Text::BusyWaitingForInterval);
        EXPECT_EQ(dialog.cursor().shape(), Qt::WaitCursor);
        EXPECT_EQ(MfMain->cursor().shape(), Qt::ArrowCursor);
    });
    AboutShow();
}

TEST_F(Progress, ANewEstimateSpreadsTheRestOfTheBar)
{
    const ProgressScope progress(1000);
    ProgrAdd(500);
    EXPECT_EQ(ProgrPercent(), 50);
    // 500 of 1000 are done. The estimate grows by 500, so 1000 units now share the remaining 50
    // percent: the bar stays at 50, and the next 500 add 25, not 50.
    ProgrAdjEstim(500);
    EXPECT_EQ(ProgrPercent(), 50);
    ProgrAdd(500);
    EXPECT_EQ(ProgrPercent(), 75);

    const ProgressMode before = ProgrSetActive(ProgressMode::Suspended);
    // Amounts added while suspended are dropped, not saved up for later.
    ProgrAdd(500);
    EXPECT_EQ(ProgrPercent(), 75);
    ProgrSetActive(before);
    ProgrAdd(500);
    EXPECT_EQ(ProgrPercent(), 100);
}

TEST_F(Progress, OddAmountsStayWithinTheBar)
{
    // An estimate of 0 must not lead to a division by zero; the bar just stays empty.
    ProgrStart(0);
    ProgrAdd(10);
    EXPECT_EQ(ProgrPercent(), 0);
    ProgrStart(3);
    ProgrAdd(INT_MAX);
    // The sum would overflow 64 bits, so the count has to be limited before or while adding.
    ProgrAdd(LLONG_MAX);
    EXPECT_EQ(ProgrPercent(), 100);
    ProgrStart(10);
    ProgrAdd(4);
    // The estimate drops from 10 to the 4 units already done. Nothing is left to spread, and the
    // bar stays at 40.
    ProgrAdjEstim(-6);
    EXPECT_EQ(ProgrPercent(), 40);
}

TEST_F(Progress, TheBarFollowsACounterThatALibraryAdvances)
{
    const platform::DeviceContext& bar = MfMain->PbStatusBar->ProgressBar->dc();
    const QImage empty = bar.image();
    const Color background = bar.pixel(0, 0);
    const int quarter = bar.width() / 4;

    ProgrStart(100);
    EXPECT_EQ(bar.pixel(0, 0), background);
    // The counter is changed through a reference, without a call that could repaint. The bar is
    // redrawn by a timer, so the test has to wait for it.
    ProgrDoneCounter() += 25;
    ASSERT_TRUE(waitUntil([&] { return bar.pixel(quarter, 0) != background; }));
    EXPECT_EQ(bar.pixel(quarter + 1, 0), background);
    ProgrStop();
    EXPECT_EQ(bar.image(), empty);
    EXPECT_FALSE(MfMain->TmProgress.running());
}

}  // namespace
