#include "app/files/clipboard_text.h"
#include "app/files/curve_table.h"
#include "app/services/language.h"
#include "app/waveforms/traces.h"
#include "app/windows/description/description.h"
#include "tests/app/files/files_test.h"

#include <QClipboard>
#include <QLocale>

#include <cmath>
#include <ostream>
#include <span>
#include <sstream>
#include <tuple>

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

TEST_F(Tables, AGroupOfAnotherKindIsLeftOut)
{
    // An export edited by hand, whose second group holds a kind that the program does not know.
    const std::vector windows{SampleWaveform(), SampleSpectrum(), SampleWaveform()};
    ASSERT_EQ(save("kinds.csv", windows), SaveResult::Saved);
    std::string table = FileContents(data / "kinds.csv");
    const std::string spectrum = "\"" + LangStr(Text::CsvKindSpectrum) + "\"";
    ASSERT_NE(table.find(spectrum), std::string::npos);
    table.replace(table.find(spectrum), spectrum.size(), "\"Histogram\"");
    WriteFile(data / "kinds.csv", table);

    ASSERT_EQ(reopen("kinds.csv"), LoadResult::Complete);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgCsvNotWaveform));
    EXPECT_THAT(WinAll(), ElementsAre(1, 2));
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

/// The values of the first blocks of the window's curve, as the window shows them: no value as `LvlNoValue`. An
/// envelope read from a table has its average as a further block.
std::vector<std::vector<double>> ShownValues(int window, std::size_t blockCount)
{
    const WaveDataRecord& curve = *WvShownCurve(WavActiveTrace(window));
    std::vector<std::vector<double>> blocks;
    for (const CurveBlock& block : std::span(curve.Blocks).first(blockCount)) {
        std::vector<double>& shown = blocks.emplace_back();
        const LockedElems<const std::int32_t> levels(block.LevelBlock, block.Count);
        for (const std::int32_t level : levels)
            shown.push_back(LvlIsReal(level) ? std::round((curve.YOffset + level * curve.LevelUnit) * 1E6) / 1E6
                                             : level);
    }
    return blocks;
}

TEST_F(Tables, TablesOfOtherToolsShowTheirValuesOrSayWhyNot)
{
    // An export that a csv writer has put between quotes, and tables that other tools wrote (tests/fixtures/
    // other_tools.py): a spreadsheet's in four languages, each with a column in the format #,##0.00 and one in #,##0,
    // and a csv writer's and pandas's that quote every cell. Each with the values that the tool shows.
    const std::vector<double> decimals{1000.5, 20000.75, -1500.5, 1000000.5};
    const std::vector<double> whole{1000001, 2500001, -1500000, 999};
    const std::vector<double> sine{0.841, 0.909, 0.141, -0.757, -0.959};
    const std::tuple<const char*, std::vector<std::vector<double>>, double> read[] = {
        {"quoted_export.csv", {{0, 1.25, -1.25}}, 1E-4},
        {"spreadsheet.csv", {{1000.5, 2000.25, 3000.5}}, 0.5},
        {"spreadsheet_french.csv", {decimals, {1000001, 20001, -1500000, 999}}, 1},
        {"spreadsheet_german.csv", {decimals, whole}, 1},
        {"spreadsheet_english.csv", {decimals, whole}, 1},
        {"spreadsheet_swiss.csv", {decimals, whole}, 1},
        {"csv_quote_all.csv", {sine}, 0.001},
        {"csv_quote_nonnumeric.csv", {sine}, 0.001},
        {"pandas_quote_all.csv", {{0.841, 0.909, LvlNoValue, -0.757, -0.959}}, 0.001},
    };
    for (const auto& [fixture, values, interval] : read) {
        copy_file(FixturePath(fixture), data / fixture);
        ASSERT_EQ(reopen(fixture), LoadResult::Complete) << fixture;
        EXPECT_THAT(takeMessages(), IsEmpty()) << fixture;
        ASSERT_THAT(WinAll(), ElementsAre(1)) << fixture;
        EXPECT_EQ(ShownValues(1, values.size()), values) << fixture;
        EXPECT_DOUBLE_EQ(shownCurve(1).SampleInterval, interval) << fixture;
    }

    // The program's own export of two groups, read and written again by a csv writer that quotes every cell, with the
    // empty cell between the groups as "".
    std::vector<std::tuple<std::vector<std::vector<double>>, double, std::vector<std::string>>> windows;
    for (const char* const fixture : {"export_two_groups.csv", "export_quoted_all.csv"}) {
        copy_file(FixturePath(fixture), data / fixture);
        ASSERT_EQ(reopen(fixture), LoadResult::Complete) << fixture;
        EXPECT_THAT(takeMessages(), IsEmpty()) << fixture;
        ASSERT_THAT(WinAll(), ElementsAre(1, 2)) << fixture;
        for (const int window : WinAll())
            windows.emplace_back(ShownValues(window, 1), shownCurve(window).SampleInterval, DescrLines(window));
    }
    ASSERT_EQ(windows.size(), 4U);
    EXPECT_EQ(std::get<0>(windows[0]), (std::vector<std::vector<double>>{{0, 0.07, 0.15, 0.22, 0.3, 0.37}}));
    EXPECT_THAT(std::get<2>(windows[0]), ElementsAre("Sonde 10:1"));
    EXPECT_EQ(windows[2], windows[0]);
    EXPECT_EQ(windows[3], windows[1]);

    // Tables that make no window say why: a row of column names, which pandas begins with the empty name of its
    // index, and a row without its x.
    copy_file(FixturePath("pandas_default.csv"), data / "pandas_default.csv");
    WriteFile(data / "names.csv", "\"t\",\"v\"\r\n0.0,1.5\r\n0.1,1.7\r\n0.2,1.9\r\n");
    WriteFile(data / "gap.csv", "0,1\n,2\n2,3\n");
    for (const auto& [file, message] : {std::pair("pandas_default.csv", Text::MsgCsvBadHeader),
                                        {"names.csv", Text::MsgCsvBadHeader},
                                        {"gap.csv", Text::MsgCsvUnreadable}}) {
        EXPECT_NE(reopen(file), LoadResult::Complete) << file;
        EXPECT_THAT(takeMessages(), ElementsAre(message)) << file;
        EXPECT_THAT(WinAll(), IsEmpty()) << file;
    }
}

TEST_F(Tables, ALoadCutShortAnywhereLeavesNoWindowAndSaysNothing)
{
    // Some 3 MB without header rows, which the reader's buffer takes a dozen times in each pass. The load is cut short
    // at one turn of the event loop after another, until it ends before the turn comes.
    constexpr int Rows = 300'000;
    std::string table;
    for (int row = 0; row < Rows; ++row)
        table += std::to_string(row) + ";" + std::to_string(row % 50) + ".5\n";
    WriteFile(data / "long.csv", table);
    int cutAt = 0;
    for (int turn = 1;; turn += 1 + turn / 4) {
        if (!openStoppedAt("long.csv", turn))
            break;
        EXPECT_THAT(takeMessages(), IsEmpty()) << turn;
        // The window of a curve that was read whole may stay.
        if (WinAll().empty())
            cutAt = turn;
        else
            EXPECT_EQ(shownCurve(1).SampleCount, Rows) << turn;
    }
    EXPECT_GT(cutAt, 3) << "the load is cut short in its middle";
    ASSERT_THAT(WinAll(), ElementsAre(1));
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

struct Edition {
    const char* Name;
    const char* Title;  ///< of the first row, to tell which language library was loaded
};

void PrintTo(const Edition& edition, std::ostream* out)
{
    *out << edition.Name;
}

/// The program with the language library of an edition.
class EditionTables : public FilesTest, public testing::WithParamInterface<Edition> {
protected:
    void SetUp() override
    {
        constexpr char TextLibrary[] = "kw47lng.so";
        std::filesystem::remove(folder / TextLibrary);
        std::filesystem::create_symlink(BuildFolder() / GetParam().Name / TextLibrary, folder / TextLibrary);
        FilesTest::SetUp();
    }
};

TEST_P(EditionTables, LabelEachHeaderRowAndTheDescription)
{
    // The label of each header row in turn, then that of the description's rows.
    constexpr int LabelIds[] = {11001, 11004, 11005, 11006, 11007, 11009, 11010, 11011, 11012,
                                11014, 11013, 11015, 11016, 11017, 11024, 11019, 11018, 11008};
    std::vector<std::string> expected;
    for (const int id : LabelIds)
        expected.push_back(LangStr(TextId{id}));
    ASSERT_EQ(expected.front(), GetParam().Title);

    const int wave = SampleWaveform();
    Describe(wave, {"a line"});
    ASSERT_EQ(save("labels.csv", {wave}), SaveResult::Saved);
    std::istringstream table(FileContents(data / "labels.csv"));
    std::vector<std::string> labels;
    for (std::string row; labels.size() < expected.size() && std::getline(table, row);) {
        if (row != "\r")  // the empty row between the description and the samples
            labels.push_back(row.starts_with('"') ? row.substr(1, row.find('"', 1) - 1) : row);
    }
    EXPECT_EQ(labels, expected);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionTables,
                         testing::Values(Edition{"enu", "Title"}, Edition{"ger", "Titel"}, Edition{"fra", "Titre"}),
                         [](const auto& edition) { return edition.param.Name; });

}  // namespace
