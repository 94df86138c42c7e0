/*
 * Tests the general value helpers: big-endian fields, number texts, dates as day counts, rounding,
 * and the splitting of paths. Most tests walk a table of inputs and expected results. CDTTD is
 * checked against QDate first and then supplies the expected day for the date parsers. Two tests
 * run under a German locale, to show that the separators in the results do not come from it.
 */
#include "kw47/gen.h"
#include "tests/basics.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

TEST(Fields, AreBigEndian)
{
    // The fields lie back to back in the order they are read below, 18 bytes in all, so the reader
    // must end exactly at the end.
    const ByteArray bytes{0xFF, 0xFF, 0x12, 0x34, 0xFF, 0xFE, 0x81, 2, 3, 4, 0xFF, 0xFE, 2, 0x04, 0xD2, 0xFD, '4', '2'};
    platform::ByteReader in(bytes);
    EXPECT_EQ(GetSigned1Byte(in), -1);
    EXPECT_EQ(GetUnsigned1Byte(in), 255);
    EXPECT_EQ(GetUnsigned2Byte(in), 0x1234);
    EXPECT_EQ(GetSigned2Byte(in), -2);
    EXPECT_EQ(GetUnsigned4Byte(in), 0x81020304);
    // Three bytes: a signed 16-bit mantissa and a signed power of ten. FF FE 02 is -2 * 10^2.
    EXPECT_EQ(GetDouble(in), -200);
    EXPECT_EQ(GetFloatString(in), "1234E-3");
    EXPECT_EQ(GetDigits(in, 2), "42");
    EXPECT_TRUE(in.ok() && in.atEnd());

    EXPECT_EQ(GenBinStrToSingle(ByteView(bytes).subspan(13)), 1.234F);
    // Missing bytes count as zeros at the low end: 12 34 becomes 0x12340000. Longer input, as in
    // the next check, is read from its front.
    EXPECT_EQ(GenBinStrToUlong(ByteView(bytes).subspan(2, 2)), 0x12340000U);
    EXPECT_EQ(GenBinStrToUint(bytes), 0xFFFF);
    EXPECT_EQ(GenBinStrToByte({}), 0);

    platform::ByteWriter out;
    // Surplus high bits are dropped: 0x51234 leaves 12 34, and 0x156 leaves 56.
    SetUnsigned2Byte(out, 0x51234);
    SetUnsigned1Byte(out, 0x156);
    EXPECT_EQ(out.bytes(), (ByteArray{0x12, 0x34, 0x56}));
}

TEST(DataFormat, RoundsToTheGivenDigitUnderAnyLocale)
{
    const struct {
        double value;
        int exponent;
        const char* text;
    } cases[] = {
        {1234.5678, -2, "1,23457E+03"},
        {0.012345, -3, "1,2E-02"},
        {0.0996, -3, "9,96E-02"},
        {-2, 0, "-2,E+00"},
        {0.0004, -3, "0,E-03"},
        {3, 1, "0,E+01"},
        {12.5, ExponentUnset, "1,250000E+01"},
        {1e100, ExponentUnset, "1,000000E+100"},
        {std::numeric_limits<double>::infinity(), 0, "INF"},
    };
    const GermanLocale german;
    // `exponent` is the power of ten of the last digit kept: 1234.5678 with -2 becomes 1234.57,
    // written 1,23457E+03. A value that rounds away, such as 0.0004 with -3, shows zero with the
    // requested exponent, and ExponentUnset gives six decimals.
    for (const auto& [value, exponent, text] : cases)
        EXPECT_EQ(GenDataFormat(value, exponent, ','), text);
    EXPECT_EQ(GenDataFormat(0.25, -2, '.'), "2.5E-01");
    // Digits down to 10^-128 would take 228 decimals; the text ends at 48 characters instead.
    EXPECT_EQ(GenDataFormat(-1e100, -128, '.').size(), 48U);
}

TEST(Dates, EveryDayOfThreeCenturiesComesBack)
{
    const QDate dayZero(1899, 12, 30);
    for (QDate date = dayZero; date.year() <= 2200; date = date.addDays(1)) {
        // Day numbers count from 30 December 1899, and the arguments run day, month, year.
        // Midnight gives a whole number, so an exact comparison is right.
        const double day = CDTTD(date.day(), date.month(), date.year(), 0, 0, 0);
        ASSERT_EQ(day, dayZero.daysTo(date));
        ASSERT_EQ(GenDate_YYYYMMDD(day), std::to_string(date.year() * 10000 + date.month() * 100 + date.day()));
    }
}

TEST(Dates, MonthsBeyondTheYearCarryOver)
{
    // Worked by hand from the day-count rule: only months 1 and 2 count in the year before, so month 0 and below
    // belong to the year as given and step back from its March.
    const std::pair<std::array<int, 3>, double> cases[] = {
        {{5, 0, 2001}, 36864}, {{1, 0, 2000}, 36495},   {{15, -1, 1999}, 36113}, {{31, -2, 1900}, -61},
        {{7, -1, 1899}, -419}, {{1, 0, 1599}, -109967}, {{1, 13, 2000}, 36892},  {{29, 2, 2000}, 36585},
    };
    for (const auto& [date, day] : cases)
        EXPECT_EQ(CDTTD(date[0], date[1], date[2], 0, 0, 0), day) << date[0] << ' ' << date[1] << ' ' << date[2];
    // The empty month reads as 0, which makes this the first case of the table.
    EXPECT_EQ(GenStrToDateC("2001//05", ""), 36864);
}

TEST(Dates, AreWrittenWithinTheirRange)
{
    // Times are rounded to the nearest second. 0.999988425 of a day is 86398.99992 seconds and
    // becomes 23:59:59, while 0.999999999 rounds up to midnight and carries into the next day.
    // Negative days and NaN give day zero, and huge ones the last second of 9999.
    const std::pair<double, const char*> cases[] = {
        {36526.5, "20000101 120000"}, {44561.999988425, "20211231 235959"}, {44561.999999999, "20220101 000000"},
        {-3, "18991230 000000"},      {std::nan(""), "18991230 000000"},    {1e300, "99991231 235959"},
    };
    for (const auto& [day, text] : cases)
        EXPECT_EQ(GenDate_YYYYMMDD(day) + ' ' + GenDate_HHMMSS(day), text);

    const GermanLocale german;
    const double day = CDTTD(17, 3, 2004, 14, 5, 9);
    EXPECT_EQ(GenDateShortDate(day) + ' ' + GenDateLongTime(day), "03/17/04 14:05:09");
}

TEST(Dates, AreReadWithAnySeparator)
{
    // A two-digit year of 79 means 2079, whereas 80 below means 1980.
    EXPECT_EQ(GenStrToDate("79/3/4", "5:6:7"), CDTTD(4, 3, 2079, 5, 6, 7));
    EXPECT_EQ(GenStrToDateC("80.03.04 and more", "05 06 07.9"), CDTTD(4, 3, 1980, 5, 6, 7));
    EXPECT_EQ(GenStrToDateC("1999 12 31", ""), 36525);
    // Here the day comes first. Seconds may be missing and then count as 0.
    EXPECT_EQ(GenPngStrToDateC("17-03-24,14:05:09"), CDTTD(17, 3, 2024, 14, 5, 9));
    EXPECT_EQ(GenPngStrToDateC("17-03-2024,14:05"), CDTTD(17, 3, 2024, 14, 5, 0));
    // The digits overflow every integer type, so this asks no more than a positive result.
    EXPECT_GT(GenStrToDateC("99999999999999999999/1/1", "99999999999999999999"), 0);
}

TEST(Dates, OfAFileAreLocal)
{
    const ScratchFolder folder;
    QFile file(folder / "file");
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    file.setFileTime(QDateTime({2021, 7, 8}, {9, 10, 11}), QFile::FileModificationTime);
    CalendarTime time;
    EXPECT_EQ(GenFileDateAndTime(folder / "file", time), 0);
    EXPECT_NE(GenFileDateAndTime(folder / "missing", time), 0);
    // Compared after the failed call too, which must therefore have left `time` alone.
    EXPECT_EQ(time, (CalendarTime{2021, 7, 8, 9, 10, 11}));
}

TEST(Utilities, RoundAndReverse)
{
    // Above 2^30 the next power no longer fits an int, and the result is 0, as for negative input;
    // 0 itself gives 1.
    for (const auto& [n, power] :
         {std::pair{0, 1}, {1, 1}, {3, 4}, {1025, 2048}, {1 << 30, 1 << 30}, {(1 << 30) + 1, 0}, {-1, 0}})
        EXPECT_EQ(GenPower2GE(n), power) << n;

    const double cases[][3] = {{0.26, 0.1, 0.3}, {-0.26, 0.1, -0.3},    {0.25, 0.5, 0.5},
                               {1, 0, 0},        {1e12 + 0.4, 1, 1e12}, {3, -2, -4}};
    for (const auto& [value, step, multiple] : cases)
        EXPECT_DOUBLE_EQ(GenMultiple(value, step), multiple) << value;
    // A comparison cannot tell -0 from 0, so the sign bit is checked: -0.1 rounds to a plain zero.
    EXPECT_FALSE(std::signbit(GenMultiple(0, 1)));
    EXPECT_FALSE(std::signbit(GenMultiple(-0.1, 1)));

    EXPECT_EQ(SwapBits(0x01), 0x80);
    // Only the low byte counts: 0xD0 is 11010000, reversed 00001011.
    EXPECT_EQ(SwapBits(0x1D0), 0x0B);
}

TEST(Utilities, SplitPaths)
{
    // The bars separate folder, name and extension. The last dot after the last slash starts the
    // extension, so "/a.b/name" has none and "name." has just the dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/a.b/Name.x.KWF", "/a.b/|Name.x|.KWF"}, {"/a.b/name", "/a.b/|name|"}, {"name.", "|name|."}, {"/a/", "/a/||"}};
    for (const auto& [path, expected] : cases) {
        const PathParts parts = GenSplitPath(path);
        EXPECT_EQ(parts.Drive + parts.Folder + '|' + parts.Name + '|' + parts.Extension, expected);
    }
}

TEST(Utilities, DoEventsHandlesWhatIsWaiting)
{
    bool handled = false;
    // Queued, so it cannot run before DoEvents handles events; the second DoEvents finds nothing
    // waiting and returns false.
    QMetaObject::invokeMethod(qApp, [&] { handled = true; }, Qt::QueuedConnection);
    DoEvents();
    EXPECT_TRUE(handled);
    EXPECT_FALSE(DoEvents());
}

}  // namespace
