#include "app/link/operations/series.h"

#include "app/screens/screen_transfer.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/services/status_bar.h"
#include "app/shell/main_frame.h"
#include "app/transfers/recording.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/tables.h"
#include "platform/clock.h"
#include "platform/termination.h"
#include "tests/support/link_test.h"
#include "tests/support/resources_in_use.h"
#include "texts/link.h"

#include <QTimer>

#include <algorithm>
#include <iostream>

namespace {

using namespace std::chrono_literals;
using platform::Clock;
using testing::ElementsAre;
using testing::IsEmpty;

/// Notes what the countdown panel shows, on a clock that all but stands still and that the watch moves on by a tenth
/// of a second at a time, so that a busy machine cannot shift a change.
class CountdownWatch {
public:
    /// Each new text of the panel, at the tenth of a second since the transfer began in which it came.
    using Shown = std::vector<std::pair<int, std::string>>;

    CountdownWatch()
    {
        Clock::setSpeed(0.001);
        m_timer.callOnTimeout([this] {
            const std::string text = MfMain->PbStatusBar->CountdownPanel->text().toStdString();
            if (text != std::exchange(m_last, text))
                m_changes.emplace_back(Clock::now(), text);
            Clock::advance(Step(1));
        });
        m_timer.start(1ms);
    }
    ~CountdownWatch() { Clock::setSpeed(LinkTest::ClockSpeed); }
    CountdownWatch(const CountdownWatch&) = delete;
    CountdownWatch& operator=(const CountdownWatch&) = delete;

    /// The changes since the last call.
    Shown takeSince(Clock::time_point transferStart)
    {
        Shown shown;
        for (const auto& [when, text] : std::exchange(m_changes, {}))
            shown.emplace_back(std::chrono::floor<Step>(when - transferStart).count(), text);
        return shown;
    }

private:
    using Step = std::chrono::duration<int, std::deci>;

    QTimer m_timer;
    std::string m_last;
    std::vector<std::pair<Clock::time_point, std::string>> m_changes;
};

class Series : public LinkTest {};

TEST_F(Series, OverwritingGivesBackItsBlocksAndDescriptors)
{
    const auto holdingsAfter = [](int transfers) {
        for (const TransferKind kind : {TransferKind::Screen, TransferKind::Waveform})
            StoredTransfers[kind] = {.AcqTimes = transfers, .NewMode = ResultMode::Overwrite};
        ScRdActual(true, {});  // overwriting saves nothing
        WvDispWvs(true, DefaultItemSelection);
        EXPECT_EQ(MultTrCount(), transfers);
        return std::pair(ElemBlocksInUse(), OpenDescriptors());
    };
    connectTo();
    const auto before = holdingsAfter(2);
    EXPECT_EQ(holdingsAfter(6), before);
}

TEST_F(Series, AWaveformSpoiltAtAnyByteIsReportedAndLeavesTheWindowItsData)
{
    connectTo();
    StoredTransfers[TransferKind::Waveform] = {.NewMode = ResultMode::Overwrite};
    WvDispWvs(true, DefaultItemSelection);
    const int window = WinActiveGet();
    const auto curve = [window]() -> const WaveDataRecord& {
        return CurveTable.at(WvCurrentCurve(WavActiveTrace(window)));
    };
    const auto before = std::pair(curve().SampleCount, ElemBlocksInUse());

    constexpr std::size_t AnswerLength = 23;
    instrument().change([](simulator::State& state) { state.waveforms[10] = {"hd", "abc"}; });
    shortenTimeouts();
    for (std::size_t offset = 0; offset < AnswerLength; ++offset) {
        instrument().inject(Fault::overwrite(offset, "~").on("QW"));
        WvDispWvs(true, DefaultItemSelection);
        EXPECT_THAT(takeMessages(), ElementsAre(testing::AnyOf(Text::LinkGarbled, Text::LinkBadReply,
                                                               Text::LinkBadChecksum, Text::LinkTimedOut)))
            << offset;
        ASSERT_TRUE(WinInUse(window)) << offset;
        EXPECT_EQ(std::pair(curve().SampleCount, ElemBlocksInUse()), before) << offset;
    }
    instrument().change([](simulator::State& state) { state.waveforms.clear(); });
    WvDispWvs(true, DefaultItemSelection);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Series, CountsTheIntervalFromStartToStart)
{
    connectTo();
    StoredTransfers[TransferKind::Screen] = {.AcqTimes = 3, .AcqInterval = 600};
    MultTrSelect(TransferKind::Screen, true);
    const auto start = Clock::now();
    const TransferSeries series(TransferKind::Screen, 1);
    EXPECT_EQ(MnStopState(), StopState::Stoppable);

    Clock::advance(595s);
    EXPECT_TRUE(MultTrWaitNext());
    EXPECT_GE(Clock::now() - start, 600s);
    EXPECT_LT(Clock::now() - start, 900s);
    EXPECT_EQ(MfMain->PbStatusBar->CountPanel->text().trimmed(), "1");

    Clock::advance(700s);
    EXPECT_TRUE(MultTrWaitNext());
    EXPECT_EQ(MnStopState(), StopState::None) << "the last transfer is all that is left";
    EXPECT_FALSE(MultTrWaitNext());
}

TEST_F(Series, TheCountdownCountsWholeSecondsSinceTheTransferBegan)
{
    connectTo();
    StoredTransfers[TransferKind::Waveform] = {.AcqMode = RepeatMode::Continuous, .AcqInterval = 5};
    MultTrSelect(TransferKind::Waveform, true);
    const CountdownWatch::Shown whole = {{0, "5"}, {5, "4"}, {15, "3"}, {25, "2"}, {35, "1"}, {45, "0"}};
    // How long each transfer takes, and what the wait after it shows.
    const std::pair<std::chrono::milliseconds, CountdownWatch::Shown> transfers[] = {
        {10ms, whole},
        {10ms, whole},  // and the 0 of the wait before goes at once
        {1210ms, {{12, "4"}, {15, "3"}, {25, "2"}, {35, "1"}, {45, "0"}}},
        {1610ms, {{16, "3"}, {25, "2"}, {35, "1"}, {45, "0"}}},
        {3410ms, {{34, "2"}, {35, "1"}, {45, "0"}}},
        {3610ms, {}},  // with a second left, the 0 stays
    };

    CountdownWatch watch;
    const TransferSeries series(TransferKind::Waveform, 1);
    for (auto [start, transfer] = std::pair(Clock::now(), std::begin(transfers)); transfer != std::end(transfers);
         start += 5s, ++transfer) {
        Clock::advance(transfer->first);
        EXPECT_TRUE(MultTrWaitNext());
        EXPECT_EQ(watch.takeSince(start), transfer->second)
            << "after a transfer of " << transfer->first.count() << " ms";
    }
    EXPECT_EQ(MfMain->PbStatusBar->CountdownPanel->text(), "0");
}

TEST_F(Series, EndsWhenStoppedAndInAServer)
{
    connectTo();
    StoredTransfers[TransferKind::Screen] = {.AcqMode = RepeatMode::Continuous, .AcqInterval = MaxAcqInterval};
    MultTrSelect(TransferKind::Screen, true);
    platform::Timer user([] {
        EXPECT_GT(MfMain->PbStatusBar->CountdownPanel->text().toInt(), 9000);
        MnRequestStop();
    });
    {
        const TransferSeries series(TransferKind::Screen, 1);
        user.startOnce(3s);
        EXPECT_FALSE(MultTrWaitNext());
    }
    // Without an interval: the stop was pressed while the last screen was drawn, and no event has run since.
    StoredTransfers[TransferKind::Screen].AcqInterval = 0;
    MultTrSelect(TransferKind::Screen, true);
    {
        const TransferSeries series(TransferKind::Screen, 1);
        QTimer::singleShot(0, MnRequestStop);
        EXPECT_FALSE(MultTrWaitNext());
    }
    StartMode = RunMode::Server;
    const TransferSeries series(TransferKind::Screen, 1);
    EXPECT_TRUE(MultTrIsRunning());
    EXPECT_FALSE(MultTrWaitNext());
}

/// The system asks the program to end while a screen of a series without interval is being shown and saved, when no
/// event runs. The series takes no further screen, which could only be cut short, and the end switches the instrument
/// back in time. The end ends the process, and so it runs in one of its own.
TEST_F(Series, AnEndAskedForWhileAScreenIsShownTakesNoFurtherScreen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    qputenv("KW47_TRACE_END", "1");
    const auto seriesThenEnd = [this] {
        connectTo();
        platform::Clock::setSpeed(1);  // the end's times are real ones
        StoredTransfers[TransferKind::Screen] = {.AcqMode = RepeatMode::Continuous, .NewMode = ResultMode::Record};
        {
            const CommandScope command;
            ScRdActual(true, [](int /*window*/) {
                platform::requestTermination();
                return true;
            });
        }
        const auto screens = std::ranges::count_if(
            instrument().commands(), [](const std::string& command) { return command.starts_with("QP"); });
        std::cerr << screens << " screens\n";
        for (;;)
            platform::waitForEvent(1s);
    };
    EXPECT_EXIT(seriesThenEnd(), testing::ExitedWithCode(0), "\n1 screens\n.*: switched back to 19200: result 0\n");
}

TEST_F(Series, SettingsFallBackOnTheirDefaultsAndLimits)
{
    const std::string text = "[Transfer]\nScreenAcqMode=Continuously\nScreenAcqTimes=9e9\nScreenAcqInterval=-4\n"
                             "ScreenNewMode=record\nScreenMultiple=Yes\n[Rec]\nPath=/data/Runs/\nName=Pump.csv\n";
    MultTrReadIni(IniFile::parse(text));
    RecReadIni(IniFile::parse(text));
    EXPECT_EQ(StoredTransfers[TransferKind::Screen],
              (TransferSettings{RepeatMode::Continuous, 9999, 0, ResultMode::Overwrite, true}));

    IniFile written;
    MultTrWriteIni(written);
    RecWriteIni(written);
    EXPECT_EQ(written.value("Transfer", "MeterAcqMode"), "Continuous");
    EXPECT_EQ(written.value("Transfer", "MeterAcqTimes"), "300");
    EXPECT_EQ(written.value("Rec", "Path"), "/data/Runs/");
    EXPECT_EQ(written.value("Rec", "Name"), "Pump.CSV");
}

}  // namespace
