#include "kw47/csv.h"
#include "tests/basics.h"
#include "tests/libs/test_curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

WaveDataRecord CurveOf(const std::vector<LevelList>& blocks)
{
    WaveDataRecord curve{.Time = 36527.5,
                         .YUnit = "V",
                         .LevelSpan = 255,
                         .LevelUnit = 0.001,
                         .YExponent = -3,
                         .XUnit = "s",
                         .SampleCount = static_cast<int>(blocks[0].size()),
                         .SampleInterval = 2};
    for (std::size_t i = 0; i < blocks.size(); ++i)
        curve.Blocks[i] = {.Count = curve.SampleCount, .LevelBlock = TestCurve::blockOf(blocks[i])};
    return curve;
}

/// Written with ";" and ",": an envelope with a description, and a shorter single curve.
constexpr std::string_view TwoGroups = "\"a\";\"5\" probe\"; ;;\"a\";\"5\" probe\"\r\n"
                                       "\"b\";1; ;;\"b\";2\r\n"
                                       "\"c\";\"two\"; ;;\"c\";\"one\"\r\n"
                                       "\"d\";01/02/00; ;;\"d\";01/02/00\r\n"
                                       "\"e\";12:00:00; ;;\"e\";12:00:00\r\n"
                                       "\"f\";2,0E+01; ;;\"f\";2,0E+01\r\n"
                                       "\"g\";0,E+00; ;;\"g\";0,E+00\r\n"
                                       "\"h\";1,000000E+01; ;;\"h\";1,000000E+01\r\n"
                                       "\"i\";3; ;;\"i\";2\r\n"
                                       "\"j\";\"s\"; ;;\"j\";\"s\"\r\n"
                                       "\"k\";\"5 us, but\"; ;;\"k\";\"5 us, but\"\r\n"
                                       "\"l\";5,00E-01; ;;\"l\";5,00E-01\r\n"
                                       "\"m\";0,E-03; ;;\"m\";0,E-03\r\n"
                                       "\"n\";5,000000E+02; ;;\"n\";5,000000E+02\r\n"
                                       "\"o\";256; ;;\"o\";256\r\n"
                                       "\"p\";\"V\"; ;;\"p\";\"V\"\r\n"
                                       "\"q\";\"\"; ;;\"q\";\"\"\r\n"
                                       "\"r\";\"a; b\"; ;; ; \r\n"
                                       "\r\n"
                                       "0,E+00;1,234E+00;-5,E-03;;0,E+00;0,E-03\r\n"
                                       "2,E+00;#NAN;1E+308;;2,E+00;7,0E-02\r\n"
                                       "4,E+00;-1E+308;1E+308;; ; \r\n";

class Table : public testing::Test {
protected:
    Table()
    {
        for (std::size_t row = 0; row < style.Labels.size(); ++row)
            style.Labels[row] = std::string(1, static_cast<char>('a' + row));
    }

    void TearDown() override { CsvFileClose(file); }

    CsvStatus write(const std::vector<CsvGroup>& groups)
    {
        CsvFileClose(file);
        CsvFileCreate(file, path);
        return CsvSvCurves(*file, groups, style, progress);
    }

    void open(std::string_view text)
    {
        CsvFileClose(file);
        WriteFile(path, text);
        ASSERT_EQ(CsvFileOpen(file, path), CsvStatus::Success);
        ASSERT_EQ(CsvGetSep(*file, separator, '|'), CsvStatus::Success);
    }

    CsvStatus read(std::string_view text, int group = 1)
    {
        open(text);
        curve = {};
        labels = style.Labels;
        return CsvRdWv(*file, labels, group, window, trace, curve, progress, separator);
    }

    LevelList numbersIn(ElemBlock block) const
    {
        const LockedElems<const std::int32_t> numbers(block, curve.SampleCount);
        return {numbers.begin(), numbers.end()};
    }

    std::vector<double> values(int block = 0) const
    {
        std::vector<double> result;
        for (const std::int32_t level : numbersIn(curve.Blocks[block].LevelBlock))
            result.push_back(LvlIsReal(level) ? std::round((curve.YOffset + level * curve.LevelUnit) * 1E6) / 1E6
                                              : level);
        return result;
    }

    const ScratchFolder folder;
    std::filesystem::path path = folder / "table.csv";
    CsvStyle style{';', ',', {}, {"one", "two", "three"}, "lines", "f", "size", "angle", "deg"};
    CsvFile* file = nullptr;
    char separator = 0;
    CsvLabels labels;
    WindowRecord window;
    TraceRecord trace;
    WaveDataRecord curve;
    std::int32_t progress = 0;
};

TEST_F(Table, IsWrittenToTheByteUnderAnyLocale)
{
    const GermanLocale german;
    const WindowRecord described{.DescrCount = 1, .Descr = {"a; b"}};
    trace = {.Name = "5\" probe", .YPerDiv = 0.5, .YCentre = 0.0004, .XTitle = "5 \xB5s, but", .XPerDiv = 20};
    const WaveDataRecord envelope = CurveOf({{1234, LvlNoValue, LvlInvalid}, {-5, LvlOverRange, LvlOverRange}});
    const WaveDataRecord single = CurveOf({{0, 70}});
    ASSERT_EQ(write({CsvWaveGroup{&described, trace, &envelope}, CsvWaveGroup{&window, trace, &single}}),
              CsvStatus::Success);
    EXPECT_EQ(FileContents(path), TwoGroups);
    EXPECT_EQ(progress, 3);

    path = "/dev/full";
    EXPECT_EQ(write({CsvWaveGroup{&window, trace, &single}}), CsvStatus::WriteError);
}

TEST_F(Table, HoldsTheHarmonicsOfASpectrum)
{
    const SpViewRecord view;
    const SpDataRecord data{.Curve = CurveOf({{0}}),
                            .Periods = 2,
                            .Fundamental = 50,
                            .LineSpacing = 25,
                            .ReBlock = TestCurve::blockOf<double>({-1, 9, 0}),
                            .ImBlock = TestCurve::blockOf<double>({0, 9, -2})};
    ASSERT_EQ(write({CsvSpectrumGroup{&window, &view, &data, 2}}), CsvStatus::Success);
    EXPECT_THAT(FileContents(path), testing::EndsWith("\"p\";\"V\";\"deg\"\r\n\"q\";\"size\";\"angle\"\r\n\r\n"
                                                      "0,000000E+00;1,000000E+00;0,000000E+00\r\n"
                                                      "5,000000E+01;2,000000E+00;2,700000E+02\r\n"));
}

TEST_F(Table, IsReadGroupByGroup)
{
    const GermanLocale german;
    ASSERT_EQ(read(TwoGroups), CsvStatus::Success);
    EXPECT_THAT(values(0), ElementsAre(1.234, LvlNoValue, LvlInvalid));
    EXPECT_THAT(values(1), ElementsAre(-0.005, LvlNoValue, LvlOverRange));
    EXPECT_EQ(std::tie(curve.Name, trace.XTitle, window.Descr[0]), std::tuple("5\" probe", "5 \xB5s, but", "a; b"));
    EXPECT_EQ(std::tie(curve.SampleInterval, curve.LevelSpan, labels[CsvRowDate]), std::tuple(2, 255, "01/02/00"));

    ASSERT_EQ(read(TwoGroups, 2), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(0, 0.07));
    EXPECT_EQ(window.DescrCount, 0);

    for (const auto& [group, expected] :
         {std::pair(1, CsvMatch::OtherKind), {2, CsvMatch::Found}, {3, CsvMatch::NoGroup}}) {
        CsvMatch match{};
        EXPECT_EQ(CsvWvExist(*file, group, "one", ';', match), CsvStatus::Success);
        EXPECT_EQ(match, expected);
    }

    // A row of column names takes the place of the header rows: the kind is a number, or nothing.
    for (const std::string table :
         {"\"t\";\"v\"\n0;1,5\n1;1,7\n", ";t;v\n0;0;1,5\n1;1;1,7\n", "\"t\";\"v\"\n0;1\n1\n"}) {
        CsvMatch match{};
        open(table);
        EXPECT_EQ(CsvWvExist(*file, 1, "one", separator, match), CsvStatus::BadHeader) << table;
    }
}

TEST_F(Table, NumbersBetweenQuotesReadAsBareOnes)
{
    // Every number of a table as it was written, put between quotes, as writers do that quote all cells.
    trace = {.Name = "probe", .YPerDiv = 0.5, .YCentre = 0.25, .XTitle = "5 \xB5s", .XPerDiv = 20};
    const WaveDataRecord envelope = CurveOf({{1234, LvlNoValue, -7}, {-5, LvlOverRange, 12}});
    const WaveDataRecord single = CurveOf({{0, 70, -70, 3}});
    const WindowRecord described{.DescrCount = 1, .Descr = {"10:1"}};
    ASSERT_EQ(write({CsvWaveGroup{&described, trace, &envelope}, CsvWaveGroup{&window, trace, &single}}),
              CsvStatus::Success);
    const std::string bare = FileContents(path);
    // The numbers alone between quotes; and every cell, with the empty one between the groups as "" and a blank as
    // " ", as a csv writer that quotes all puts them.
    std::string quoted;
    std::string everyCell;
    for (std::size_t start = 0; start < bare.size();) {
        const std::size_t end = bare.find_first_of(";\r\n", start);
        const std::string cell = bare.substr(start, end - start);
        const bool text = cell.starts_with('"');
        quoted += cell.empty() || cell == " " || text ? cell : '"' + cell + '"';
        everyCell += text || (cell.empty() && bare[end] != ';' && (start == 0 || bare[start - 1] != ';'))
                         ? cell
                         : '"' + cell + '"';
        quoted += bare[end];
        everyCell += bare[end];
        start = end + 1;
    }
    ASSERT_THAT(quoted, testing::HasSubstr("\"h\";\"1,000000E+01\""));
    ASSERT_THAT(everyCell, testing::HasSubstr("\"b\";\"1\";\" \";\"\";\"b\";\"2\"\r\n"));
    ASSERT_THAT(everyCell, testing::HasSubstr("\r\n\r\n\"0,E+00\";"));

    for (const int group : {1, 2}) {
        ASSERT_EQ(read(bare, group), CsvStatus::Success);
        const WaveDataRecord expected = curve;
        const std::vector blocks{values(0), values(1)};
        const WindowRecord bareWindow = window;
        for (const std::string& table : {quoted, everyCell}) {
            ASSERT_EQ(read(table, group), CsvStatus::Success) << group << table;
            EXPECT_EQ(values(0), blocks[0]) << group;
            EXPECT_EQ(values(1), blocks[1]) << group;
            EXPECT_EQ(std::tie(curve.SampleCount, curve.SampleInterval, curve.LevelUnit, curve.YOffset),
                      std::tie(expected.SampleCount, expected.SampleInterval, expected.LevelUnit, expected.YOffset))
                << group;
            EXPECT_EQ(std::tie(curve.XExponent, curve.YExponent), std::tie(expected.XExponent, expected.YExponent));
            EXPECT_EQ(std::tie(window.DescrCount, window.Descr, window.DescrVisible),
                      std::tie(bareWindow.DescrCount, bareWindow.Descr, bareWindow.DescrVisible))
                << group;
        }
    }
}

TEST_F(Table, ALongCurveKeepsItsEvenSpacing)
{
    // Seven digits of 100000 / 3 samples per division would put the last samples off their places.
    WaveDataRecord saved = CurveOf({LevelList(70000, 1)});
    saved.SampleInterval = 3;
    ASSERT_EQ(write({CsvWaveGroup{&window, {.YPerDiv = 1, .XPerDiv = 100000}, &saved}}), CsvStatus::Success);
    ASSERT_EQ(read(FileContents(path)), CsvStatus::Success);
    EXPECT_EQ(std::tie(curve.SampleInterval, curve.Blocks[0].XIndexBlock), std::tuple(3, 0U));
    int count = 0;
    EXPECT_EQ(CsvWvSmps(*file, 1, ';', count), CsvStatus::Success);
    EXPECT_EQ(count, 70000);
}

TEST_F(Table, ItsSeparatorIsDetected)
{
    const std::pair<const char*, char> cases[] = {
        {"1,5;2,7", ';'},
        {"1.5,2.7", ','},
        {"1.5; 2.5", ';'},
        {"0;1,5", ';'},
        {"0\t1,5", '\t'},
        {"1 2", '\0'},
        {"", '\0'},
        {"time volt\n1,2", ','},
        {"\"a\" \t\"b\"", '\t'},
        {"\"a\"|1", '|'},
        // No-break spaces in UTF-8 and apostrophes that group digits, and a row of numbers that has some between
        // quotes.
        {"0;1\302\240000,50", ';'},
        {"0;1\342\200\257000\342\200\257001", ';'},
        {"0,1'000.5", ','},
        {"0,\"1,000.50\"", ','},
        {"\"0.001\",\"0.818\"", ','},
    };
    for (const auto& [text, expected] : cases) {
        open(text);
        EXPECT_EQ(separator, expected) << text;
    }
}

TEST_F(Table, WithoutHeaderRowsTheScalesComeFromAllNumbers)
{
    ASSERT_EQ(read("0,0\r0.5,1.25\n1,1E+308\r\n1.5,-1E+308\n2,1E-308\n2.5,#NAN"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(0, 1.25, LvlOverRange, LvlInvalid, LvlInvalid, LvlNoValue));
    EXPECT_EQ(std::tie(curve.SampleInterval, curve.Name), std::tuple(0.5, "a"));
    // The largest value as a tool writes it in full, with "%f".
    ASSERT_EQ(read("0,0.5\n1," + std::string("1") + std::string(308, '0') + ".000000\n2,-1.25\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(0.5, LvlOverRange, -1.25));

    // Grouped digits, a gap in the column, which is no value, an empty line, which ends the table, and the mark that
    // some programs put at the start of a text file.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    ASSERT_EQ(read("0;1.000,5\n1;2 000,25\n2;3.000,5\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(1000.5, 2000.25, 3000.5));
    // Spreadsheets in French group with a no-break space, which the code page has at 0xA0 (octal 240).
    ASSERT_EQ(read("0;1\240000,5\n1;2\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(1000.5, 2));
    ASSERT_EQ(read("0,1\n1,\n2,3\n3,4\n\n4,5\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(1, LvlNoValue, 3, 4));
    ASSERT_EQ(read(std::string(ByteOrderMark) + "0;1\n1;2\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(1, 2));
    // Numbers between quotes, in every cell or some, as csv writers put them, with an empty cell between quotes.
    ASSERT_EQ(read("\"0.001\",\"0.818\"\r\n\"0.002\",\"-0.5\"\r\n\"0.003\",\"\"\r\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(0.818, -0.5, LvlNoValue));
    EXPECT_EQ(curve.SampleInterval, 0.001);
    ASSERT_EQ(read("0,\"1,000.50\"\n1,\"-1,500.50\"\n2,999\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(1000.5, -1500.5, 999));

    ASSERT_EQ(read("0;1\n2;1\n4;1\n6;1\n"), CsvStatus::Success);
    EXPECT_EQ(std::tie(curve.SampleInterval, curve.Blocks[0].XIndexBlock), std::tuple(2, 0U));

    ASSERT_EQ(read("0;1\n1;1\n3;1\n"), CsvStatus::Success);
    EXPECT_THAT(numbersIn(curve.Blocks[0].XIndexBlock), ElementsAre(0, 1, 3));

    ASSERT_EQ(read("0;1;1\n5;2;2,125\n"), CsvStatus::Success);
    EXPECT_THAT(values(1), ElementsAre(1, 2.125));
    EXPECT_EQ(curve.SampleInterval, 5);
}

TEST_F(Table, ReadsRowsUpToTheLongestLine)
{
    // Further groups fill the second row to 32767 characters, the most that a line may have.
    const std::string longRow = "1;2" + [] {
        std::string groups;
        for (int group = 0; group < 10920; ++group)
            groups += ";;7";
        return groups;
    }() + "7777";
    ASSERT_EQ(longRow.size(), 32767U);
    ASSERT_EQ(read("0;1\n" + longRow + "\n"), CsvStatus::Success);
    EXPECT_THAT(values(), ElementsAre(1, 2));

    EXPECT_EQ(read("0;1\n" + longRow + "7\n"), CsvStatus::BadRow);
}

/// Sample rows under the header rows of the first group of `TwoGroups`, repeated for each of `groups` groups, with
/// `rows` rows.
std::string SampleTable(int rows, std::string_view samples, int groups = 1)
{
    std::string table;
    const std::string_view header = TwoGroups.substr(0, TwoGroups.find("\r\n\r\n") + 2);
    for (std::size_t start = 0; start < header.size();) {
        const std::size_t end = header.find("\r\n", start);
        const std::string_view line = header.substr(start, end - start);
        const std::string cells =
            line.starts_with("\"i\"") ? "\"i\";" + std::to_string(rows) : std::string(line.substr(0, line.find(";;")));
        for (int group = 0; group < groups; ++group)
            table += (group > 0 ? ";;" : "") + cells;
        table += "\r\n";
        start = end + 2;
    }
    return table + "\r\n" + std::string(samples);
}

TEST_F(Table, FaultsHaveTheirCodes)
{
    const auto with = [](std::string_view old, std::string_view replacement) {
        return std::string(TwoGroups).replace(TwoGroups.find(old), old.size(), replacement);
    };
    const std::pair<std::string, CsvStatus> cases[] = {
        {"0;9E307\n1;-9E307\n", CsvStatus::BadNumbers},
        {"1;1\n1;2\n", CsvStatus::BadRow},
        {"0;1;2;3;4\n", CsvStatus::BadRow},
        {"0;1\n" + std::string(40000, '1'), CsvStatus::BadRow},
        {with("5,000000E+02", "0"), CsvStatus::BadHeader},
        {with("\"i\";3", "\"i\";2000000000"), CsvStatus::BadRow},
        {with("a; b", std::string(8189, 'x')), CsvStatus::OutOfMemory},
        {std::string(TwoGroups.substr(0, TwoGroups.find("\r\n\r\n"))), CsvStatus::NoData},
        // Marks that cannot be read one way, in the samples and in the header rows.
        {SampleTable(2, "0;0;0\r\n4;1,2.3,4;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;1.000 000,5;0\r\n"), CsvStatus::BadRow},
        {with("5,00E-01", "1,2.3,4"), CsvStatus::BadHeader},
        {"0;1\n1;1,2.3,4\n", CsvStatus::BadRow},
        // A mark that stands more than once but not every three digits, and digits behind the number that was read.
        {SampleTable(2, "0;0;0\r\n4;1.2.3;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;3.3.3;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;2 5;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;1'2'3;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;1 0000;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;1,5 100;0\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;1,00,000.5;0\r\n"), CsvStatus::BadRow},
        {with("5,00E-01", "1.2.3"), CsvStatus::BadHeader},
        {with("5,00E-01", "2 5"), CsvStatus::BadHeader},
        {"0;1\n1;1.2.3\n", CsvStatus::BadRow},
        {"0;1\n1;2 5\n", CsvStatus::BadRow},
        // Quotes around nothing behind the first two cells of a group end it, as an empty cell does.
        {SampleTable(2, "0;0;0\r\n4;;\r\n"), CsvStatus::BadRow},
        {SampleTable(2, "0;0;0\r\n4;\"\";\"\"\r\n"), CsvStatus::BadRow},
        // A row without its x.
        {"0,1\n,2\n2,3\n", CsvStatus::BadNumbers},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(read(text), expected) << text.substr(0, 300);
        EXPECT_EQ(curve.Blocks[0].LevelBlock, 0U);
    }
    ASSERT_EQ(read(with("1,234E+00", "1E+30")), CsvStatus::Success);
    EXPECT_EQ(values()[0], LvlOverRange) << "a level beyond 32 bits must not wrap";
}

TEST_F(Table, CellsOfANumberAloneReadAsAnyOther)
{
    // The levels of an envelope in thousandths. A blank behind the x of a row, which the reader drops, makes it read
    // the row cell by cell; without it, the cells that hold only a number are taken where they stand.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"1.5", 1500},
        {"-0", 0},
        {"+2.5", 2500},
        {"1e-3", 1},
        {"-1.25E-1", -125},
        {"1,5", 1500},
        {"1e400", LvlOverRange},
        {"-1e400", LvlInvalid},
        {"1E-308", LvlInvalid},
        {"1e-400", 0},
        {"0x10", 100},
        {"2.5V", 2500},
        {"\"3\"", 3000},
        {"\"6.9\"", 6900},
        {"\"043.700\"", 43700},
        {"\"-594\"", -594000},
        {"\" -1.0000E+01 \"", -10000},
        {"\" \"", LvlNoValue},
        {"\"3 V\"", 3000},
        {"#NAN", LvlNoValue},
        {"+-1", LvlNoValue},
        {"inf", LvlNoValue},
        {".5", 500},
        {"5.", 5000},
        {"1e", 1000},
        // Both marks: the marks before the last one group the digits.
        {"1.000,5", 1000500},
        {"1,000.5", 1000500},
        {"-1.000.250,0E-3", -1000250},
        {"\"1.000,5\"", 1000500},
        {"1.000,5 V", 1000500},
        // A blank, a no-break space in the code page or in UTF-8, or an apostrophe groups the digits where groups of
        // three follow it, whatever follows them.
        {"1 000,5", 1000500},
        {"1 000", 1000000},
        {"1 000.5", 1000500},
        {"1\240000,5", 1000500},
        {"1\240000", 1000000},
        {"1\302\240000,50", 1000500},
        {"-1\302\240500,50", -1500500},
        {"1\302\240000\302\240000,5", 1000000500},
        {"1\342\200\257000,5", 1000500},
        {"20\342\200\257001", 20001000},
        {"1 000 001", 1000001000},
        {"1 000 V", 1000000},
        {"1'000.5", 1000500},
        {"1'000'000", 1000000000},
        // A mark that stands more than once groups the digits, where it stands every three digits.
        {"1.000.001", 1000001000},
        {"-1.500.000", -1500000000},
        {"\"1,000,001\"", 1000001000},
        // A lone mark is the decimal separator, as are other characters, and the units behind a number stay out of it.
        {"1.000", 1000},
        {"1,000", 1000},
        {"20.001", 20001},
        {"1'5", 1500},
        {"2,5 V", 2500},
        {"7E+00", 7000},
        // A number is read whole, however long, as tools write the largest in full.
        {"1.2" + std::string(124, '0') + "e-3", 1},
    };
    for (const auto& [cell, level] : cases) {
        for (const std::string_view blank : {"", " "}) {
            const std::string row = "4" + std::string(blank) + ";" + cell + ";" + cell;
            ASSERT_EQ(read(SampleTable(2, "0;0;0\r\n" + row + "\r\n")), CsvStatus::Success) << row;
            EXPECT_THAT(numbersIn(curve.Blocks[1].LevelBlock), ElementsAre(0, level)) << row;
        }
    }
}

TEST_F(Table, RowsOfNumbersAloneReadAsAnyOther)
{
    // Rows taken where they stand, rows followed by a further group, which are found as lines first, rows of a second
    // group behind a first one of other cells, and rows read cell by cell for the blank behind their x. Each with any
    // line end, and the last one with none.
    std::mt19937 random(36);
    std::uniform_real_distribution<double> value(-2E6, 2E6);
    const char* const forms[] = {"%.17g", "%.3f", "%E", "%.0f", "%.9e", "%+g"};
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::array<std::string, 4> tables;
    constexpr int Rows = 3000;
    for (int row = 0; row < Rows; ++row) {
        char cell[2][64];
        for (char* text : cell)
            std::snprintf(text, 64, forms[random() % std::size(forms)], value(random));
        const std::string x = std::to_string(2 * row);
        const std::string end = row + 1 < Rows ? ends[random() % std::size(ends)] : "";
        tables[0] += x + ";" + cell[0] + ";" + cell[1] + end;
        tables[1] += x + ";" + cell[0] + ";" + cell[1] + ";;9" + end;
        tables[2] += x + " ;" + cell[0] + ";" + cell[1] + end;
        tables[3] += x + ";" + cell[1] + ";" + cell[0] + ";\"a;;b\";;" + x + ";" + cell[0] + ";" + cell[1] + end;
    }
    ASSERT_EQ(read(SampleTable(Rows, tables[2])), CsvStatus::Success);
    const std::array cellByCell{numbersIn(curve.Blocks[0].LevelBlock), numbersIn(curve.Blocks[1].LevelBlock)};
    for (const auto& [table, group] : {std::pair(tables[0], 1), {tables[1], 1}, {tables[3], 2}}) {
        ASSERT_EQ(read(SampleTable(Rows, table, group), group), CsvStatus::Success) << group;
        EXPECT_EQ(numbersIn(curve.Blocks[0].LevelBlock), cellByCell[0]) << group;
        EXPECT_EQ(numbersIn(curve.Blocks[1].LevelBlock), cellByCell[1]) << group;
    }
}

}  // namespace
