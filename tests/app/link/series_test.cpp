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
#include "tests/support/link_test.h"
#include "tests/support/resources_in_use.h"
#include "texts/link.h"

namespace {

using namespace std::chrono_literals;
using platform::Clock;
using testing::ElementsAre;
using testing::IsEmpty;

class Series : public LinkTest {};

TEST_F(Series, OverwritingGivesBackItsBlocksAndDescriptors)
{
    const auto holdingsAfter = [](int transfers) {
        for (const TransferKind kind : {TransferKind::Screen, TransferKind::Waveform})
            StoredTransfers[kind] = {.AcqTimes = transfers, .NewMode = ResultMode::Overwrite};
        ScRdActual(true);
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
    StartMode = RunMode::Server;
    const TransferSeries series(TransferKind::Screen, 1);
    EXPECT_TRUE(MultTrIsRunning());
    EXPECT_FALSE(MultTrWaitNext());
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
