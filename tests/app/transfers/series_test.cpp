/*
 * Fills in the dialogs of a repeated transfer and checks the files, the stored settings and the
 * messages that come out. Handlers are queued in the order in which the dialogs appear, and
 * MultTrDialog then runs through them before it returns. StoredTransfers and RecTarget are global,
 * so the tests read the result of a dialog there.
 */
#include "app/transfers/series_command.h"

#include "app/link/connection.h"
#include "app/link/sources.h"
#include "app/transfers/dialogs/recording_dialog.h"
#include "app/transfers/dialogs/transfer_mode_dialog.h"
#include "app/transfers/dialogs/waveform_dialogs.h"
#include "app/transfers/recording.h"
#include "tests/support/link_test.h"
#include "texts/link_dialogs.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

template <typename Value>
void choose(QButtonGroup* options, Value value)
{
    // The button ids must equal the enum or bool values, since button() gives null for an unknown
    // id. A click, unlike setChecked, also runs what is connected to it.
    options->button(static_cast<int>(value))->click();
}

class Series : public LinkTest {
protected:
    // Directories are listed along with files. The set sorts the names, so the tests can compare
    // them in a fixed order whatever order the file system gives.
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
            // Input A is already ticked, so B is the one to add.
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
    // A CSV file holds one source, so two transfers of two sources make four files; a KWF file
    // below holds both, which makes two.
    EXPECT_THAT(filesIn("Tables"), ElementsAre("rec1A.CSV", "rec1B.CSV", "rec2A.CSV", "rec2B.CSV"));
    record("Documents", "KWF");
    EXPECT_THAT(filesIn("Documents"), ElementsAre("rec1.KWF", "rec2.KWF"));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Series, AFileThatCannotBeWrittenEndsTheRecording)
{
    connectTo();
    // A directory with the name of the second file lets rec1A be written and makes rec1B fail. It
    // also brings up the question about replacing, which the queued Yes answers.
    fs::create_directories(folder / "Run/rec1B.CSV");
    answerNext(Answer::Yes);
    record("Run", "CSV");
    // The rec1B.CSV found here is that directory, and no rec2 files follow, so the series ended at
    // the failure.
    EXPECT_THAT(filesIn("Run"), ElementsAre("rec1A.CSV", "rec1B.CSV"));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::RecAskReplace, testing::_));
}

TEST_F(Series, NoTwoSourcesShareASuffix)
{
    ConnectedType = InstrumentType::Brask540_329;
    std::set<std::string> suffixes;
    // insert reports false for a suffix that is already there, so a clash fails at the source that
    // repeats it.
    for (int source = 0; source <= LastMathSource; ++source)
        EXPECT_TRUE(suffixes.insert(RecItemSuffix(source)).second) << source;
    ConnectedType = InstrumentType::Brask311;
    EXPECT_EQ(RecItemSuffix(5), "BN");
}

TEST_F(Series, TheDialogRefusesNumbersOutOfRangeAndCloseOnlyStores)
{
    connectTo();
    onNextDialog<FmMultTrans>([this](FmMultTrans& dialog) {
        dialog.TbTimes->setText("0");
        dialog.TbInterval->setText("9e9");
        dialog.BtOk->click();
        // Both numbers are wrong, but a single message comes up. In continuous mode the number of
        // times no longer matters, and the interval is refused instead.
        EXPECT_THAT(takeMessages(), ElementsAre(Text::TransferBadTimes));
        choose(dialog.OpAcqMode, RepeatMode::Continuous);
        dialog.BtOk->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::TransferBadInterval));

        dialog.TbInterval->setText("2.5");
        // Changing the kind stores what was entered for screens, with 2.5 kept as 2 and the bad 0
        // times kept as 1.
        choose(dialog.OpTrans, TransferKind::Waveform);
        choose(dialog.OpDispMode, ResultMode::New);
        dialog.BtClose->click();
    });
    MultTrDialog(std::nullopt);
    EXPECT_EQ(StoredTransfers[TransferKind::Screen],
              (TransferSettings{RepeatMode::Continuous, 1, 2, ResultMode::Overwrite, false}));
    EXPECT_EQ(StoredTransfers[TransferKind::Waveform], TransferSettings());
    EXPECT_THAT(takeCommands(), IsEmpty());

    // The dialog opens with the kind that was chosen last, even though it was left with Close.
    onNextDialog<FmMultTrans>([](FmMultTrans& dialog) { EXPECT_EQ(dialog.kind(), TransferKind::Waveform); });
    MultTrDialog(std::nullopt);
}

TEST_F(Series, ANewModelProposesScreensAgain)
{
    connectTo();
    onNextDialog<FmMultTrans>([](FmMultTrans& dialog) {
        choose(dialog.OpTrans, TransferKind::Waveform);
        dialog.BtClose->click();
    });
    MultTrDialog(std::nullopt);
    // Setting the model puts the proposal back to screens even when the type is the same as
    // before.
    InsSetModel(ConnectedType);
    onNextDialog<FmMultTrans>([](FmMultTrans& dialog) { EXPECT_EQ(dialog.kind(), TransferKind::Screen); });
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
        // The name is still bad at the second OK, yet the folder is what gets reported, so the
        // folder is checked first.
        EXPECT_THAT(takeMessages(), ElementsAre(Text::RecBadName, Text::RecBadFolder));
    });
    EXPECT_EQ(DlgShow<FmRec>(TransferKind::Screen), DialogResult::Cancelled);
    EXPECT_EQ(RecTarget.Name, "Recording");
}

}  // namespace
