// Whole recordings from the simulated instrument.
#include "app/screens/meter/recorder.h"

#include "app/link/operations/series.h"
#include "app/link/serial_link.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/meter/recording_reader.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/sampling.h"
#include "app/services/drawing.h"
#include "app/services/language.h"
#include "app/services/status.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/graph/data_table.h"
#include "app/windows/document_form.h"
#include "tests/app/screens/meter/recorded.h"
#include "tests/support/link_test.h"
#include "texts/meter.h"
#include "texts/waveforms.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

using namespace std::chrono_literals;
using simulator::Mode;
using simulator::State;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// So long that no cycle misses its interval on a busy machine, however fast the clock runs.
constexpr int Interval = 60;

/// Drives a clock that all but stands still, so that the trial sample takes `cycle` however busy the machine is.
class TrialTiming {
public:
    // The timer ticks every real millisecond while the test's thread runs events. Until the trial
    // starts, the clock moves 20ms a tick so that nothing waits for long; from then until the
    // first sample it is held at RecordStart plus `cycle`; afterwards it moves on by 20ms again.
    explicit TrialTiming(std::chrono::milliseconds cycle)
    {
        // `before` is a copy from the time of construction, so a RecordStart left by an earlier
        // recording does not pass for the start of this one.
        m_timer.callOnTimeout([this, cycle, before = RecordStart] {
            const bool started = RecordStart != before;
            // Latched: once a sample has been seen, a count that goes back to zero cannot bring
            // the jump back.
            m_taken = m_taken || (started && MeterReadings.front().SampleCount > 0);
            // The step is the distance to a fixed instant, so repeated ticks do not add up. With a
            // cycle of 2300ms and a clock 5ms past the start, the first tick advances 2295ms and
            // the next almost nothing.
            platform::Clock::advance(started && !m_taken ? RecordStart + cycle - platform::Clock::now() : 20ms);
        });
        m_timer.start(1ms);
    }

private:
    QTimer m_timer;
    bool m_taken = false;
};

/// Fails once, at the first change of the stop state after the first sample of the series is in the file. The shell's
/// toolbar still follows each change.
class FailureAfterTheFirstSample {
public:
    FailureAfterTheFirstSample()
    {
        // The old hook is kept to be called first and put back later. Two of these must not live
        // at once: the second would store `fail` as its own Shell, which would then call itself
        // without end.
        Shell = std::exchange(MnStopStateHook, &fail);
        Failed = false;
    }
    ~FailureAfterTheFirstSample() { MnStopStateHook = Shell; }
    FailureAfterTheFirstSample(const FailureAfterTheFirstSample&) = delete;
    FailureAfterTheFirstSample& operator=(const FailureAfterTheFirstSample&) = delete;

private:
    static void fail(StopState state)
    {
        if (Shell)
            Shell(state);
        // The exchange stands last, so Failed is set only when the other conditions hold. It is
        // set before the throw, so further stop state changes while the recording winds down do
        // not throw again.
        if (!RecSetupPhase && MultTrCount() == 1 && !std::exchange(Failed, true))
            throw std::runtime_error("after the first sample");
    }

    // Static because the hook is a plain function pointer and `fail` has no object to work on.
    static inline void (*Shell)(StopState) = nullptr;
    static inline bool Failed = false;
};

// Runs the record command from its dialog to its end against the simulated instrument, then
// compares the windows with each other or with the temporary file. SetUp connects and chooses the
// Meter mode first; a test then adjusts the settings, scripts or faults the instrument, and calls
// recordAll.
class Recorder : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        connectTo("557C");
        instrument().change([](State& state) { state.mode = Mode::Meter; });
        settings = {.AcqTimes = 3, .AcqInterval = Interval};
    }

    // The answer to the dialog must be registered before the command that opens it. MtRecordCmd
    // returns when the recording is over, so tests look at windows and file right after this call.
    void recordAll()
    {
        onNextDialog<QDialog>([](QDialog& dialog) {
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                box->setChecked(box->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        MtRecordCmd();
    }

    // One string a window, with its traces in brackets: "[a][b]" is a window shared by two traces,
    // while "[a]", "[b]" are two windows.
    static std::vector<std::string> traceNames()
    {
        std::vector<std::string> names;
        for (const int window : WinAll()) {
            names.emplace_back();
            for (const ShownTrace& shown : WvShownTraces(window))
                names.back() += '[' + shown.Trace.Name + ']';
        }
        return names;
    }

    /// The name row of the data table from its separator on, as drawn.
    static QImage nameCellOf(int window)
    {
        const WaveWindowRecord& view = WvRecord(window);
        platform::DeviceContext& graph = WinBindForm(window).PbGraph->dc();
        // This is the window's own device context, so its state is saved before the font is
        // changed for measuring.
        const platform::DeviceContext::SavedState saved(graph);
        PbSetFont(graph, view.Fonts[WaveTableFont]);
        const int x = view.TableRect.Left + TraceTable[view.FirstTrace].TableX[1];
        const int y = view.TableRect.Top + WvTableRowY(graph, view, 0);
        // The text is put together only to measure it: with the table's font selected, its width
        // and height bound the copied piece.
        const std::string text = LangStr(Text::WaveTableSeparator) + WvShownTraces(window).at(0).Curve.Name;
        return graph.image().copy(x, y, graph.textWidth(text), graph.textHeight());
    }

    // A reference into the stored settings, so what a test assigns here is what the command finds.
    // Assigning a braced list replaces the whole record, and fields left out fall back to their
    // defaults.
    TransferSettings& settings = StoredTransfers[TransferKind::Meter];
};

TEST_F(Recorder, FillsAWindowAndAFileThatAgree)
{
    settings.AcqTimes = 4;
    // The first two values make the window and time a cycle.
    instrument().change([](State& state) {
        state.readings[Mode::Meter].front().script = {"1.0E+0", "2.0E+0", "230.1E+0", "229.8E+0", "231.0E+0"};
    });
    // Four queries pass, two before the series and two for its samples. The refusal therefore hits
    // the third of the four samples and uses up no scripted value: 230.1, 229.8, nothing, 231.0.
    instrument().inject(Fault::refuse(3).on("QM 11").skip(4));
    recordAll();

    EXPECT_THAT(traceNames(), ElementsAre("[Voltage AC][Voltage AC (relative)]"));
    const int window = WinAll().at(0);
    const WaveDataRecord& curve = WvShownTraces(window).at(0).Curve;
    std::vector<long> tenths;
    // Whole tenths avoid comparing floating-point sums. A missing value is no number to be scaled
    // and becomes -1 instead.
    for (const std::int32_t level : LevelsOf(curve))
        tenths.push_back(level == LvlNoValue ? -1 : std::lround(10 * (curve.YOffset + level * curve.LevelUnit)));
    EXPECT_THAT(tenths, ElementsAre(2301, 2298, -1, 2310));
    EXPECT_EQ(curve.SampleInterval, Interval);
    EXPECT_TRUE(WinIsModified(window));
    EXPECT_FALSE(WvRecord(window).MeterWindow);
    EXPECT_TRUE(StatIsReady());

    ASSERT_TRUE(KwrLoad(MtTmpRecFile()));
    EXPECT_EQ(LevelsOf(LastCreatedWindow), LevelsOf(window));
}

TEST_F(Recorder, RefillsSeparateWindowsAndRemembersTheSelection)
{
    settings = {.AcqTimes = 1, .AcqInterval = Interval, .NewMode = ResultMode::Overwrite, .Multiple = false};
    recordAll();
    // This dialog is accepted as it opens, with no box touched, so the second run depends on the
    // remembered selection.
    acceptNextDialog();
    MtRecordCmd();
    EXPECT_THAT(traceNames(), ElementsAre("[Voltage AC (relative)]", "[Voltage AC]"));
    // The last query names both readings, so both were still selected in the second run.
    EXPECT_EQ(instrument().commands().back(), "QM 19,11");
}

TEST_F(Recorder, RefillsASharedWindow)
{
    settings = {.AcqTimes = 2, .AcqInterval = Interval, .NewMode = ResultMode::Overwrite};
    recordAll();
    // Fewer samples than in the first run: a single level in each trace shows that the two old
    // ones were dropped and not added to.
    settings.AcqTimes = 1;
    recordAll();
    EXPECT_THAT(traceNames(), ElementsAre("[Voltage AC][Voltage AC (relative)]"));
    EXPECT_THAT(LevelsOf(WinAll().at(0)), Each(SizeIs(1)));
}

TEST_F(Recorder, GivesMoreThanEightReadingsAWindowEach)
{
    connectTo("312");
    settings.AcqTimes = 1;
    answerNext(Answer::Yes);
    recordAll();
    EXPECT_THAT(takeMessages(), SizeIs(1));
    const std::vector<std::string> names = traceNames();
    ASSERT_THAT(names, SizeIs(9));
    EXPECT_EQ(names.front(), "[A: Time between cursors]");
    EXPECT_EQ(names.back(), "[A: AC]");
}

TEST_F(Recorder, RaisesTheIntervalToTheTimeOfACycle)
{
    // The clock runs at a hundredth of real time, so delays of the machine hardly count and
    // TrialTiming decides how long a cycle seems.
    platform::Clock::setSpeed(0.01);
    settings = {.AcqTimes = 1, .AcqInterval = 0};
    // The expected interval is more than the cycle rounded up to whole seconds: 2300ms gives 3,
    // but 2800ms already gives 4.
    for (const auto& [cycle, interval] : {std::pair{100ms, 1}, {2300ms, 3}, {2800ms, 4}}) {
        const TrialTiming timing(cycle);
        // The first query, which makes the window, passes; the stall falls on the second, the
        // trial sample.
        instrument().inject(Fault::stallAfter(2, 200ms).on("QM 11").skip(1));
        recordAll();
        EXPECT_EQ(MultTrSettings.AcqInterval, interval);
        EXPECT_EQ(WvShownTraces(LastCreatedWindow).at(1).Curve.SampleInterval, interval);
    }
    // The interval is raised for the running series alone; the stored setting keeps the user's 0.
    EXPECT_EQ(settings.AcqInterval, 0);
}

TEST_F(Recorder, RunsUntilStoppedAndKeepsItsWindowOpen)
{
    settings.AcqMode = RepeatMode::Continuous;
    platform::Timer user([] {
        // The user acts from a timer, as recordAll does not return before the stop. Setup must be
        // over and two samples counted, so that the refused close and the stop both meet a running
        // series.
        if (!RecSetupPhase && MultTrCount() >= 2 && MnStopState() == StopState::Stoppable) {
            EXPECT_FALSE(WinForm(WinAll().at(0))->close());
            MnRequestStop();
        }
    });
    user.startRepeating(1s);
    recordAll();
    EXPECT_THAT(LevelsOf(WinAll().at(0)), Each(SizeIs(testing::Ge(2U))));
    // The end mark that KwrEndFile writes, so a recording stopped by the user is closed like one
    // that ran out.
    EXPECT_EQ(FileContents(MtTmpRecFile()).back(), '\x08');
}

TEST_F(Recorder, TheDataTableKeepsItsSeparatorsBesideItsTextsWhileRecording)
{
    // The readings panel widens the label column for its longer labels, which the table shares.
    settings.AcqMode = RepeatMode::Continuous;
    QImage whileRecording;
    platform::Timer user([&] {
        if (!RecSetupPhase && MultTrCount() >= 2 && MnStopState() == StopState::Stoppable) {
            whileRecording = nameCellOf(WinAll().at(0));
            MnRequestStop();
        }
    });
    user.startRepeating(1s);
    recordAll();
    // Still null if the timer never took its picture, in which case the comparison would say
    // nothing about the layout.
    ASSERT_FALSE(whileRecording.isNull());
    EXPECT_EQ(whileRecording, nameCellOf(WinAll().at(0)));
}

TEST_F(Recorder, KeepsItsSamplesWhenTheCableIsPulled)
{
    settings.AcqMode = RepeatMode::Continuous;
    // As two queries come before the series, skipping four leaves two whole samples; the cable
    // goes during the third, which ends up without a value in both traces.
    instrument().inject(Fault::hangUpAfter(4).on("QM 11").skip(4));
    recordAll();
    EXPECT_FALSE(ComState.Connected);
    ComState.Lost = false;

    const auto real = testing::Truly(LvlIsReal);
    const auto levels = LevelsOf(WinAll().at(0));
    EXPECT_THAT(levels, Each(ElementsAre(real, real, LvlNoValue)));
    ASSERT_TRUE(KwrLoad(MtTmpRecFile()));
    EXPECT_EQ(LevelsOf(LastCreatedWindow), levels);
}

TEST_F(Recorder, AFailureAfterASampleLeavesTheFileToRecover)
{
    {
        // The inner scope puts the shell's hook back before the checks and the loading below.
        const FailureAfterTheFirstSample failure;
        recordAll();
    }
    EXPECT_THAT(takeFailures(), SizeIs(1));
    const int window = WinAll().at(0);
    ASSERT_THAT(LevelsOf(window), Each(SizeIs(1)));

    ASSERT_TRUE(std::filesystem::exists(MtTmpRecFile()));
    EXPECT_EQ(FileContents(MtTmpRecFile()).back(), '\x08');
    ASSERT_TRUE(KwrLoad(MtTmpRecFile()));
    EXPECT_EQ(LevelsOf(LastCreatedWindow), LevelsOf(window));
}

TEST_F(Recorder, SaysWhyItDoesNotStart)
{
    // Three ways to have nothing to record: the query for readings is refused, the list is empty,
    // or the reading set for Scope, code 101, is none to record. The last has a message of its
    // own.
    instrument().inject(Fault::refuse(3).on("QI"));
    MtRecordCmd();
    instrument().change([](State& state) { state.readings[Mode::Meter].clear(); });
    MtRecordCmd();
    connectTo("312");
    instrument().change([](State& state) { state.readings[Mode::Scope] = {{.code = 101}}; });
    MtRecordCmd();
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgNoReadings, Text::MsgNoReadings, Text::MsgNoReadingsInMode));
    EXPECT_THAT(WinAll(), IsEmpty());
}

TEST_F(Recorder, OffersAKeptRecordingBeforeItReplacesIt)
{
    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end. The last two bytes are a one-byte level, 0x2A, which is the 42 expected below.
    WriteFile(MtTmpRecFile(), std::string("KW.KWR \0\1\1\1\1\x0B\x2A", 14));
    DeleteTmpRecAtExit = false;
    answerNext(Answer::Yes);
    MtRecordCmd();
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskLoadKeptRecording));
    EXPECT_THAT(LevelsOf(WinAll().at(0)), ElementsAre(ElementsAre(42)));
    EXPECT_THAT(instrument().commands(), testing::Not(Contains("QM")));
}

}  // namespace
