/*
 * Pins down how settings pass between an INI file and the program. The SettingsValues tests call
 * the typed getters and putters on files held in memory. The Settings tests write a real file, run
 * IniLoadAll and look at MfMain, ViewPrefs and LastFilePath. Those outlive a load, so what an
 * earlier load may have left is reset first.
 */
#include "app/frame/settings.h"

#include "app/files/file_helpers.h"
#include "app/frame/main_frame.h"
#include "app/frame/menus.h"
#include "app/frame/settings_file.h"
#include "tests/support/app_test.h"

#include <QLocale>
#include <QScreen>

namespace {

IniFile Holding(const std::string& value)
{
    return IniFile::parse("[S]\nK=" + value);
}

TEST(SettingsValues, IntegersRoundToEvenAndKeepToTheirRange)
{
    // The default is 7, so a 7 means that the stored number was refused. Halves go to the even
    // neighbour (2.5 gives 2, -3.5 gives -4), text after a number is ignored, and "junk" counts as
    // 0, not as the default. 32768 is one too many for 16 bits.
    const struct {
        const char* stored;
        int asInt;
        int asLong;
    } cases[] = {{"2.5", 2, 2}, {"-3.5x", -4, -4}, {"1E2", 100, 100},
                 {"", 0, 0},    {"junk", 0, 0},    {"32768", 7, 32768},
                 {"3E9", 7, 7}, {"1E999", 7, 7},   {"-32768", -32768, -32768}};
    for (const auto& [stored, asInt, asLong] : cases) {
        EXPECT_EQ(IniGetInt(Holding(stored), "S", "K", 7), asInt) << stored;
        EXPECT_EQ(IniGetLong(Holding(stored), "S", "K", 7), asLong) << stored;
    }
    // A float ends near 3.4E38, so 1E39 falls back on the default there but is an ordinary double.
    EXPECT_EQ(IniGetSng(Holding("1E39"), "S", "K", 7), 7);
    EXPECT_EQ(IniGetDbl(Holding("1E39"), "S", "K", 7), 1E39);
}

TEST(SettingsValues, EachTypeHasItsOwnRule)
{
    // The default passed is the opposite of the expected value, so falling back on it would fail.
    for (const auto& [stored, on] : {std::pair("1", true), {"01", true}, {"-1", false}, {"2", false}, {"Yes", false}})
        EXPECT_EQ(IniGetBool(Holding(stored), "S", "K", !on), on) << stored;
    // 16777216 is 0xFFFFFF + 1, the first number past a 24-bit colour.
    EXPECT_EQ(IniGetColor(Holding("16777216"), "S", "K", 5), 5U);
    EXPECT_EQ(IniGetColor(Holding("-1"), "S", "K", 5), NoColor);
    EXPECT_EQ(IniGetTimeout(Holding("0"), "S", "K", 4000), 65535);
    EXPECT_EQ(IniGetTimeout(Holding("70000"), "S", "K", 4000), 65535);
    EXPECT_EQ(IniGetTimeout({}, "S", "K", 4000), 4000);
    EXPECT_EQ(IniGetStr(Holding(std::string(300, 'x')), "S", "K", "").size(), 254U);
    // Left turns -5 into -1 while Top keeps its -5, and the missing height reads as -1.
    EXPECT_EQ(IniGetRect(IniFile::parse("[S]\nPLeft=-5\nPTop=-5\nPWidth=.5"), "S", "P"),
              (StoredRect{-1, -5, 0.5F, -1}));
}

TEST(SettingsValues, AreWrittenAlikeInEveryRegion)
{
    const GermanLocale german;
    QLocale::setDefault(QLocale("de_DE"));
    IniFile file;
    IniPutSng(file, "S", "A", 1234.5678F);
    // The sum is 0.30000000000000004 as a double; the written form drops that last digit.
    IniPutDbl(file, "S", "B", 0.1 + 0.2);
    IniPutDbl(file, "S", "C", -1.5E-7);
    IniPutColor(file, "S", "D", 0x80000005);
    IniPutStr(file, "S", "E", "  a b ");
    EXPECT_EQ(file.text(), "[S]\r\nA=1234.568\r\nB=0.3\r\nC=-1.5E-07\r\nD=-2147483643\r\nE=a b\r\n");
    EXPECT_EQ(IniGetDbl(file, "S", "C", 0), -1.5E-7);
}

class Settings : public AppTest {
protected:
    static void load(const std::string& text)
    {
        // Clears the maximized state of an earlier load, which would otherwise satisfy the checks
        // by itself.
        MfMain->showNormal();
        MfMain->hide();
        WriteFile(IniFileName(), text);
        IniLoadAll();
    }
};

TEST_F(Settings, ComeBackAsTheyWereStored)
{
    load("[Mervalind]\nWinState=2\nWinLeft=150\nWinTop=450\nWinWidth=9000\nWinHeight=6000\n"
         "[File]\nPath=/Messung/\xC3\xA4\xE2\x82\xAC/\nName=One.kwf\n[Window]\nToolbar=0\nAutoTile=1\nForeign=yes\n");
    EXPECT_TRUE(MfMain->isMaximized());
    // Fifteen stored units make one pixel: 150 / 15 = 10, 450 / 15 = 30, 9000 / 15 = 600, 6000 /
    // 15 = 400.
    EXPECT_EQ(MfMain->normalGeometry(), QRect(10, 30, 600, 400));
    EXPECT_FALSE(ViewPrefs.Toolbar);
    EXPECT_TRUE(ViewPrefs.Statusbar);
    EXPECT_TRUE(ViewPrefs.AutoTile);

    IniSaveAll();
    // Keys keep their place, even the unknown Foreign, and Statusbar, which the file lacked, is
    // added at the end of its section.
    EXPECT_THAT(
        FileContents(IniFileName()),
        testing::StartsWith("[Mervalind]\r\nWinState=2\r\nWinLeft=150\r\nWinTop=450\r\nWinWidth=9000\r\n"
                            "WinHeight=6000\r\n[File]\r\nPath=/Messung/\xC3\xA4\xE2\x82\xAC/\r\nName=One.kwf\r\n"
                            "[Window]\r\nToolbar=0\r\nAutoTile=1\r\nForeign=yes\r\nStatusbar=1\r\n"));
}

TEST_F(Settings, ASenselessPlacementTakesTheDefault)
{
    const QRect screen = MfMain->screen()->geometry();
    for (const char* keys : {"WinState=3\nWinWidth=0\nWinHeight=-5", "WinState=-1\nWinLeft=400000\nWinTop=0",
                             "WinWidth=1E30\nWinHeight=1E999\nWinLeft=-1E20"}) {
        load(std::string("[Mervalind]\n") + keys);
        EXPECT_TRUE(MfMain->isMaximized()) << keys;
        EXPECT_EQ(MfMain->normalGeometry(), screen) << keys;
    }
}

TEST_F(Settings, TheFileDialogsStartInTheProgramFolder)
{
    for (const char* text : {"", "[File]\nPath=\nName="}) {
        // Forgets the folder of the previous pass, so that the one compared below must come from
        // this load.
        LastFilePath = {};
        load(text);
        EXPECT_EQ(LastFilePath.Folder, folder.path() / "") << text;
    }
}

}  // namespace
