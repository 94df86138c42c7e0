#include "libs/csv/plain_rows.h"

#include "kw47/csv.h"
#include "libs/csv/cells.h"
#include "libs/csv/numbers.h"
#include "libs/failure.h"
#include "tests/basics.h"
#include "tests/libs/csv/random_choices.h"
#include "tests/libs/test_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <string>
#include <tuple>

namespace {

constexpr int Rows = CasesFor(600'000);

/// Rows of two cells as tools write them, some with a separator behind the last, most of plain numbers in every form a
/// number takes, and the rest of what only the cell by cell reading can take: decimal commas, grouped digits, quotes,
/// blanks, units, marks of no value, texts, and numbers too long or too large for the short reading.
class RandomRows : RandomChoices {
public:
    /// Moderate numbers fit the scales of one curve: few digits, exponents of one digit, and no cell that a reading of
    /// grouped digits could take for a doubtful number and refuse.
    explicit RandomRows(bool moderate = false) : RandomChoices(43), m_moderate(moderate) {}

    /// The row, with its line end, valid up to the next.
    std::string_view next(char separator)
    {
        m_text.clear();
        cell();
        m_text += separator;
        cell();
        if (below(8) == 0)
            m_text += separator;
        m_text += pick({"\n", "\r\n", "\r", ""});
        return m_text;
    }

private:
    void digits(int count)
    {
        for (int i = 0; i < count; ++i)
            m_text += static_cast<char>('0' + below(10));
    }

    void number()
    {
        m_text += pick({"", "", "", "-", "+"});
        digits(below(4) == 0 && !m_moderate ? 14 + below(6) : below(9));
        if (below(3) != 0) {
            m_text += '.';
            digits(below(8));
        }
        if (below(4) == 0) {
            m_text += pick({"e", "E", "E+", "e-", "E-0", "e+00"});
            digits(m_moderate ? below(2) : below(8) == 0 ? 3 + below(18) : below(3));
        }
    }

    void cell()
    {
        if (below(4) != 0)
            return number();
        switch (below(12) + (m_moderate && below(2) == 0 ? 5 : 0)) {
        case 0:
            m_text += pick({"1,5", "1 000,5", "1\240000,25", "-2.000,5", "1.000.001", "1'000.5", "20 001"});
            break;
        case 1:
            m_text += '"';
            number();
            m_text += '"';
            break;
        case 2:
            m_text += pick({" ", "  "});
            number();
            break;
        case 3:
            number();
            m_text += pick({" ", " V", "V", "#"});
            break;
        case 4:
            m_text += m_moderate ? pick({"#NAN", "", "inf", "-", ".", "+-1", "E5", "\"\""})
                                 : pick({"#NAN", "", "inf", "nan", "0x10", "-", ".", "+-1", "E5", "\"\"", "a"});
            break;
        case 5:
            m_text += m_moderate ? "1E308" : "1E" + std::to_string(290 + below(130));
            break;
        case 6:
            m_text += "0." + std::string(m_moderate ? 3 : 120 + below(20), '0') + "1";
            break;
        default:
            number();
            if (!m_moderate)
                m_text += pick({".", ".5", "e", "E+", "-"});
        }
    }

    bool m_moderate;
    std::string m_text;
};

std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

/// What the cell by cell reading makes of a cell: its number and its last digit's power of ten, nothing for no
/// number, and the status where it refuses the cell.
using CellReading = std::tuple<std::optional<std::uint64_t>, int, int>;

CellReading generalReading(std::string_view cell)
{
    std::optional<std::uint64_t> bits;
    int exponent = 0;
    const int status = formats::attempt<CsvStatus>([&] {
                           if (const auto value = csv::parseNumber(cell)) {
                               bits = bitsOf(*value);
                               exponent = csv::lastDigitExponent(cell);
                           }
                       }) == CsvStatus::Success
                           ? 0
                           : 1;
    return {bits, exponent, status};
}

TEST(PlainRows, ReadToTheBitAsCellByCell)
{
    // Each row where it stands in the bytes, with more behind it or as the last of a file, as the survey of a table
    // finds it, against its cells found in the line and read one by one.
    RandomRows rows;
    int failures = 0;
    int taken = 0;
    for (int i = 0; i < Rows && failures < 10; ++i) {
        const char separator = ",;\t"[i % 3];
        const std::string text = std::string(rows.next(separator)) + (i % 7 == 0 ? "" : "9,9\n");
        const std::string_view line = std::string_view(text).substr(0, text.find_first_of("\r\n"));

        std::array<csv::PlainNumber, 2> numbers;
        const std::size_t length = csv::plainSurveyRowOf(text, separator, numbers);
        bool same = true;
        if (length > 0) {
            ++taken;
            const csv::Cells cells(line, 1, separator);
            same = length == line.size() && cells.count() == 2;
            for (int cell = 0; cell < 2 && same; ++cell) {
                const auto [bits, exponent, status] = generalReading(cells[cell]);
                same = status == 0 && bits == bitsOf(numbers[cell].Value) && exponent == numbers[cell].Exponent;
            }
        }
        bool hasX = false;
        const int status = formats::attempt<CsvStatus>([&] { hasX = !csv::Cells(line, 1, separator)[0].empty(); }) ==
                                   CsvStatus::Success
                               ? 0
                               : 1;
        if (const auto certain = csv::hasFirstCell(line, separator))
            same = same && status == 0 && *certain == hasX;

        if (!same) {
            ADD_FAILURE() << std::setprecision(17) << "\"" << line << "\": taken as " << numbers[0].Value << " ("
                          << numbers[0].Exponent << ") and " << numbers[1].Value << " (" << numbers[1].Exponent << ")";
            ++failures;
        }
    }
    // Most rows hold plain numbers in both cells, and they take the quick way.
    EXPECT_GT(taken, Rows / 4);
}

/// A table without header rows read twice: once with the rows as they are, and once with a blank behind each x, which
/// makes every row go through the cells one by one.
class HeaderlessTable : public testing::Test {
protected:
    struct Reading {
        CsvStatus Status = CsvStatus::Success;
        TestCurve Curve;
        TraceRecord Trace;
        int Count = 0;
    };

    void read(const std::string& table, Reading& reading)
    {
        WriteFile(path, table);
        CsvFile* file = nullptr;
        ASSERT_EQ(CsvFileOpen(file, path), CsvStatus::Success);
        CsvLabels labels;
        WindowRecord window;
        std::int32_t progress = 0;
        EXPECT_EQ(CsvWvSmps(*file, 1, ';', reading.Count), CsvStatus::Success);
        reading.Status = CsvRdWv(*file, labels, 1, window, reading.Trace, reading.Curve, progress, ';');
        // The survey counts its rows as progress, and the reading counts them again from where it was.
        if (reading.Status == CsvStatus::Success) {
            EXPECT_EQ(progress, reading.Curve.SampleCount);
        }
        CsvFileClose(file);
    }

    static LevelList numbersIn(ElemBlock block, int count)
    {
        if (block == 0)
            return {};
        const LockedElems<const std::int32_t> numbers(block, count);
        return {numbers.begin(), numbers.end()};
    }

    static void expectSame(const Reading& quick, const Reading& general)
    {
        ASSERT_EQ(quick.Status, CsvStatus::Success);
        ASSERT_EQ(general.Status, CsvStatus::Success);
        EXPECT_EQ(quick.Count, general.Count);
        const auto scales = [](const Reading& reading) {
            const WaveDataRecord& curve = reading.Curve;
            return std::tuple(curve.SampleCount, bitsOf(curve.SampleInterval), curve.XExponent, bitsOf(curve.XStart),
                              bitsOf(curve.XOrigin), bitsOf(curve.LevelUnit), curve.YExponent, curve.LevelSpan,
                              bitsOf(curve.YOffset), bitsOf(reading.Trace.YCentre));
        };
        EXPECT_EQ(scales(quick), scales(general));
        const int count = general.Curve.SampleCount;
        for (int block = 0; block < 3; ++block) {
            EXPECT_EQ(numbersIn(quick.Curve.Blocks[block].LevelBlock, count),
                      numbersIn(general.Curve.Blocks[block].LevelBlock, count))
                << block;
        }
        EXPECT_EQ(numbersIn(quick.Curve.Blocks[0].XIndexBlock, count),
                  numbersIn(general.Curve.Blocks[0].XIndexBlock, count));
    }

    const ScratchFolder folder;
    const std::filesystem::path path = folder / "table.csv";
};

TEST_F(HeaderlessTable, TheQuickWayGivesTheScalesAndLevelsOfTheCells)
{
    // Rising x values, evenly spaced or not, y values of every form among rows that only the cells can take, one or
    // two columns, and a first row that is read cell by cell either way.
    RandomRows random(true);
    for (const int columns : {1, 2}) {
        for (const bool irregular : {false, true}) {
            std::string plain;
            std::string blanked;
            for (int row = 0; row < 2000; ++row) {
                const std::string x = irregular ? std::to_string(row * 3 + row % 2) + ".25" : std::to_string(row);
                // Before the column of every form, another of its own range and finest digit.
                const std::string_view cells = random.next(';');
                std::string y =
                    columns == 2 ? ";" + std::to_string(row % 700 - 300) + "." + std::to_string(row % 7) : "";
                y += ";" + std::string(cells.substr(0, cells.find(';')));
                plain += x + y + "\r\n";
                blanked += x + " " + y + "\r\n";
            }
            SCOPED_TRACE(testing::Message() << columns << " columns, irregular " << irregular);
            Reading quick;
            Reading general;
            read(plain, quick);
            read(blanked, general);
            expectSame(quick, general);
        }
    }
}

TEST_F(HeaderlessTable, EachReadOfTheFileAsksTheCallerWhetherToCutItShort)
{
    // Some 1.2 MB, which take the reader's buffer of 256 KB five times.
    std::string table;
    for (int row = 0; row < 100'000; ++row)
        table += std::to_string(row) + ";1,5\n";
    WriteFile(path, table);
    CsvFile* file = nullptr;
    ASSERT_EQ(CsvFileOpen(file, path), CsvStatus::Success);
    static int asked = 0;
    static int allowed = 3;
    CsvFileCutShort(*file, [] { return ++asked >= allowed; });
    int count = 0;
    EXPECT_EQ(CsvWvSmps(*file, 1, ';', count), CsvStatus::Stopped);
    EXPECT_EQ(asked, 3);

    char separator = 0;
    allowed = 0;
    EXPECT_EQ(CsvGetSep(*file, separator, '|'), CsvStatus::Stopped);
    CsvLabels labels;
    WindowRecord window;
    TraceRecord trace;
    TestCurve curve;
    std::int32_t progress = 0;
    for (const int more : {1, 5}) {
        asked = 0;
        allowed = more;
        EXPECT_EQ(CsvRdWv(*file, labels, 1, window, trace, curve, progress, ';'), CsvStatus::Stopped) << more;
        EXPECT_EQ(curve.SampleCount, 0);
        EXPECT_EQ(curve.Blocks[0].LevelBlock, 0U);
    }
    allowed = 1000;
    EXPECT_EQ(CsvRdWv(*file, labels, 1, window, trace, curve, progress, ';'), CsvStatus::Success);
    EXPECT_EQ(curve.SampleCount, 100'000);
    CsvFileClose(file);
}

}  // namespace
