/*
 * Checks the path of a number from the instrument's text to the digits on the display. Text is
 * first judged as overload or plausible, then cleaned and brought to whole digits with an
 * exponent, the form in which the display tests pass their values. Formatting returns the digits
 * together with a power of ten for the unit prefix. The last test covers the list of readings,
 * where damaged entries must not spoil the others.
 */
#include "app/screens/meter/reading_numbers.h"

#include "app/screens/meter/display_format.h"
#include "app/screens/meter/reading_list.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

namespace {

using enum FormatKind;

TEST(ReadingNumbers, RecognisesOverloadsHoweverTheyAreWritten)
{
    // The instrument writes a decimal point, which must be understood under a German locale too.
    const GermanLocale german;
    EXPECT_EQ(MtOverload("9.90E+37"), Overload::Above);
    // The value counts and not the spelling: 99E 36 equals 9.9E+37, and 991E35 equals 9.91E+37,
    // which stands for no value.
    EXPECT_EQ(MtOverload("+99E 36"), Overload::Above);
    EXPECT_EQ(MtOverload("-9.9E+37"), Overload::Below);
    EXPECT_EQ(MtOverload("991E35"), Overload::NoValue);
    EXPECT_EQ(MtOverload("9.9E+36"), Overload::None);
}

TEST(ReadingNumbers, RefusesWhatNoInstrumentMeans)
{
    // An exponent out of range is refused even where the mantissa is zero, as in 0E30000. 1E+38 is
    // refused for its size, while the code 9.91E+37 passes.
    for (const char* text : {"", "OL", "1.2.3", "12V", "1E999", "1E-999", "0E30000", "1E+38", "nan"})
        EXPECT_FALSE(MtIsPlausible(text)) << text;
    EXPECT_FALSE(MtIsPlausible("0." + std::string(40, '1')));
    for (const char* text : {"0", "+0012.5E-3", "1E 2", "9.91E+37"})
        EXPECT_TRUE(MtIsPlausible(text)) << text;
}

TEST(ReadingNumbers, CleansValues)
{
    EXPECT_EQ(MtStripZeros("+0012.5E-3"), "+12.5E-3");
    EXPECT_EQ(MtStripZeros("-000.5"), "-0.5");
    EXPECT_EQ(MtStripZeros("00E+0"), "0E+0");
    EXPECT_EQ(MtStripZeros("-00"), "-0");
    // The exponent drops by the number of decimals: 1.234E+0 has three, so 0 - 3 gives E-03, and
    // 12.50E+3 has two, so 3 - 2 gives E01. Text without a point comes back unchanged.
    EXPECT_EQ(MtPointToEnd("1.234E+0"), "1234E-03");
    EXPECT_EQ(MtPointToEnd("12.50E+3"), "1250E01");
    EXPECT_EQ(MtPointToEnd("-2.5"), "-25E-01");
    EXPECT_EQ(MtPointToEnd("45E+00"), "45E+00");
}

TEST(ReadingNumbers, FindsTheResolution)
{
    // The result is the decade of the last digit: 1.234E-3 gives -3 - 3 = -6. The -9 passed below
    // is what comes back for whole numbers, zero and overload codes. The longest mantissa gives
    // -2, as 11 decimals would, and not the -6 of all 15.
    const std::pair<const char*, int> cases[] = {
        {"12.50", -2}, {"1.234E-3", -6}, {"1.5E+3", 2},  {"1234E-03", -3}, {"1E-12", -9},
        {"250", -9},   {"0E-03", -9},    {"991E35", -9}, {"99E36", -9},    {"1.234567890123456E+9", -2},
    };
    for (const auto& [text, exponent] : cases)
        EXPECT_EQ(MtValueExp(MtResolutionText(text), -9), exponent) << text;
}

TEST(ReadingNumbers, ChoosesTheTimePerDivision)
{
    // Each span is a whole multiple of its interval, so it need not grow with it: 7 gives 210, but
    // 8 gives 120.
    for (const auto& [interval, span] :
         {std::pair{1.0, 30}, {1.5, 60}, {2.5, 60}, {6, 120}, {7, 210}, {8, 120}, {9, 270}})
        EXPECT_EQ(MtSpanOfInterval(interval), span) << interval;
}

TEST(DisplayFormat, ShowsTheDigitsOfTheInstrument)
{
    const InputRange automatic = {.RangeIndex = 1, .RangeUnit = 1, .AutoRange = true};
    // Prefix is the power of ten taken out of the value: 4700E-11 is 47.00 with prefix -9. With a
    // fixed range the index sets the decimals, so 1.234 at index 3 shows as 001.2; with AutoRange
    // the value does, so 0.1234 becomes 123.4 with prefix -3.
    const struct {
        ReadingFlags flags;
        const char* value;
        InputRange range;
        const char* digits;
        int prefix;
    } cases[] = {
        {{Decibels}, "1234E-03", {}, "+  1.2", 0},
        {{Decibels}, "-5E-01", {}, "-  0.5", 0},
        {{DiodeVoltage}, "-5000E-03", {}, "-5.000", 0},
        {{Speed}, "45E+00", {}, "0045", 0},
        {{Speed}, "12345E+00", {}, "12.34", 3},
        {{Temperature}, "1234E+00", {}, "1.23", 3},
        {{.Kind = Temperature, .Plus = true}, "9986E-01", {}, "+999", 0},
        {{Temperature}, "-215E-01", {}, "-21.5", 0},
        {{Frequency}, "5002E-02", {}, "50.02", 0},
        {{Frequency}, "1234E+01", {}, "12.34", 3},
        {{Frequency}, "0E+00", {}, "000.0", 0},
        {{Percent}, "250E-01", {}, " 25.0", 0},
        {{.Kind = Ranged, .Signed = true}, "250E-01", {}, "+ 25.0", 0},
        {{Duration}, "125E-05", {}, "001.2", -3},
        {{Duration}, "1234E-02", {}, "12.34", 0},
        {{Ranged}, "2301E-01", {.RangeIndex = 1}, "230.1", 0},
        {{Ranged}, "1234E-03", {.RangeIndex = 3}, "001.2", 0},
        {{Ranged}, "2301E-01", automatic, "230.1", 0},
        {{Ranged}, "1234E-04", automatic, "123.4", -3},
        {{Ranged}, "+1234E+00", {.RangeIndex = 4}, "1.234", 3},
        {{Resistance}, "4700E+00", {.AutoRange = true}, "4.700", 3},
        {{Resistance}, "2200E+03", {.AutoRange = true}, "2.200", 6},
        {{Capacitance}, "4700E-11", {.RangeIndex = -1}, "47.00", -9},
        {{Peak}, "325E+00", automatic, "325", 0},
        {{Peak}, "75E-01", automatic, "7.5", 0},
        {{.Kind = WholeDegrees, .Plus = true}, "45E+00", {.RangeIndex = 3}, "+ 45", 0},
        {{WholeDegrees}, "0E+00", {.RangeIndex = 3}, "  0", 0},
    };
    for (const auto& [flags, value, range, digits, prefix] : cases) {
        const ShownValue shown = MtFormatDisplay(value, MtNumber(value), flags, range);
        EXPECT_EQ(shown.Digits, digits) << value;
        EXPECT_EQ(shown.Prefix, prefix) << value;
    }
}

TEST(DisplayFormat, KeepsARelativeValueInTheRangeOfItsCompanion)
{
    const ReadingFlags relative = {.Plus = true, .Companion = true};
    const InputRange range = {.RangeIndex = 1, .RangeUnit = 1, .AutoRange = true};
    // The second argument is now the companion's value, not the reading's own. Beside 230 there is
    // room for one decimal, so 1.234 becomes +001.2. Beside 2 there are three, but -20 does not
    // fit there and gives one up.
    EXPECT_EQ(MtFormatDisplay("1234E-03", 230, relative, range).Digits, "+001.2");
    EXPECT_EQ(MtFormatDisplay("-8000E-03", 2, relative, range).Digits, "-8.000");
    EXPECT_EQ(MtFormatDisplay("-2000E-02", 2, relative, range).Digits, "-20.00");
}

TEST(DisplayFormat, ChoosesPrefixes)
{
    // Not a plain rounding down: 5 goes down to 3, -4 goes up to -3, yet -1 goes to -3 and not to
    // 0.
    for (const auto& [decade, prefix] : {std::pair{-18, -18}, {-14, -12}, {-4, -3}, {-1, -3}, {2, 0}, {5, 3}, {7, 6}})
        EXPECT_EQ(MtEngExponent(decade), prefix) << decade;
    EXPECT_EQ(MtOverloadPrefix({Capacitance}, {.RangeIndex = 0}), -9);
    EXPECT_EQ(MtOverloadPrefix({Resistance}, {.RangeIndex = 4}), 6);
    EXPECT_EQ(MtOverloadPrefix({Ranged}, {.RangeIndex = 0}), -3);
    EXPECT_EQ(MtOverloadPrefix({Ranged}, {.RangeIndex = -1}), 0);
}

TEST(ReadingList, TakesWhatThereIsOfABadList)
{
    const auto inOrder = [](int, int position) { return position; };
    // Seven fields make an entry. In the second, code 70000 becomes 0 and an availability of 2
    // counts as false; the last one breaks off after its code, which is kept but marked
    // unavailable.
    const auto list = MtParseList("11,1,2,3,4,1,25E-4,70000,2,1,1,1,0,1E-30000,31,1,1,1,1,0,9.9E+37,21\r", inOrder);
    EXPECT_EQ(std::tie(list[0].Code, list[0].Available, list[0].Source, list[0].UnitCode, list[0].Function,
                       list[0].Relative, list[0].Decimals),
              std::tuple(11, true, 2, 3, 4, true, -4));
    EXPECT_EQ(std::tie(list[1].Code, list[1].Available, list[1].Decimals), std::tuple(0, false, 0));
    EXPECT_EQ(list[2].Decimals, 0);
    EXPECT_EQ(std::tie(list[3].Code, list[3].Available), std::tuple(21, false));

    std::string tooLong;
    for (int code = 1; code <= 40; ++code)
        tooLong += std::to_string(code) + ",1,1,1,1,0,1,";
    // Of 40 entries only the first 32 are kept.
    EXPECT_EQ(MtParseList(tooLong, inOrder).back().Code, 32);
}

}  // namespace
