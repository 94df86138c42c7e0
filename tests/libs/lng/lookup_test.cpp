/*
 * Checks text lookup, argument insertion, joining of continued texts and parsing of geometry. The
 * exported functions run on the table of the library, the inner ones on small inputs made for odd
 * cases.
 */
#include "kw47/lng.h"
// The library exports only what works on its own table, which has none of the odd rows that these tests need.
#include "libs/lng/lookup.cpp"  // NOLINT(bugprone-suspicious-include)
#include "texts/spectrum.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Language, GivesTextsOrTheFallback)
{
    EXPECT_EQ(LngGetStr(TextNumber(Text::SpScaleCaption), "other"), "Spectrum Scale");
    // An inserted "%s" is not expanded again, a missing argument leaves nothing, and a fallback is
    // returned without inserting any.
    EXPECT_EQ(LngGetStr2Arg(TextNumber(Text::SpBadBar), "", "1", "%s"), "Enter a number from 1 to %s.");
    EXPECT_EQ(LngGetStr1Arg(TextNumber(Text::SpBadBar), "", "1"), "Enter a number from 1 to .");
    EXPECT_EQ(LngGetStr3Arg(1, "no %s", "a", "b", "c"), "no %s");
    int number = 7;
    EXPECT_EQ(LngGetCtrlSize(1, number, number, number, number), 0);
    EXPECT_EQ(number, 7);
}

TEST(Language, OnlyKnowsTextArguments)
{
    // "%%" is consumed first, so "%%s" becomes "%s" and "b" stays unused.
    EXPECT_EQ(lng::withArguments("%n %s%% %d %%s 5%", std::array<std::string_view, 2>{"a", "b"}), "%n a% %d %s 5%");
}

TEST(Language, JoinsContinuedTexts)
{
    // A final "_" joins the row with the next number. Row 7 keeps its mark because row 8 does not
    // exist.
    constexpr lng::Row Table[] = {{1, "one _"}, {2, "two _"}, {3, "three"}, {4, "blank_"},
                                  {5, " "},     {6, "_"},     {7, "last_"}, {9, "far"}};
    for (const auto& [id, text] :
         {std::pair{1, "one two three"}, {4, "blank"}, {5, " "}, {6, "_"}, {7, "last_"}, {8, ""}})
        EXPECT_EQ(lng::joinedText(Table, id), text);
}

TEST(Language, ReadsGeometryUpToTheFirstFault)
{
    const std::tuple<const char*, int, std::array<int, 4>> cases[] = {
        {" 10 , -5,+3,\t4", 4, {10, -5, 3, 4}},
        {"1 2", 1, {1, 9, 9, 9}},
        {"- 1", 0, {9, 9, 9, 9}},
        {"1,2,3", 3, {1, 2, 3, 9}},
        {"1,2,3,4,5", 4, {1, 2, 3, 4}},
        {"1,,2", 1, {1, 9, 9, 9}},
    };
    for (const auto& [text, count, expected] : cases) {
        // The nines show which values were left alone.
        std::array values{9, 9, 9, 9};
        EXPECT_EQ(lng::parseIntegers(text, std::array{&values[0], &values[1], &values[2], &values[3]}), count) << text;
        EXPECT_EQ(values, expected) << text;
    }
}

}  // namespace
