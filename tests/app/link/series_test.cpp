#include "app/link/operations/series.h"

#include "app/link/sources.h"
#include "app/screens/screen_transfer.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/services/status_bar.h"
#include "app/shell/main_frame.h"
#include "app/transfers/dialogs/recording_dialog.h"
#include "app/transfers/dialogs/transfer_mode_dialog.h"
#include "app/transfers/dialogs/waveform_dialogs.h"
#include "app/transfers/recording.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/tables.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"
#include "tests/support/resources_in_use.h"
#include "texts/link.h"
#include "texts/link_dialogs.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Clock;
using testing::ElementsAre;
using testing::IsEmpty;

template <typename Value>
void choose(QButtonGroup* options, Value value)
{
    options->button(static_cast<int>(value))->click();
}

class Series : public LinkTest {
protected:
    std::set<std::string> filesIn(const char* name) const
    {
        std::set<std::string> names;
        for (const auto& file : fs::directory_iterator(folder / name))
            names.insert(file.path().filename());
        return names;
    }

    /// Inputs A and B, twice, into two windows.
    void record(const char* name, const char* extension)
    {
        onNextDialog<FmMultTrans>([](FmMultTrans& dialog) {
            choose(dialog.OpTrans, TransferKind::Waveform);
            dialog.TbTimes->setText("2");
            dialog.TbInterval->setText("5");
            choose(dialog.OpDispMode, ResultMode::Record);
            choose(dialog.OpMultiple, false);
            dialog.BtOk->click();
        });
        onNextDialog<FmRec>([=](FmRec& dialog) {
            dialog.TbName->setText(name);
            dialog.CbType->setCurrentIndex(dialog.CbType->findData(extension));
            dialog.BtOk->click();
        });
        onNextDialog<FmWvSel7xx>([](FmWvSel7xx& dialog) {
            EXPECT_FALSE(dialog.FrTrendPlot->isEnabled());
            dialog.ChChannel[1]->setChecked(true);
            dialog.BtOk->click();
        });
        MultTrDialog(std::nullopt);
    }
};

TEST_F(Series, RecordsEachTransferInNumberedFiles)
{
    connectTo();
    record("Tables", "CSV");
    EXPECT_THAT(filesIn("Tables"), ElementsAre("rec1A.CSV", "rec1B.CSV", "rec2A.CSV", "rec2B.CSV"));
    record("Documents", "KWF");
    EXPECT_THAT(filesIn("Documents"), ElementsAre("rec1.KWF", "rec2.KWF"));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Series, AFileThatCannotBeWrittenEndsTheRecording)
{
    connectTo();
    fs::create_directories(folder / "Run/rec1B.CSV");
    answerNext(Answer::Yes);
    record("Run", "CSV");
    EXPECT_THAT(filesIn("Run"), ElementsAre("rec1A.CSV", "rec1B.CSV"));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::RecAskReplace, testing::_));
}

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

TEST_F(Series, NoTwoSourcesShareASuffix)
{
    ConnectedType = InstrumentType::Brask540_329;
    std::set<std::string> suffixes;
    for (int source = 0; source <= LastMathSource; ++source)
        EXPECT_TRUE(suffixes.insert(RecItemSuffix(source)).second) << source;
    ConnectedType = InstrumentType::Brask311;
    EXPECT_EQ(RecItemSuffix(5), "BN");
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

TEST_F(Series, TheDialogRefusesNumbersOutOfRangeAndCloseOnlyStores)
{
    connectTo();
    onNextDialog<FmMultTrans>([this](FmMultTrans& dialog) {
        dialog.TbTimes->setText("0");
        dialog.TbInterval->setText("9e9");
        dialog.BtOk->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::TransferBadTimes));
        choose(dialog.OpAcqMode, RepeatMode::Continuous);
        dialog.BtOk->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::TransferBadInterval));

        dialog.TbInterval->setText("2.5");
        choose(dialog.OpTrans, TransferKind::Waveform);
        choose(dialog.OpDispMode, ResultMode::New);
        dialog.BtClose->click();
    });
    MultTrDialog(std::nullopt);
    EXPECT_EQ(StoredTransfers[TransferKind::Screen],
              (TransferSettings{RepeatMode::Continuous, 1, 2, ResultMode::Overwrite, false}));
    EXPECT_EQ(StoredTransfers[TransferKind::Waveform], TransferSettings());
    EXPECT_THAT(takeCommands(), IsEmpty());

    onNextDialog<FmMultTrans>([](FmMultTrans& dialog) { EXPECT_EQ(dialog.kind(), TransferKind::Waveform); });
    MultTrDialog(std::nullopt);
}

TEST_F(Series, TheRecordingDialogRefusesABadFolderAndABadName)
{
    onNextDialog<FmRec>([this](FmRec& dialog) {
        EXPECT_EQ(dialog.CbType->count(), 3);
        dialog.TbName->setText("../out");
        dialog.BtOk->click();
        dialog.TbPath->setText("/no/such/folder");
        dialog.BtOk->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::RecBadName, Text::RecBadFolder));
    });
    EXPECT_EQ(DlgShow<FmRec>(TransferKind::Screen), DialogResult::Cancelled);
    EXPECT_EQ(RecTarget.Name, "Recording");
}

}  // namespace
