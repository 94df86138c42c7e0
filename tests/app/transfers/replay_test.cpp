/*
 * Reads replay frames from the simulated instrument and checks the commands sent, the windows made
 * and the messages shown. Frame 0 is the newest and older frames have negative numbers, so ten
 * frames run from 0 to -9. Requests go in through RpDispRps or the menu command, faults are
 * injected before the request they should hit, and the command log is emptied by reading it. The
 * last test steps through a sample window in the viewer and needs no connection.
 */
#include "app/transfers/replay.h"

#include "app/screens/screen_window.h"
#include "app/services/status.h"
#include "app/transfers/dialogs/replay_viewer.h"
#include "app/waveforms/tables.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"
#include "tests/support/sample_windows.h"
#include "texts/link.h"
#include "texts/link_dialogs.h"
#include "texts/waveforms.h"

#include <QTest>

#include <tuple>

namespace {

using simulator::State;
using testing::ElementsAre;
using testing::IsEmpty;

class Replay : public LinkTest {
protected:
    // Empties the whole log and drops what does not match, so a second call cannot find the other
    // commands. The prefix "RP " with its blank leaves out the bare "RP" that asks for the
    // position, while "RP" takes in both.
    std::vector<std::string> takeCommandsStarting(std::string_view start)
    {
        std::vector<std::string> commands = takeCommands();
        std::erase_if(commands, [&](const std::string& command) { return !command.starts_with(start); });
        return commands;
    }

    // Gives 0 both when there is no such window and when there are several, so a test that expects
    // one window fails in either case.
    static int onlyWindow(WindowKind kind) { return WinCount(kind) == 1 ? WinAll(kind).front() : 0; }
};

TEST_F(Replay, ReadsAllFramesNewestFirstIntoAPairOfWindows)
{
    connectTo();
    // Has to be queued first, because the menu command opens its dialog and returns when the
    // transfer is done.
    acceptNextDialog();
    SeqMenuRead();

    EXPECT_THAT(takeCommandsStarting("RP "),
                ElementsAre("RP  0", "RP -1", "RP -2", "RP -3", "RP -4", "RP -5", "RP -6", "RP -7", "RP -8", "RP -9"));
    EXPECT_FALSE(instrument().state().hold);
    const int screens = onlyWindow(WindowKind::Screen);
    const int waves = onlyWindow(WindowKind::Waveform);
    EXPECT_EQ(ScRecord(screens).FirstFrame, 90);
    EXPECT_EQ(ScRecord(screens).FrameCount, 10);
    EXPECT_EQ(WvTraceCount(waves), 2);
    // The count is in frames, not in traces times frames: two traces of ten frames give 10, not
    // 20.
    EXPECT_EQ(WinCurveCount(waves), 10);

    WinStepTo(screens, -4);
    // The two windows are linked, so stepping the screens to frame -4 moves the waveforms along.
    EXPECT_EQ(WinCurrentPos(waves), -4);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Replay, ReadsASecondTraceOnceAndMathInEveryFrame)
{
    connectTo();
    instrument().change([](State& state) { state.activeTraces = {10, 30, 20, 22}; });
    RpDispRps({.Wave = {true, true}, .From = -1, .To = 0, .Mode = RangeMode::FromTo});

    // In the second frame 22 is left out while math trace 30 is read again, which makes 4 + 3 = 7
    // queries. Trace 22 still has two curves below, like the others.
    EXPECT_THAT(takeCommandsStarting("QW"), ElementsAre("QW 10", "QW 30", "QW 20", "QW 22", "QW 10", "QW 30", "QW 20"));
    const std::vector<int> traces = WvTraces(onlyWindow(WindowKind::Waveform));
    EXPECT_EQ(traces.size(), 4U);
    for (const int trace : traces)
        EXPECT_EQ(WvCurveCount(trace), 2);
}

TEST_F(Replay, GoesOnWithoutAnInputThatIsOff)
{
    connectTo("554");
    instrument().change([](State& state) { state.activeTraces = {20}; });
    RpDispRps({.Wave = {true, true}, .From = 0, .To = -2, .Mode = RangeMode::FromTo});

    // Input A is off in all three frames but is reported once, and input B still gets its three
    // curves. The range runs from 0 down to -2, so From may be the newer end.
    EXPECT_THAT(takeMessages(), ElementsAre(Text::WaveSourceInactive));
    EXPECT_EQ(WvTraceCount(onlyWindow(WindowKind::Waveform)), 1);
    EXPECT_EQ(WinCurveCount(onlyWindow(WindowKind::Waveform)), 3);
}

TEST_F(Replay, StopKeepsTheFramesRead)
{
    connectTo();
    // The timer fires while RpDispRps is still working, which is the one chance to stop it from
    // the same thread. It repeats because the second frame arrives at an unknown moment.
    platform::Timer user([] {
        if (WinCurveCount(onlyWindow(WindowKind::Screen)) >= 2)
            MnRequestStop();
    });
    user.startRepeating(std::chrono::milliseconds(50));
    RpDispRps({.Screen = true, .Mode = RangeMode::AllFrames});
    // A third frame may already be on its way when the stop is requested, so either count is
    // right.
    EXPECT_THAT(ScFrameCount(onlyWindow(WindowKind::Screen)), testing::AnyOf(2, 3));
}

TEST_F(Replay, EachFailureIsReportedOnce)
{
    // A fault in the second frame leaves the window with the first one, hence 1; a fault before
    // any frame is complete leaves none. The last reply contains a null byte, so its length of 10
    // is given explicitly, or the string would end there.
    const struct {
        Fault fault;
        TextId message;
        int newWindows;
    } cases[] = {
        {Fault::answer("0\r2\r").on("QI"), Text::ReplayNotPossible, 0},
        {Fault::refuse(2).on("RP -1"), Text::ReplayFrameMissing, 1},
        {Fault::refuse(5).on("QP").skip(1), Text::LinkInstrumentFault, 1},
        {Fault::answer(std::string("0\r#0\x80\0\1xx\r", 10)).on("0"), Text::LinkBadReply, 0},
    };
    connectTo();
    for (const auto& [fault, message, newWindows] : cases) {
        // Windows of earlier cases stay open, so the difference is compared and not the total.
        const int before = WinCount();
        instrument().inject(fault);
        RpDispRps({.Screen = true, .Mode = RangeMode::AllFrames});
        EXPECT_THAT(takeMessages(), ElementsAre(message));
        EXPECT_EQ(WinCount() - before, newWindows);
        EXPECT_FALSE(instrument().state().hold);
    }
}

TEST_F(Replay, EachCountAndTheLoopAskForThePositionOfTheirOwn)
{
    // With three frames stored the oldest is -2. Codes for the first, previous and next frame need
    // the position, so they cost a bare "RP" each in three places; plain numbers, LastFrameCode
    // and current to current cost none.
    const struct {
        ReplayRequest request;
        std::vector<std::string> commands;
    } cases[] = {
        // The count of the series, the progress total and the loop each ask once for the oldest frame.
        {{.Screen = true, .Mode = RangeMode::AllFrames}, {"RP", "RP", "RP", "RP  0", "RP -1", "RP -2"}},
        // Twice each, for the previous frame and for the next.
        {{.Screen = true, .From = PreviousFrameCode, .To = NextFrameCode, .Mode = RangeMode::FromTo},
         {"RP", "RP", "RP", "RP", "RP", "RP", "RP -1", "RP  0"}},
        {{.Screen = true, .From = CurrentFrameCode, .To = CurrentFrameCode, .Mode = RangeMode::FromTo}, {"RP  0"}},
        {{.Screen = true, .From = -2, .To = LastFrameCode, .Mode = RangeMode::FromTo}, {"RP -2", "RP -1", "RP  0"}},
    };
    connectTo();
    instrument().change([](State& state) { state.replayCount = 3; });
    for (const auto& [request, commands] : cases) {
        RpDispRps(request);
        EXPECT_EQ(takeCommandsStarting("RP"), commands);
    }

    // A position that cannot be read stands for the newest frame.
    instrument().inject(Fault::answer("0\r10\r").on("RP").times(3));
    RpDispRps({.Screen = true, .Mode = RangeMode::AllFrames});
    // The injected reply has one number where two are expected. It is given three times, once for
    // each query, and the read falls back to frame 0 without a message.
    EXPECT_EQ(takeCommandsStarting("RP"), (std::vector<std::string>{"RP", "RP", "RP", "RP  0"}));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Replay, FrameCodesFollowThePositionAndStayInRange)
{
    // At position -4 the previous frame is -5 and the next is -3. Results are held between -99 and
    // 0: before -99 comes -99 again, and after 0 comes 0. Current to current gives 0 to 0 even at
    // position -4, although current to -7 starts at -4.
    const struct {
        const char* reply;
        int from;
        int to;
        FrameRange frames;
    } cases[] = {
        {"10, -4", PreviousFrameCode, NextFrameCode, {-5, -3}},
        {"150,-99", FirstFrameCode, PreviousFrameCode, {-99, -99}},
        {"0,0", FirstFrameCode, NextFrameCode, {0, 0}},
        {"10,-4", CurrentFrameCode, -7, {-4, -7}},
        {"10,-4", CurrentFrameCode, CurrentFrameCode, {0, 0}},
    };
    connectTo();
    for (const auto& [reply, from, to, frames] : cases) {
        // Each of the two codes may ask for the position, so the reply is given twice.
        instrument().inject(Fault::answer("0\r" + std::string(reply) + '\r').on("RP").times(2));
        EXPECT_EQ(SeqFrameRange(RangeMode::FromTo, from, to), frames) << reply;
    }
}

TEST_F(Replay, TheViewerStepsChecksItsNumberAndCancelGoesBack)
{
    const int window = SampleWaveform(25);
    onNextDialog<FmRpView>([&](FmRpView& viewer) {
        // Twenty-five curves are numbered from -24 to 0. The window stands at the newest, so there
        // is no next one to go to.
        EXPECT_EQ(viewer.LbMin->text(), "-24");
        EXPECT_EQ(viewer.SlShot->tickInterval(), 3);
        EXPECT_FALSE(viewer.BtNext->isEnabled());
        // The viewer's own buttons: what's-this shows their own context, and the hints say where each one leaves.
        for (const auto& [button, text, context, hint] :
             {std::tuple{viewer.BtClose, "C&lose", 18003, "Close dialog box and stay at this screen."},
              {viewer.BtCancel, "Cancel", 18002, "Close dialog box and go back to the screen shown before."},
              {viewer.BtHelp, "&Help", 18005, "Show help information about viewing replay screens."}}) {
            EXPECT_EQ(button->text(), text);
            EXPECT_EQ(button->property("helpContext").toInt(), context) << text;
            EXPECT_EQ(button->property("statusHint").toString(), hint) << text;
        }
        // Above the newest frame, not a whole number, and far out of range. Close refuses each and
        // leaves the viewer open, which is why the loop can go on in the same dialog.
        for (const char* wrong : {"2", "-2.5", "9e99"}) {
            viewer.TbShot->setText(wrong);
            viewer.BtClose->click();
            EXPECT_THAT(takeMessages(), ElementsAre(Text::ViewerBadNumber)) << wrong;
        }
        viewer.TbShot->setText("-3");
        QApplication::setActiveWindow(&viewer);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), viewer.BtHelp->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so the status text can be read on the next line
        // without running the event loop.
        QApplication::sendEvent(viewer.BtHelp, &move);
        EXPECT_EQ(StatText().trimmed(), "Show help information about viewing replay screens.");
        viewer.BtClose->click();
    });
    SeqOpenViewer();
    EXPECT_EQ(WinCurrentPos(window), -3);

    onNextDialog<FmRpView>([&](FmRpView& viewer) {
        // Selecting the old number first makes the typed text replace it instead of being added to
        // it.
        viewer.TbShot->selectAll();
        QTest::keyClicks(viewer.TbShot, "-7");
        QTest::mouseClick(viewer.TbShot, Qt::LeftButton);
        EXPECT_EQ(WinCurrentPos(window), -7);
        viewer.SlShot->setValue(-10);
        // From the slider's -10, one step back is the older frame -11; the window follows while
        // the viewer is still open.
        viewer.BtPrev->click();
        EXPECT_EQ(WinCurrentPos(window), -11);
        viewer.BtCancel->click();
    });
    SeqOpenViewer();
    // Cancel returns to the position at which this viewer was opened, not to the -7 typed in
    // between.
    EXPECT_EQ(WinCurrentPos(window), -3);
}

}  // namespace
