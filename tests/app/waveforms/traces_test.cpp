/*
 * Checks how traces are stepped, copied, deleted, chosen and coloured within waveform windows.
 * MakeWaves builds windows with a trace for each entry, and the tests then call the functions
 * directly or run the commands, with answers for questions and dialogs prepared beforehand. Traces
 * of a window share its position in the history and its X scale, so adding or removing one has to
 * bring the others and the cursors into line.
 */
#include "app/waveforms/traces.h"

#include "app/waveforms/forms/active_trace_dialog.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/trace_editing.h"
#include "app/waveforms/view_settings.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/dispatch.h"
#include "kw47/wav.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"
#include "texts/waveforms.h"

using testing::ElementsAre;

namespace {

using Traces = AppTest;

TEST_F(Traces, AShortHistoryWaitsOnItsOldestCurve)
{
    const int window = MakeWaves({{.History = 3}, {.History = 10}});
    const auto traces = WvTraces(window);
    // The window goes to -5, but the first trace has just positions 0 to -2 and stays on its
    // oldest curve. The longer history sets the limit for the window, which is -9.
    EXPECT_EQ(WvWinStepTo(-5, window), StepResult::Stepped);
    EXPECT_EQ(WvCurrentPos(traces[0]), -2);
    EXPECT_EQ(WvCurrentPos(traces[1]), -5);
    EXPECT_EQ(WvWinStepTo(-5, window), StepResult::Unchanged);
    EXPECT_EQ(WvWinStepTo(-10, window), StepResult::OutOfRange);
    EXPECT_EQ(WvWinStepTo(1, window), StepResult::OutOfRange);
}

TEST_F(Traces, ACopyJoinsThePositionAndTheXAxisOfItsWindow)
{
    const int source = MakeWaves({{.XPerDiv = 0.001, .History = 5}});
    WvWinStepTo(-2, source);
    // Seven traces leave room for one more, so the first copy fits and the second is refused.
    const int target = MakeWaves(std::vector<MadeCurve>(7));

    EXPECT_TRUE(WvCopyTrace(WavActiveTrace(source), target));
    const int copy = WvTraces(target).back();
    EXPECT_EQ(WvCurveCount(copy), 5);
    // The copy brings all five curves along but takes the target's position and its 0.005 s a
    // division, not the -2 and 0.001 of its source.
    EXPECT_EQ(WvCurrentPos(copy), 0);
    EXPECT_DOUBLE_EQ(TraceTable[copy].XPerDiv, 0.005);
    EXPECT_TRUE(WinIsModified(target));

    EXPECT_FALSE(WvCopyTrace(WavActiveTrace(source), target));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::WaveWindowFull));
}

TEST_F(Traces, CopyingToAnotherWindowAlwaysAsksWhichOne)
{
    const int target = MakeWaves({{}});
    MakeWaves({{}, {}});

    onNextDialog<FmWinSel>([&](FmWinSel& dialog) {
        // The active window is not offered. The question comes even though a single target is
        // left.
        ASSERT_EQ(dialog.LxWin->count(), 1);
        EXPECT_EQ(dialog.chosen(), WindowSelection{target});
        dialog.BtCancel->click();
    });
    WvCmdCopyTraceTo();
    EXPECT_EQ(WvTraceCount(target), 1);

    acceptNextDialog();
    WvCmdCopyTraceTo();
    EXPECT_EQ(WvTraceCount(target), 2);
}

TEST_F(Traces, ACopySurvivesWhenItOverwritesItsOwnWindow)
{
    const int oldest = MakeWaves({{}, {.Blocks = {FlatLevels(10, 77)}}});
    // Windows made in quick succession might share a creation time, so this one is made older by
    // hand.
    WindowTable[oldest].Created -= 1;
    for (int count = 1; count < MaxWaveWindows; ++count)
        MakeWaves();

    answerNext(Answer::Yes);
    // No window is free, so the copy goes into the oldest one, which is also its source. The curve
    // must therefore be secured before that window is cleared. Level 77 shows that it was.
    ASSERT_TRUE(WvCopyTrace(WvTraces(oldest)[1], NewWaveWindow));
    ASSERT_EQ(WvTraceCount(oldest), 1);
    EXPECT_EQ(WvXvalLvl(0, 0, *WvShownCurve(WavActiveTrace(oldest))), 77);
}

TEST_F(Traces, DeletingBringsScalesAndCursorsBackToWhatIsLeft)
{
    const int window = MakeWaves({{}, {.Interval = "1E-3", .XPerDiv = 0.05}, {}});
    const auto traces = WvTraces(window);
    WavSetActiveTrace(traces[1]);

    // With true the command asks first, and No keeps all three traces. With false it deletes
    // without asking.
    answerNext(Answer::No);
    WvCmdDeleteTrace(true);
    EXPECT_EQ(WvTraceCount(window), 3);

    WvCmdDeleteTrace(false);
    EXPECT_THAT(WvTraces(window), ElementsAre(traces[0], traces[2]));
    EXPECT_EQ(WavActiveTrace(window), traces[0]);
    // The deleted trace had forced 0.05 s a division on the window. What is left goes back to
    // 0.005, and cursor 2 to about three quarters of the 0.05 s now in view.
    EXPECT_DOUBLE_EQ(TraceTable[traces[2]].XPerDiv, 0.005);
    EXPECT_DOUBLE_EQ(WvRecord(window).Cursor[1].Position, 0.0374);
    EXPECT_TRUE(WinIsModified(window));
}

TEST_F(Traces, TheActiveTraceDialogActsAtOnceAndCancelGoesBack)
{
    const int window = MakeWaves({{}, {}, {}});
    const auto traces = WvTraces(window);
    onNextDialog<FmWvAct>([&](FmWvAct& dialog) {
        ASSERT_EQ(dialog.WvAct.size(), 3U);
        // The click takes effect while the dialog is still open, so Cancel has to restore the
        // first trace.
        dialog.WvAct[2]->click();
        EXPECT_EQ(WavActiveTrace(window), traces[2]);
        dialog.BtCancel->click();
    });
    WvActDialog();
    EXPECT_EQ(WavActiveTrace(window), traces[0]);
}

TEST_F(Traces, AChosenColorBecomesTheDefaultOfItsKindOfTrace)
{
    const int window = MakeWaves({{}, {.SourceClass = 8}, {}});
    WinColorSet(0x111111, window, 2, true);
    WinColorSet(0x222222, window, 3, true);
    WinColorSet(0x333333, window, 12, true);

    platform::IniFile file;
    WvIniWrite(file);
    EXPECT_EQ(file.value("Waveform", "ColWvP1"), std::to_string(0x111111));
    EXPECT_EQ(file.value("Waveform", "ColWv2"), std::to_string(0x222222));

    // Empty settings bring back the built-in colours, so the colours found further down can only
    // come from the file.
    WvIniRead({});
    EXPECT_EQ(WinColorGet(MakeWaves({{}, {}}), 2), RgbColor(0, 0, 255));
    WvIniRead(file);
    const int next = MakeWaves({{}, {}});
    EXPECT_EQ(WinColorGet(next, 2), 0x222222U);
    EXPECT_EQ(WinColorGet(next, 12), 0x333333U);
}

}  // namespace
