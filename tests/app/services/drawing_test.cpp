/*
 * Draws into device contexts in memory and judges the result by its pixels and measured text
 * heights, so no window is needed. Expected places are worked out from the coordinates handed to
 * the drawing calls.
 */
#include "app/services/drawing.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

using platform::DeviceContext;

namespace {

TEST(Drawing, TurnedTitleReadsUpwardsAroundTheMiddleRow)
{
    const std::string title = "mV/mV/";  // twice the same, so its width is even
    DeviceContext upright(100, 20);
    const int length = upright.textWidth(title);
    upright.textOut(0, 0, title);

    DeviceContext box(30, 201);
    PbAxisTitle(box, box.bounds(), title, 5, White, Black, {}, true);
    for (int row = 0; row < upright.textHeight(); ++row) {
        // The title is turned a quarter to the left: a row of the upright text becomes a column
        // counted from 5, and its columns run upwards from half a length below row 100, the middle
        // of 201.
        for (int column = 0; column < length; ++column)
            ASSERT_EQ(box.pixel(5 + row, 100 + length / 2 - column), upright.pixel(column, row));
    }
}

TEST(Drawing, FontsShrinkStepByStepToTheSmallest)
{
    DeviceContext box;
    PbFitFont(box, 100);
    EXPECT_EQ(box.font(), FontSpec());

    FontSpec font;
    int steps = 0;
    // height keeps the value from before each shrink, so every step must make the text really
    // lower.
    for (int height = box.textHeight(); PbShrinkFontSpec(box, font); height = box.textHeight(), ++steps)
        ASSERT_LT(box.textHeight(), height);
    EXPECT_GE(steps, 5);

    // 90 / 10 allows 9 pixels, and the font found may be at most one pixel lower.
    PbFontForHeight(box, 90, 10);
    EXPECT_LE(box.textHeight(), 9);
    EXPECT_GE(box.textHeight(), 8);
}

TEST(Drawing, CursorMarkHasLineHeadAndNumber)
{
    // The first mark reaches three pixels to each side of x = 30, and its line ends at row 59,
    // just above the bottom at 60.
    const Rect plot{10, 20, 50, 60};
    const struct {
        int x, number;
        bool samePlace;
        Rect inked;
    } cases[] = {
        {30, 1, false, {27, 8, 33, 59}},
        {30, 2, true, {28, 8, 32, 14}},    // only the number
        {55, 0, false, {52, 16, 58, 19}},  // beside the plot: only the head
    };
    for (const auto& [x, number, samePlace, inked] : cases) {
        DeviceContext box(70, 70);
        PbDrawCursorMark(box, plot, x, 3, number, samePlace);
        EXPECT_EQ(InkedArea(box, White), inked) << "number " << number;
    }
}

}  // namespace
