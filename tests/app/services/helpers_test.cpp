/*
 * Checks the small shared helpers at their edges: byte arrays, ratios, rounding, texts, fonts,
 * icons, check boxes and colors. Plain calculations use bare tests, while those that need widgets,
 * fonts or dialogs run on AppTest. Many expected values fix what happens with an index, divisor or
 * size that is out of range.
 */
#include "app/services/byte_arrays.h"
#include "app/services/forms.h"
#include "app/services/general.h"
#include "app/services/string_tools.h"
#include "tests/support/app_test.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPushButton>

#include <climits>
#include <utility>

namespace {

using testing::ElementsAre;
using Helpers = AppTest;

TEST(ByteArrays, SlicesStayInsideTheArray)
{
    // A length of 0 means up to the end. A negative offset is moved to 0 while the length stays,
    // so -3 and 2 give the first two bytes. The last case would overflow an int if offset and
    // length were simply added.
    const struct {
        int offset;
        int length;
        ByteArray expected;
    } cases[] = {{1, 2, {2, 3}},  {1, 0, {2, 3, 4}}, {1, 9, {2, 3, 4}},
                 {-3, 2, {1, 2}}, {4, 1, {}},        {INT_MAX, INT_MAX, {}}};
    for (const auto& [offset, length, expected] : cases)
        EXPECT_EQ(BaSlice(ByteArray{1, 2, 3, 4}, offset, length), expected) << offset << ' ' << length;
}

TEST(ByteArrays, ReadsBeyondTheEndAreNeutral)
{
    const ByteArray bytes{0x80, 0x34, 0x56, 0x56};
    EXPECT_EQ(BaWordBE(bytes, 0), 0x8034);
    // With only one byte left, that byte is the value itself and is not shifted into the high
    // half.
    EXPECT_EQ(BaWordBE(bytes, 3), 0x56);
    EXPECT_EQ(BaWordBE(bytes, -1), 0);
    // Four bytes are read as a signed number: 0x80000001 is -2147483647. The two-byte value above
    // stays positive.
    EXPECT_EQ(BaLongBE(ByteArray{0x80, 0, 0, 1}, 0), -2147483647);
    EXPECT_EQ(BaLongBE(bytes, 4), 0);
    // Only the low byte of the value counts, so 0x156 finds the first 0x56, at index 2. A negative
    // start finds nothing.
    EXPECT_EQ(BaFind(0, bytes, 0x156), 2);
    EXPECT_EQ(BaFind(-1, bytes, 0x56), -1);
    EXPECT_FALSE(BaByteIs(bytes, 4, 0));
}

TEST(ByteArrays, ConvertsDigitsAndIntegers)
{
    EXPECT_EQ(BaDecPrefix(BaFromStr("58X1")), 58);
    EXPECT_EQ(BaDecPrefix(BaFromStr("99999999999999999999999")), INT_MAX);
    // A wrong digit or a single digit gives -1, but an empty text counts as 0.
    for (const auto& [pair, value] : {std::pair("7f", 127), {"A0", 160}, {"G1", -1}, {"1", -1}, {"", 0}})
        EXPECT_EQ(BaHexToInt(BaFromStr(pair)), value) << pair;
    // 300 is 0x012C. Spare bytes are filled with zeros in front, and with too few bytes the high
    // ones are lost.
    EXPECT_THAT(BaFromIntBE(300, 3), ElementsAre(0, 0x01, 0x2C));
    EXPECT_THAT(BaFromIntBE(300, 1), ElementsAre(0x2C));
    EXPECT_EQ(BaToStr(BaConcat(BaTrimLeft(BaFromStr("  A ")), BaOne(0x1B5))), "A \xB5");
}

TEST(Ratios, SurviveZeroDivisorsAndLargeProducts)
{
    // Works as count * multiplier / divisor, cut to a whole number and kept from 1 to count: 10 /
    // 3 gives 3, 10 / 20 is raised to 1, and 50 / 2 is lowered to 10. A zero divisor gives 1.
    EXPECT_EQ(ScaleCount(10, 1, 3), 3);
    EXPECT_EQ(ScaleCount(10, 1, 20), 1);
    EXPECT_EQ(ScaleCount(10, 5, 2), 10);
    EXPECT_EQ(ScaleCount(10, 5, 0), 1);
    // The product is 10 to the 12th, more than 32 bits hold, so it has to be formed in a wider
    // type.
    EXPECT_EQ(ScaleCount(1'000'000, 1'000'000, 2'000'000), 500'000);
    EXPECT_EQ(FitRatio(100, 90, 30, 30), 3);
    EXPECT_EQ(FitRatio(100, 10, 30, 30), 1);
    EXPECT_EQ(FitRatio(100, 90, 0, 30), 1);
    // With the bounds crossed the two functions differ: ClampInt returns the upper bound,
    // ClampLong the lower.
    EXPECT_EQ(ClampInt(5, 10, 0), 0);
    EXPECT_EQ(ClampLong(5, 10, 0), 10);
}

TEST_F(Helpers, ValuesThatPrintAlikeAreEqual)
{
    // Both sides are rounded to the given power of ten first, so at -3 the value 1.0004 equals 1
    // and 1.0006 does not.
    EXPECT_TRUE(DblEqRound(1.0004, 1, -3));
    EXPECT_FALSE(DblEqRound(1.0006, 1, -3));
    EXPECT_FALSE(DblLtRound(-0.0004, 0, -3));
    EXPECT_FALSE(DblGtRound(1.0004, 1, -3));
    EXPECT_TRUE(DblInRound(0.9996, 1, 2, -3));
    EXPECT_FALSE(DblInRound(2.0006, 1, 2, -3));
}

TEST_F(Helpers, EditsTexts)
{
    // Searches from the left and goes on behind each match, so the third "a" is left over. An
    // empty search text changes nothing.
    EXPECT_EQ(StrReplace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StrReplace("a", "", "b"), "a");
    EXPECT_EQ(StrUnitToArg("V (V) (mV)", "V"), "V (%s) (mV)");
    EXPECT_EQ(StrCountItems("a;b;", ';'), 3);
    // Only "\n" separates lines: a "\r" before it stays, and an empty line is kept.
    EXPECT_THAT(StrSplitLines("a\r\n\nb"), ElementsAre("a\r", "", "b"));
    EXPECT_EQ(StrAsciiOnly("5 \xB5s\t\xB0~\x7F"), "5 us  ~ ");
    EXPECT_EQ(StrDirWithSlash("/a").native(), "/a/");
    EXPECT_EQ(StrDirNoSlash("/a/").native(), "/a");
    EXPECT_EQ(StrDirNoSlash("/").native(), "/");
}

TEST_F(Helpers, FontsStepByWholePixels)
{
    FontSpec font{"Courier New", 6};
    EXPECT_TRUE(FrmFontUp(font));
    // One pixel is 0.75 points here, so 6 points are 8 pixels and the next size is 9 pixels, or
    // 6.75 points.
    EXPECT_FLOAT_EQ(font.Size, 6.75F);
    while (FrmFontDown(font)) {
    }
    EXPECT_GT(font.Size, 0);
    EXPECT_LE(font.Size, 1.5F);

    // At the largest size every try reads back the same: the font keeps the last of them.
    FontSpec largest{"Courier New", 1600};
    EXPECT_FALSE(FrmFontUp(largest));
    EXPECT_FLOAT_EQ(largest.Size, 1500);  // 2000 pixels, the most there are
}

TEST_F(Helpers, PicturesReadWhenDrawnLookAsTheirFiles)
{
    for (const char* name : {"commands/connect", "frame/program", "frame/connected"}) {
        const QIcon file(QString(":/images/") + name + ".svg");
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            for (const int size : {16, 24, 48}) {
                EXPECT_EQ(FrmIcon(name).pixmap(size, mode).toImage(), file.pixmap(size, mode).toImage())
                    << name << ' ' << mode << ' ' << size;
            }
        }
        QImage drawn(40, 30, QImage::Format_ARGB32_Premultiplied);
        QImage expected = drawn;
        for (auto [image, icon] : {std::pair(&drawn, FrmIcon(name)), std::pair(&expected, file)}) {
            // A new QImage has undefined contents, so both are cleared before painting. Otherwise
            // the comparison could fail on leftover memory.
            image->fill(Qt::transparent);
            QPainter painter(image);
            icon.paint(&painter, image->rect(), Qt::AlignCenter, QIcon::Disabled);
        }
        EXPECT_EQ(drawn, expected) << name;
        EXPECT_FALSE(FrmIcon(name).isNull()) << name;
    }
    EXPECT_TRUE(FrmIcon("commands/no such picture").isNull());
    EXPECT_TRUE(FrmIcon("commands/no such picture").pixmap(16).isNull());
}

TEST_F(Helpers, SettingACheckBoxClicksItOnlyOnAChange)
{
    QCheckBox box;
    // Even a disabled box reports the click when its value changes, and the second call changes
    // nothing. Because the box is disabled, ChkIsOn answers false although it was set.
    box.setEnabled(false);
    int clicks = 0;
    QObject::connect(&box, &QCheckBox::clicked, [&] { ++clicks; });
    ChkSetValue(box, true);
    ChkSetValue(box, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ChkIsOn(box));
}

TEST_F(Helpers, SwatchesPassTheFocusBackOverHiddenButtons)
{
    QWidget form;
    const std::vector<QAbstractButton*> buttons{new QPushButton(&form), new QPushButton(&form), new QPushButton(&form)};
    form.show();
    buttons[2]->hide();
    EXPECT_EQ(ColSwatchFocus(buttons, 1, 0), 1);
    // Button 2 is hidden, so the focus ends on button 1 for either starting point.
    EXPECT_EQ(ColSwatchFocus(buttons, 0, 0), 1);
    EXPECT_EQ(form.focusWidget(), buttons[1]);
}

TEST_F(Helpers, TheColorPickerKeepsTheColorOnCancel)
{
    onNextDialog<QColorDialog>([](QColorDialog& dialog) {
        // Red is in the lowest byte, so 0x332211 appears as red 0x11, green 0x22 and blue 0x33.
        EXPECT_EQ(dialog.currentColor(), QColor(0x11, 0x22, 0x33));
        // Chooses another color without accepting it, so the color passed in must come back.
        dialog.setCurrentColor(Qt::red);
    });
    EXPECT_EQ(ColPick(0x332211), 0x332211U);

    onNextDialog<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(Qt::red);
        dialog.accept();
    });
    EXPECT_EQ(ColPick(0x332211), 0x0000FFU);
}

}  // namespace
