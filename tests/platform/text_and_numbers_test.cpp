/*
 * Byte and number conversions are pinned by round trips, literal results, refused input and
 * limits, so that files and screen text come out alike on every locale. Each test stands alone;
 * the reader test alone depends on the order of its calls, since position and failure carry over.
 */
#include "platform/bytes.h"
#include "platform/code_page.h"
#include "platform/numbers.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace platform;

namespace {

TEST(CodePage, EveryByteSurvivesTheScreen)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    EXPECT_EQ(fromScreen(toScreen(all)), all);
    // The emoji is two UTF-16 units, yet it becomes a single question mark.
    EXPECT_EQ(toScreen("\x80\x9C\x9F\xB5"), QString("€œŸµ"));
    EXPECT_EQ(fromScreen(QString("aΩb😀c")), "a?b?c");
}

TEST(Numbers, AreTheSameUnderAGermanLocale)
{
    const GermanLocale german;
    // Proves that the decimal comma is in force; without it the checks below would pass for
    // nothing.
    char local[8];
    std::snprintf(local, sizeof local, "%.1f", 1.5);
    ASSERT_STREQ(local, "1,5");

    EXPECT_EQ(formatFixed(-1234.5, 2), "-1234.50");
    // A value that rounds to zero loses its sign.
    EXPECT_EQ(formatFixed(-0.004, 2), "0.00");
    EXPECT_EQ(formatScientific(1250, 2), "1.25E+03");
    EXPECT_EQ(formatPadded(-7, 3), "-007");
    EXPECT_EQ(parseNumber(" +2.5e3\r"), 2500.0);
    EXPECT_EQ(parseNumber("1.0E-308"), 1E-308);
    // Overflow gives an infinity here, whereas parseInteger refuses it.
    EXPECT_EQ(parseNumber("-1.5E999"), -HUGE_VAL);
}

TEST(Numbers, RefuseWhatIsNoNumber)
{
    for (const char* text : {"", " ", "+", ".", "+-1", "inf", "nan", "1,5", "1 2", "0x10"})
        EXPECT_FALSE(parseNumber(text) || parseInteger(text)) << text;
    EXPECT_FALSE(parseInteger("99999999999999999999"));
    EXPECT_EQ(parseInteger("-12"), -12);
}

TEST(Numbers, RoundHalvesToEvenAndSaturate)
{
    EXPECT_EQ(roundToInt(2.5), 2);
    EXPECT_EQ(roundToInt(-3.5), -4);
    EXPECT_EQ(roundToInt<std::int16_t>(1e9), 32767);
    EXPECT_EQ(roundToInt<std::int64_t>(HUGE_VAL), INT64_MAX);
    EXPECT_EQ(roundToInt(NAN), 0);
    EXPECT_EQ(saturate<std::uint8_t>(-5), 0);
}

TEST(ByteReader, StaysFailedAfterAReadBeyondTheEnd)
{
    const ByteArray bytes{0x12, 0x34, 0xFF, 0xFE, 0x01};
    EXPECT_EQ(ByteReader(bytes).u16(), 0x3412);

    ByteReader reader(bytes, std::endian::big);
    EXPECT_EQ(reader.u16(), 0x1234);
    EXPECT_EQ(reader.i16(), -2);
    // Asking for a negative count is refused without failing the reader.
    EXPECT_FALSE(reader.has(-1));
    EXPECT_TRUE(reader.ok());
    // One byte is left and two are wanted; seeking back does not clear the failure.
    EXPECT_EQ(reader.u16(), 0);
    reader.seek(0);
    EXPECT_EQ(reader.u8(), 0);
    EXPECT_FALSE(reader.ok());
}

}  // namespace
