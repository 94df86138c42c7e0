/*
 * Checks how numbers, durations and dates are written as text and read back, mostly with tables of
 * input and expected result. Results depend on the default QLocale: the fixture sets US English,
 * and several tests change it for their last checks. Written values come as number and unit, which
 * the fixture joins with "|" so that one string shows both.
 */
#include "app/services/number_text.h"

#include "app/services/language.h"
#include "app/services/time_text.h"
#include "tests/support/app_test.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr std::nullopt_t Refused = std::nullopt;
// Dates are counted in days with the time of day as the fraction, so 18:00 adds 0.75.
constexpr double NewYearsEve2024 = 45657;

class NumberText : public AppTest {
protected:
    // A new fixture is built for each test, so a locale changed by one test does not reach the
    // next.
    NumberText() { QLocale::setDefault(QLocale("en_US")); }

    static std::string joined(const ValueText& text) { return text.Number + '|' + text.Unit; }
};

TEST_F(NumberText, FindsEngineeringExponents)
{
    // The exponent is a multiple of three taken from the magnitude, so -1234 gives 3. Values
    // without a usable one, such as 1E-19, zero, infinity and NaN, give 0.
    const std::pair<double, int> cases[] = {{0.00123, -3}, {-1234, 3}, {999.9, 0}, {1E-6, -6},    {1E-18, -18},
                                            {1E-19, 0},    {1E21, 21}, {0, 0},     {INFINITY, 0}, {NAN, 0}};
    for (const auto& [value, exponent] : cases)
        EXPECT_EQ(EngExponent(value), exponent) << value;
}

TEST_F(NumberText, PrefixesReadBackAsTheyAreWritten)
{
    for (int exponent = -18; exponent <= 12; exponent += 3)
        EXPECT_EQ(StrPrefixExp(StrExpPrefix(exponent)), exponent);
    // Writing knows one prefix more than reading: "P" is written for 15 but read back as 0.
    EXPECT_EQ(StrExpPrefix(15), "P");
    EXPECT_EQ(StrPrefixExp("P"), 0);
    EXPECT_EQ(StrExpPrefix(2), "?");
    EXPECT_EQ(StrExpPrefix(18), "?");
}

TEST_F(NumberText, WritesValuesWithTheirPrefix)
{
    // The resolution is the power of ten of the last digit, in the plain unit. With -5 and prefix
    // -3, 0.00123 V keeps two decimals and becomes 1.23 mV. Halves are rounded away from zero, so
    // 12.5 gives 13 and -2.5 gives -3, and a result of zero loses its minus sign.
    const struct {
        double value;
        int resolution;
        int prefix;
        const char* unit;
        const char* expected;
    } cases[] = {
        {0.00123, -5, -3, "V", "1.23|mV"}, {12500, 3, 3, "Hz", "13|kHz"},  {-2.5, 0, 0, "A", "-3|A"},
        {1.005, -2, 0, "V", "1.01|V"},     {-0.004, -2, 0, "V", "0.00|V"}, {9.996, -2, 0, "V", "10.00|V"},
        {0.5, -1, -3, " dB ", "0.5| dB "}, {1500, 0, 3, "", "1500|"},      {1E20, 0, 0, "V", "100000000000000000000|V"},
        {0.06, -1, 0, "%", "0.1|%"},       {NAN, 0, 0, "V", "??|V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(StrValPrefixText(c.value, c.resolution, c.prefix, c.unit)), c.expected);

    QLocale::setDefault(QLocale("de_DE"));
    // The decimal sign follows the locale, but no thousands separators are written.
    EXPECT_EQ(joined(StrValPrefixText(1234.5E-6, -7, -6, "s")), "1234,5|\xB5s");
}

TEST_F(NumberText, FindsThePlaceOfADigit)
{
    // Places are powers of ten, and zeros at either end are skipped: in "0.0050" the 5 is both
    // first and last, at -3. A number of zeros only gives the place of its last digit, and a huge
    // exponent stops at 32767.
    const struct {
        const char* number;
        std::array<int, 3> places;
    } cases[] = {{"0.0050", {-3, -3, -3}},
                 {"120.57", {2, -1, -2}},
                 {"-1.5E3", {3, 2, 2}},
                 {"0.00", {-2, -2, -2}},
                 {"10e99999999999", {32767, 32767, 32767}}};
    for (const auto& [number, places] : cases) {
        EXPECT_THAT(places,
                    testing::ElementsAre(StrDigitExp(number, Digit::First), StrDigitExp(number, Digit::FirstDecimal),
                                         StrDigitExp(number, Digit::Last)))
            << number;
    }
}

TEST_F(NumberText, SplitsAtTheFractionOrTheSeconds)
{
    for (const auto& [text, left] :
         {std::pair("12.5", "12"), {".5", ""}, {"1:02:03", "1:02"}, {"1:02", "1:02"}, {"", ""}}) {
        EXPECT_EQ(StrLeftOfSep(text), left);
        // The separator stays with the right part, so that the two parts together give the text
        // again. A single colon separates hours and minutes and is no place to split.
        EXPECT_EQ(std::string(left).append(StrRightOfSep(text)), text);
    }
}

TEST_F(NumberText, ReadsTypedValues)
{
    // The expected unit decides what a letter means: "5 m" is 5 for "m" but five minutes, 300, for
    // "s". With an empty unit the "k" of "7 kg" still counts as a prefix and gives 7000.
    const struct {
        const char* text;
        const char* unit;
        std::optional<double> expected;
    } cases[] = {
        {"2.5 mV", "V", 0.0025}, {" - 1,000.5k ", "V", -1000500},
        {".5\xB5V", "V", 5E-7},  {"5 m", "m", 5},
        {"5 mm", "m", 0.005},    {"3 Pa", "Pa", 3},
        {"5 m", "s", 300},       {"5 ms", "s", 0.005},
        {"2 hours", "s", 7200},  {"1 weeks", "s", 604800},
        {"1:30:00", "s", 5400},  {"7 kg", "", 7000},
        {"5 kV", "A", Refused},  {"5 V x", "V", Refused},
        {"5 m V", "V", Refused}, {"5.", "V", Refused},
        {"1E3", "V", Refused},   {"2 khours", "s", Refused},
        {"-", "V", Refused},     {"1:30:00", "V", Refused},
    };
    for (const auto& [text, unit, expected] : cases) {
        const auto value = StrParseScaleValue(text, unit, true);
        // Stops the test on a mismatch, so that a refused text cannot pass below as the value 0.
        ASSERT_EQ(value.has_value(), expected.has_value()) << text;
        EXPECT_DOUBLE_EQ(value.value_or(0), expected.value_or(0)) << text;
    }
    // With false the "m" is the prefix for a thousandth and not minutes.
    EXPECT_EQ(StrParseScaleValue("5 m", "s", false), 0.005);
    EXPECT_EQ(StrToNumber("1E999"), Refused);

    QLocale::setDefault(QLocale("de_DE"));
    EXPECT_EQ(StrParseScaleValue("1.000,5 V", "V", false), 1000.5);
    // Commas are thousands separators for this function even while the German locale is set.
    EXPECT_EQ(StrValNoCommas("1,000.5"), 1000.5);
}

TEST_F(NumberText, ReadsClockTimes)
{
    // The sign applies to the whole time: 3600 + 2 * 60 + 3.5 gives 3723.5, negated. Missing hours
    // count as 0, but both colons are needed, and minutes and seconds must stay below 60.
    EXPECT_EQ(StrParseTime(" -1:02:03.5 "), -3723.5);
    EXPECT_EQ(StrParseTime(":05:00"), 300);
    for (const char* text :
         {"", "1:60:00", "1:02", "1:02:", "1:02:60", "1:02:03.4.5", "a:02:03", "1:2:3:4", "1:02:1E1"})
        EXPECT_EQ(StrParseTime(text), Refused) << text;

    QLocale::setDefault(QLocale("de_DE"));
    EXPECT_EQ(StrParseTime("0:00:12,5"), 12.5);
    EXPECT_EQ(StrParseTime("0:00:12.5"), Refused);
}

TEST_F(NumberText, WritesDurations)
{
    // Units picks the largest unit that divides the duration evenly, so 5400 s are 90 m and not
    // 1.5 hours, and 0 comes out in weeks. Rounding precedes the split of the clock form: 59.96 at
    // one decimal becomes 00:01:00.0, never 60 seconds. Durations too long to show give question
    // marks.
    const struct {
        double seconds;
        int resolution;
        const char* clock;
        const char* units;
    } cases[] = {
        {3723.5, -1, "01:02:03.5|", "3723.5|s"},   {-5400, 0, "-01:30:00|", "-90|m"},
        {7200, 0, "02:00:00|", "2|hours"},         {86400, 0, "24:00:00|", "1|days"},
        {604800, 0, "168:00:00|", "1|weeks"},      {0, 0, "00:00:00|", "0|weeks"},
        {-0.0004, -3, "00:00:00.000|", "0.000|s"}, {59.96, -1, "00:01:00.0|", "60.0|s"},
        {-4E8, 0, "-??:??:??|", "-??|"},           {NAN, 0, "??:??:??|", "??|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joined(StrFormatDuration(c.seconds, DurationForm::Clock, c.resolution)), c.clock);
        EXPECT_EQ(joined(StrFormatDuration(c.seconds, DurationForm::Units, c.resolution)), c.units);
    }
}

TEST_F(NumberText, ReadsDatesInAnyPlausibleOrder)
{
    // The guess is only a preference: 13 cannot be a month, so "13/01/2024" is read with the day
    // first despite MonthFirst. Two-digit years such as 24 fall in this century.
    const struct {
        const char* date;
        DateGuess order;
        double expected;
    } cases[] = {
        {"12/31/2024", DateGuess::MonthFirst, NewYearsEve2024}, {"31.12.24", DateGuess::DayFirst, NewYearsEve2024},
        {"2024-12-31", DateGuess::MonthFirst, NewYearsEve2024}, {"13/01/2024", DateGuess::MonthFirst, 45304},
        {"1/2/2025", DateGuess::Regional, NewYearsEve2024 + 2},
    };
    for (const auto& [date, order, expected] : cases)
        EXPECT_DOUBLE_EQ(StrParseDateTime(date, "18:00:00", order), expected + 0.75) << date;
    // Texts that form no real date, such as February 30, give 0 even though the time is valid.
    for (const char* date : {"", "20241231", "12/31", "99/99/99", "2/30/2024", "0/0/0", "1/1/99999999999"})
        EXPECT_EQ(StrParseDateTime(date, "18:00:00", DateGuess::MonthFirst), 0) << date;

    QLocale::setDefault(QLocale("sv_SE"));
    // The regional order here is year first, so "25-01-02" is January 2, 2025, and an empty time
    // adds nothing.
    EXPECT_EQ(StrParseDateTime("25-01-02", "", DateGuess::Regional), NewYearsEve2024 + 2);
}

TEST_F(NumberText, ExpandsTitles)
{
    const std::string pattern = LangStr(TextId{16512}) + ' ' + LangStr(TextId{16513}) + ' ' + LangStr(TextId{16514});
    EXPECT_EQ(TtlExpandTemplate(pattern, "A", NewYearsEve2024 + 0.75), "A 12/31/2024 6:00:00 PM");
    // A date of 0 or one beyond the range leaves out date and time together with the blanks before
    // them. A pattern without markers keeps its trailing blank.
    EXPECT_EQ(TtlExpandTemplate(pattern, "A", 0), "A");
    EXPECT_EQ(TtlExpandTemplate(pattern, "A", 100001), "A");
    EXPECT_EQ(TtlExpandTemplate("plain ", "A", 1), "plain ");
}

}  // namespace
