#include "app/files/clipboard_text.h"
#include "app/files/curve_table.h"
#include "app/waveforms/traces.h"
#include "app/windows/description/description.h"
#include "tests/app/files/files_test.h"

#include <QClipboard>
#include <QLocale>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Tables = FilesTest;

TEST_F(Tables, AnExportImportsInAnotherRegionWithItsValuesAndDate)
{
    constexpr double SecondOfMarch = 36587.5;
    const int wave = SampleWaveform();
    CurveTable[WvCurrentCurve(WavActiveTrace(wave))].Time = SecondOfMarch;
    Describe(wave, {"a 5\" probe"});
    const auto levels = levelsOf(shownCurve(wave).Blocks[0]);
    const std::vector windows{wave, SampleSpectrum(), SampleWaveform()};
    WinSetModified(true, 0);

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(save("a.csv", windows), SaveResult::Saved);
    EXPECT_FALSE(WinIsModified(0));

    QLocale::setDefault(QLocale(QLocale::German));
    ASSERT_EQ(reopen("a.csv"), LoadResult::Complete);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgCsvNotWaveform));
    ASSERT_THAT(WinAll(), ElementsAre(1, 2));
    const WaveDataRecord& curve = shownCurve(1);
    EXPECT_EQ(levelsOf(curve.Blocks[0]), levels);
    EXPECT_DOUBLE_EQ(curve.LevelUnit, 0.01);
    EXPECT_DOUBLE_EQ(curve.SampleInterval, 1E-4);
    EXPECT_EQ(curve.Time, SecondOfMarch);
    EXPECT_THAT(DescrLines(1), ElementsAre("a 5\" probe"));
}

TEST_F(Tables, EqualSeparatorsLeaveTheOldFileAlone)
{
    QLocale::setDefault(QLocale(QLocale::German));
    const std::vector windows{SampleWaveform()};
    WriteFile(data / "old.csv", "old");
    EXPECT_FALSE(CsvExport(data / "old.csv", windows, ',', ExportPurpose::File));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgCsvSameSeparators));
    EXPECT_EQ(FileContents(data / "old.csv"), "old");
    EXPECT_EQ(save("new.txt", windows), SaveResult::Saved);
}

TEST_F(Tables, BareNumbersMakeAWindowPerGroupUntilOneFails)
{
    WriteFile(data / "bare.txt", "0\t1,5\t\t0\t7\t\t1\t1\n1\t2,5\t\t1\t8\t\t1\t1\n");
    EXPECT_EQ(reopen("bare.txt"), LoadResult::Damaged);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgCsvUnreadable));
    ASSERT_THAT(WinAll(), ElementsAre(1, 2));
    EXPECT_EQ(std::tie(shownCurve(2).SampleCount, shownCurve(2).YUnit), std::tuple(2, "V"));
}

TEST_F(Tables, CopyingPutsTheTableOnTheClipboardAndSavesNothing)
{
    const int wave = SampleWaveform();
    Describe(wave, {"20 \xB0"});
    WinSetModified(true, wave);
    ClipCopyWindow(wave);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("\"Title\"\t\"Input A\"\r\n") && text.contains("20 °")) << text.left(600).toStdString();
    EXPECT_TRUE(WinIsModified(wave));

    WvWinFreeTraces(wave, true);
    ClipCopyWindow(wave);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

}  // namespace
