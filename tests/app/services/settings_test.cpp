/*
 * Checks that settings survive the way from text to the running program and back. The first tests
 * parse a one-key text in memory and call the typed getters and putters directly. The others use
 * the `load` of the fixture, which writes a text to the settings file and has the program read it,
 * then call `IniSaveAll` and compare the file with what was expected. The tests of size rest on
 * one sign: their files store Toolbar=0 while the default is 1, so a false `ViewPrefs.Toolbar`
 * means that the file was read, and a true one that it was refused.
 */
#include "app/services/settings.h"

#include "app/files/file_helpers.h"
#include "app/shell/main_frame.h"
#include "app/shell/menus.h"
#include "app/shell/settings_file.h"
#include "app/transfers/recording.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"

#include <QLocale>
#include <QScreen>

namespace {

// The value becomes the last line and has no line end, so an empty `value` gives a key that is
// present with an empty text. That is a different case from a missing key, for which the tests
// pass an empty IniFile.
IniFile Holding(const std::string& value)
{
    return IniFile::parse("[S]\nK=" + value);
}

// A half goes to the even neighbour: 2.5 gives 2 and -3.5 gives -4. Text after the number is
// ignored, and text without a number counts as 0, not as the default. The default 7 appears only
// where the number is outside the type: 32768 is one too many for the 16-bit range of IniGetInt
// but fits IniGetLong, and 3E9 is beyond both.
TEST(SettingsValues, IntegersRoundToEvenAndKeepToTheirRange)
{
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
    // 1E39 lies above the largest float, about 3.4E38, so the single-precision getter falls back
    // to 7 while the double one returns the number.
    EXPECT_EQ(IniGetSng(Holding("1E39"), "S", "K", 7), 7);
    EXPECT_EQ(IniGetDbl(Holding("1E39"), "S", "K", 7), 1E39);
}

TEST(SettingsValues, EachTypeHasItsOwnRule)
{
    // The default passed is the opposite of the expected result, so a getter that merely returned
    // its default would fail. Only text worth 1 is true; -1, 2 and "Yes" are false, not invalid.
    for (const auto& [stored, on] : {std::pair("1", true), {"01", true}, {"-1", false}, {"2", false}, {"Yes", false}})
        EXPECT_EQ(IniGetBool(Holding(stored), "S", "K", !on), on) << stored;
    // 16777216 is one above 0xFFFFFF, the largest plain RGB value, and so gives the default 5. The
    // stored -1 is not an error but stands for NoColor.
    EXPECT_EQ(IniGetColor(Holding("16777216"), "S", "K", 5), 5U);
    EXPECT_EQ(IniGetColor(Holding("-1"), "S", "K", 5), NoColor);
    // A stored 0 and a stored value above the range both end at 65535. The default 4000 is used
    // only when the key is missing.
    EXPECT_EQ(IniGetTimeout(Holding("0"), "S", "K", 4000), 65535);
    EXPECT_EQ(IniGetTimeout(Holding("70000"), "S", "K", 4000), 65535);
    EXPECT_EQ(IniGetTimeout({}, "S", "K", 4000), 4000);
    // Longer texts are cut, not refused: 300 characters come back as the first 254.
    EXPECT_EQ(IniGetStr(Holding(std::string(300, 'x')), "S", "K", "").size(), 254U);
    // The key names are the prefix "P" followed by the side. A left of -5 comes back as -1 while a
    // top of -5 is kept, and the missing height reads as -1.
    EXPECT_EQ(IniGetRect(IniFile::parse("[S]\nPLeft=-5\nPTop=-5\nPWidth=.5"), "S", "P"),
              (StoredRect{-1, -5, 0.5F, -1}));
}

TEST(SettingsValues, AreWrittenAlikeInEveryRegion)
{
    // German writes a decimal comma, so a putter or getter that followed the current locale would
    // produce or expect "0,3". Both the locale object and Qt's own default are set, because Qt
    // formats numbers by the latter.
    const GermanLocale german;
    QLocale::setDefault(QLocale("de_DE"));
    IniFile file;
    IniPutSng(file, "S", "A", 1234.5678F);
    IniPutDbl(file, "S", "B", 0.1 + 0.2);
    IniPutDbl(file, "S", "C", -1.5E-7);
    IniPutColor(file, "S", "D", 0x80000005);
    IniPutStr(file, "S", "E", "  a b ");
    // Singles keep 7 significant digits (1234.5678 becomes 1234.568), and the rounding of doubles
    // hides the error in 0.1 + 0.2. The exponent has at least two digits. A colour is written as a
    // signed 32-bit number: 0x80000005 is 2147483653, less 4294967296 gives -2147483643. Strings
    // lose their outer blanks but keep the inner one.
    EXPECT_EQ(file.text(), "[S]\r\nA=1234.568\r\nB=0.3\r\nC=-1.5E-07\r\nD=-2147483643\r\nE=a b\r\n");
    // Read while the German locale is still in force, so the reader has to accept the decimal
    // point too.
    EXPECT_EQ(IniGetDbl(file, "S", "C", 0), -1.5E-7);
}

// Fixture for the tests that need the running program: its main window, its global settings and
// its settings file.
class Settings : public AppTest {
protected:
    // Replaces the settings file by `text` and has the program read it as it would at a start. It
    // can be called several times in one test.
    static void load(const std::string& text)
    {
        // Takes back a maximised state that an earlier `load` may have left, so that the state
        // seen afterwards comes from this file.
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
    // Stored placements count 15 units to the pixel: 150, 450, 9000 and 6000 become 10, 30, 600
    // and 400. The normal geometry has to be right even while the window is maximised, as it is
    // what the window returns to.
    EXPECT_EQ(MfMain->normalGeometry(), QRect(10, 30, 600, 400));
    EXPECT_FALSE(ViewPrefs.Toolbar);
    // The file has no Statusbar key, so this is the default, and the save below adds the key.
    EXPECT_TRUE(ViewPrefs.Statusbar);
    EXPECT_TRUE(ViewPrefs.AutoTile);

    // The save keeps the user's order, the foreign key and the LF ends of the lines that were
    // there. Only the added Statusbar=1 brings its own CR LF.
    IniSaveAll();
    EXPECT_THAT(FileContents(IniFileName()),
                testing::StartsWith("[Mervalind]\nWinState=2\nWinLeft=150\nWinTop=450\nWinWidth=9000\n"
                                    "WinHeight=6000\n[File]\nPath=/Messung/\xC3\xA4\xE2\x82\xAC/\nName=One.kwf\n"
                                    "[Window]\nToolbar=0\nAutoTile=1\nForeign=yes\nStatusbar=1\r\n"))
        << "The lines keep their ends, and those added end in CR LF.";
}

TEST_F(Settings, AFileWrittenAnewHoldsTheSectionsInTheirOrder)
{
    // Without a file there is no order to preserve, so the sections come out in the order the
    // program itself gives them.
    std::filesystem::remove(IniFileName());
    IniLoadAll();
    IniSaveAll();
    std::vector<std::string> sections;
    for (const auto& line : QString::fromStdString(FileContents(IniFileName())).split("\r\n"))
        if (line.startsWith('['))
            sections.push_back(line.toStdString());
    EXPECT_THAT(sections,
                testing::ElementsAre("[Mervalind]", "[File]", "[Print]", "[Transfer]", "[Rec]", "[Instrument]",
                                     "[Screen]", "[Waveform]", "[Spectrum]", "[Setup]", "[Window]"));
}

TEST_F(Settings, EveryViewKeyKeepsTheFormOfItsStoredValues)
{
    // Each key with the text it has in a file written without settings (null: it depends on the printer), and a text
    // that differs from it.
    const struct {
        const char* section;
        const char* key;
        // Null marks a value that is not compared in the first pass; the second pass still checks
        // `other` for that key.
        const char* standard;
        const char* other;
    } keys[] = {
        {"Waveform", "ViewDb", "1", "0"},
        {"Waveform", "ViewDescr", "0", "1"},
        {"Waveform", "ViewCursors", "-1", "0"},
        {"Waveform", "ViewAllYscales", "0", "1"},
        {"Waveform", "ViewSingleCurve", "0", "1"},
        {"Waveform", "ShowXGrid", "1", "0"},
        {"Waveform", "ShowXTics", "1", "0"},
        {"Waveform", "ShowYGrid", "1", "0"},
        {"Waveform", "ShowYTics", "1", "0"},
        {"Waveform", "ColBg", "16777215", "1"},
        {"Waveform", "ColWv1", "255", "2"},
        {"Waveform", "ColWv2", "16711680", "3"},
        {"Waveform", "ColWv3", "0", "4"},
        {"Waveform", "ColWv4", "32768", "5"},
        {"Waveform", "ColWvP1", "8421504", "6"},
        {"Waveform", "ColText", "0", "7"},
        {"Waveform", "ColGrid", "12632256", "8"},
        {"Waveform", "ColC1", "255", "9"},
        {"Waveform", "ColC2", "255", "10"},
        {"Waveform", "VertYlabel", "0", "1"},
        {"Spectrum", "ViewDb", "1", "0"},
        {"Spectrum", "ViewDescr", "0", "1"},
        {"Spectrum", "ViewCursors", "1", "0"},
        {"Spectrum", "Yscale", "0", "2"},
        {"Spectrum", "YmaxV", "0", "1.5"},
        {"Spectrum", "YmaxVrms", "0", "2.5"},
        {"Spectrum", "YmaxDb", "0", "-3.5"},
        {"Spectrum", "YmaxPerc", "0", "50"},
        {"Spectrum", "Xscale", "1", "0"},
        {"Spectrum", "FirstBar", "0", "3"},
        {"Spectrum", "LastBar", "0", "9"},
        {"Spectrum", "FirstFreq", "0", "12.5"},
        {"Spectrum", "LastFreq", "0", "99.5"},
        {"Spectrum", "Type", "1", "0"},
        {"Spectrum", "ShowXGrid", "0", "1"},
        {"Spectrum", "ShowYGrid", "1", "0"},
        {"Spectrum", "ColBg", "16777215", "1"},
        {"Spectrum", "ColFreq", "16711680", "2"},
        {"Spectrum", "ColText", "0", "3"},
        {"Spectrum", "ColGrid", "12632256", "4"},
        {"Spectrum", "ColC1", "255", "5"},
        {"Spectrum", "ColC2", "255", "6"},
        {"Spectrum", "VertYlabel", "0", "1"},
        {"Screen", "ViewDescr", "0", "1"},
        {"Screen", "ColBg", "16777215", "1"},
        {"Screen", "ColFg", "0", "2"},
        {"Screen", "ColMg", "12632256", "3"},
        {"Screen", "ColTx", "0", "4"},
        {"Screen", "ColPn1", "0", "5"},
        {"Screen", "ColPn5", "0", "6"},
        {"Screen", "PalNr", "0", "1"},
        {"Screen", "Ratio43", "1", "0"},
        {"Setup", "ViewDb", "1", "0"},
        {"Setup", "ViewDescr", "0", "1"},
        {"Setup", "ColBg", "16777215", "1"},
        {"Setup", "ColText", "0", "2"},
        {"Print", "Preview Width", "0", "4.5"},
        {"Print", "Preview Height", "0", "3.5"},
        {"Print", "Preview Maximized", "0", "1"},
        {"Print", "Page Bottom", nullptr, "1.5"},
        {"Print", "Page Left", nullptr, "1.25"},
        {"Print", "Border", "1", "0"},
        {"Print", "Title", "0", "1"},
        {"Print", "Pict0Title", "1", "0"},
        {"Print", "Pict0Border", "1", "0"},
        {"Print", "Pict0Left", "-1", "0.5"},
        {"Print", "Pict0Top", "-1", "1"},
        {"Print", "Pict0Width", "-1", "2"},
        {"Print", "Pict0Height", "-1", "2.5"},
        {"Print", "Pict0Type", "0", "1"},
        {"Print", "Pict9Order", "0", "3"},
        {"Window", "Toolbar", "1", "0"},
        {"Window", "Statusbar", "1", "0"},
        {"Window", "AutoTile", "0", "1"},
    };
    // Reads the file back as plain text values, without the typed getters, so the exact spelling
    // is compared: "1.5" must not turn into "1.50", nor "-1" into "1".
    const auto saved = [] {
        IniSaveAll();
        return IniFile::parse(FileContents(IniFileName()));
    };

    // The first pass saves after loading an empty file, which shows the defaults. The second pass
    // loads a value that differs for each key, so a key that is not read, or not written, shows up
    // as a mismatch.
    load("");
    const IniFile standard = saved();
    std::string others;
    std::string_view last;
    for (const auto& [section, key, text, other] : keys) {
        if (text) {
            EXPECT_EQ(standard.value(section, key), text) << section << " " << key;
        }
        // A header is written only where the section changes. `last` starts empty, so the first
        // row gets one as well. Rows of one section therefore have to stand together in the table,
        // or its header would appear twice in the text.
        if (std::exchange(last, section) != section)
            others += std::string("[") + section + "]\n";
        others += std::string(key) + "=" + other + "\n";
    }
    load(others);
    const IniFile changed = saved();
    // `text` is unused here: what counts is that the other value came through a load and a save
    // unchanged.
    for (const auto& [section, key, text, other] : keys)
        EXPECT_EQ(changed.value(section, key), other) << section << " " << key;

    // What a file in the stored form means.
    load("[Waveform]\nViewCursors=-1\n");
    // The window is made after the load, as the stored value is looked at through a new window. In
    // this section -1 means shown; the Spectrum section writes 1 by default.
    EXPECT_TRUE(WinCursorsShown(MakeWaves()));
    load("[Waveform]\nViewCursors=0\n");
    EXPECT_FALSE(WinCursorsShown(MakeWaves()));
}

/// A long line in a section of its own, that fills the file to the size given: the settings around it count, and the
/// line comes back unchanged.
std::string WithNotes(std::size_t size)
{
    // The head takes 33 bytes and the final line end one, so `size` must be at least 34; anything
    // smaller would wrap the unsigned subtraction. A size of 40, for example, gives a note of 6
    // characters.
    const std::string head = "[Window]\nToolbar=0\n[Notes]\nNotes=";
    return head + std::string(size - head.size() - 1, 'n') + "\n";
}

// 16 MiB, that is 16777216 bytes, the number the message on a refused save has to name.
constexpr std::size_t LargestWritten = std::size_t{16} << 20;
/// Of `WithNotes`, what the program's own settings take: the head of their section and the key in it.
constexpr std::size_t OwnBytes = std::string_view("[Window]\nToolbar=0\n").size();
/// The largest file of notes that is read.
constexpr std::size_t LargestRead = LargestWritten - IniOwnKeysRoom + OwnBytes;

TEST_F(Settings, AFileThatLeavesTheProgramItsRoomIsReadAndKeptWholeAndALargerOneLeftAlone)
{
    // The bytes that are not the program's own come to exactly LargestWritten - IniOwnKeysRoom
    // here, because the 19 bytes of OwnBytes are not counted against the user. This is the limit
    // itself, so it must still be read.
    const std::size_t largest = LargestRead;
    const std::string kept = WithNotes(largest);
    load(kept);
    EXPECT_FALSE(ViewPrefs.Toolbar);
    IniSaveAll();
    const std::string text = FileContents(IniFileName());
    // The save has added the program's other keys, for which the reserved room must have been
    // enough.
    EXPECT_LE(text.size(), LargestWritten);
    const IniFile written = IniFile::parse(text);
    EXPECT_EQ(written.value("Notes", "Notes"), IniFile::parse(kept).value("Notes", "Notes"));
    EXPECT_EQ(written.value("Window", "Toolbar"), "0");

    // One byte more, and the run takes the defaults, and leaves the file as it is.
    const std::string larger = WithNotes(largest + 1);
    testing::internal::CaptureStderr();
    load(larger);
    // The file says 0, so true is the default and shows that nothing of the file was used.
    EXPECT_TRUE(ViewPrefs.Toolbar);
    IniSaveAll();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of about 16 MB on a
    // failure.
    EXPECT_TRUE(FileContents(IniFileName()) == larger);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr(IniFileName().native()));
    // The message counts the user's bytes only: the size of the file less the 19 that belong to
    // the program.
    EXPECT_THAT(said, testing::HasSubstr(std::to_string(largest + 1 - OwnBytes) + " bytes besides"));
    // One line for load and save together: the save that leaves the file alone does not repeat the
    // complaint.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

/// The room is reckoned as docs/settings.md has it: each key of a file written anew, with every path at its longest
/// and every other value as long as a number's text gets (22 characters: "-1.23456789012345E-300"). The largest file
/// that is read, with those keys written into it, is read again.
TEST_F(Settings, TheProgramsOwnKeysFitTheRoomLeftForThem)
{
    constexpr std::size_t LongestPath = 4095;  // PATH_MAX less its null
    constexpr std::size_t LongestNumber = 22;
    const std::filesystem::path longest = "/" + std::string(LongestPath - 1, 'p');
    // Has to run after `load`, which sets these paths from the file. It fills four paths: folder
    // and name of the last file, and the two of the recording target.
    const auto longestPaths = [&] {
        LastFilePath = {longest, longest};
        RecTarget = {longest, longest, {}};
    };
    load("");
    longestPaths();
    IniSaveAll();
    std::size_t most = 0;
    // The text ends in CR LF, so a plain split would yield an empty last piece that would be
    // counted as 2 bytes.
    for (const auto& line : QString::fromStdString(FileContents(IniFileName())).split("\r\n", Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf('=');
        // A header counts with its line end. A key counts as name, equals sign, the longer of its
        // value and 22, and line end: "Toolbar=1" gives 7 + 1 + 22 + 2 = 32.
        most += equals < 0 ? line.size() + 2
                           : equals + 1 + std::max<std::size_t>(line.size() - equals - 1, LongestNumber) + 2;
    }
    // Makes sure the estimate means something: the total passes this mark only if the four long
    // paths were really written in full.
    EXPECT_GT(most, 4 * LongestPath);
    EXPECT_LE(most, IniOwnKeysRoom);

    // Puts both extremes together: the largest file that is accepted, and own keys at their
    // longest. The result must stay within what may be written, and be accepted at the next start
    // without a word.
    load(WithNotes(LargestRead));
    longestPaths();
    IniSaveAll();
    EXPECT_LE(std::filesystem::file_size(IniFileName()), LargestWritten);
    testing::internal::CaptureStderr();
    load(FileContents(IniFileName()));
    IniSaveAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(ViewPrefs.Toolbar) << "It is read.";
    // 34 is what WithNotes adds around the note: a head of 33 bytes and one line end.
    EXPECT_EQ(IniFile::load(IniFileName()).value("Notes", "Notes"), std::string(LargestRead - 34, 'n'));
}

/// A last line without an end gets one where the program adds its sections after it: a file of that shape that is
/// read, is read again once the program has written it, up to the largest.
TEST_F(Settings, ALastLineWithoutAnEndLeavesRoomForTheEndItGets)
{
    // The missing line end will cost a CR LF, 2 bytes, when sections are appended. The limit for
    // such a file is therefore 2 lower: LargestRead - 2 is read, while the next two sizes are
    // refused.
    for (const std::size_t size : {LargestRead - 2, LargestRead - 1, LargestRead}) {
        std::string unended = WithNotes(size);
        // Overwrites the final line end with one more note character, so the size stays the same
        // and only the ending differs.
        unended.back() = 'n';
        testing::internal::CaptureStderr();
        load(unended);
        const bool read = !ViewPrefs.Toolbar;
        // Ends the capture and drops the text, since a refusal is expected for two of the sizes.
        // The capture has to be closed before the next one starts.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, size == LargestRead - 2) << size;
        if (!read)
            continue;
        IniSaveAll();
        EXPECT_LE(std::filesystem::file_size(IniFileName()), LargestWritten);
        testing::internal::CaptureStderr();
        load(FileContents(IniFileName()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << size;
        EXPECT_FALSE(ViewPrefs.Toolbar) << size << ": what the program wrote, it reads again.";
    }
}

/// A key that the program does not write, in one of its sections, is the user's, and leaves the program's keys no
/// less room for being there: a file that is read is written at the end.
TEST_F(Settings, AForeignKeyInTheProgramsSectionTakesNoneOfItsRoom)
{
    const std::string head = "[Window]\nToolbar=0\n[Print]\nNotes=";
    // The foreign key stands in [Print], a section the program writes to, and the file stops 1024
    // bytes short of the largest size.
    const std::string kept = head + std::string(LargestWritten - 1024 - head.size() - 1, 'n') + "\n";
    testing::internal::CaptureStderr();
    load(kept);
    const bool read = !ViewPrefs.Toolbar;
    IniSaveAll();
    const std::string said = testing::internal::GetCapturedStderr();
    // Either outcome is accepted, as long as load and save agree. A file that was read must be
    // written without complaint, and one that was refused must be reported, so that no settings
    // are lost silently at the end.
    if (read) {
        EXPECT_EQ(said, "") << "What is read is written.";
        EXPECT_FALSE(FileContents(IniFileName()) == kept) << "The settings of the run are written.";
    } else {
        EXPECT_THAT(said, testing::HasSubstr("neither used nor written"));
    }
}

TEST_F(Settings, WhereTheProgramsKeysWouldTakeTheFileBeyondTheLargestItIsLeftAlone)
{
    const std::string kept = WithNotes(LargestRead);
    load(kept);
    // The load went well, so only the save can fail here. The file already holds as many foreign
    // bytes as are allowed, and this path alone is longer than the whole room reserved for the
    // program's keys.
    LastFilePath.Folder = "/" + std::string(IniOwnKeysRoom, 'p');  // a path longer than the system takes
    testing::internal::CaptureStderr();
    IniSaveAll();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(FileContents(IniFileName()) == kept);
    EXPECT_THAT(said, testing::HasSubstr(IniFileName().native()));
    EXPECT_THAT(said, testing::HasSubstr("16777216"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

/// The file is read again where it has changed since it was read, and the settings go into it as a writer that puts
/// each key into the file would put them: the user's sections and keys stay, and the program's keys are its own.
TEST_F(Settings, AnEditMadeDuringTheRunIsKept)
{
    load("[Window]\nToolbar=0\n[Notes]\nNote=old\n");
    const std::string edited = "[Window]\nToolbar=1\n[Notes]\nNote=new, and longer\n[Mine]\nKey=1\n";
    // Stands for a user who edits the file while the program runs. Toolbar is changed too, to show
    // whose value wins.
    WriteFile(IniFileName(), edited);
    IniSaveAll();
    IniFile written = IniFile::parse(FileContents(IniFileName()));
    EXPECT_EQ(written.value("Notes", "Note"), "new, and longer");
    EXPECT_EQ(written.value("Mine", "Key"), "1");
    // The running program's 0 replaces the 1 of the edit, while the user's own note and section
    // stay. ColBg below was in neither text and is added by the save.
    EXPECT_EQ(written.value("Window", "Toolbar"), "0");
    EXPECT_EQ(written.value("Spectrum", "ColBg"), "16777215");

    // Written by the program, the file is the program's again: a later save writes it from what it holds.
    IniSaveAll();
    written = IniFile::parse(FileContents(IniFileName()));
    EXPECT_EQ(written.value("Mine", "Key"), "1");

    // A file removed is written anew.
    std::filesystem::remove(IniFileName());
    IniSaveAll();
    written = IniFile::parse(FileContents(IniFileName()));
    // The user's section is not brought back from what was read before; only the settings of the
    // run go into the new file.
    EXPECT_EQ(written.value("Mine", "Key"), std::nullopt);
    EXPECT_EQ(written.value("Window", "Toolbar"), "0");
}

TEST_F(Settings, AnEditThatCannotBeReadAgainIsLeftAsTheUserMadeIt)
{
    const struct {
        const char* what;
        std::string edited;
        std::chrono::milliseconds timeLeft;
        const char* said;  ///< a part of what standard error hears
    } cases[] = {
        {"no time", "[Mine]\nKey=1\n", std::chrono::milliseconds(0), "0 ms"},
        {"too large", WithNotes(LargestRead + 1), std::chrono::milliseconds::max(), "are read"},
    };
    for (const auto& [what, edited, timeLeft, part] : cases) {
        // Each case starts from a file that was read properly, so the refusal can only come from
        // the edit that follows.
        load("[Window]\nToolbar=0\n");
        WriteFile(IniFileName(), edited);
        testing::internal::CaptureStderr();
        // The argument limits the time for the save. With 0 ms the changed file cannot be read
        // again, and writing without reading would destroy the edit. The second case has no time
        // limit in effect and fails by size alone.
        IniSaveAll(timeLeft);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(FileContents(IniFileName()) == edited) << what;
        EXPECT_THAT(said, testing::HasSubstr(IniFileName().native())) << what;
        EXPECT_THAT(said, testing::HasSubstr(part)) << what;
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    }
}

// Such values must not place the window out of reach: a left of 400000 units would be 26666
// pixels. The program then starts maximised, with the whole screen as its normal geometry. An
// unknown WinState (3 or -1) and a missing one also end as maximised.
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
        // Clears what the previous round set, so that the folder must come from this load.
        LastFilePath = {};
        load(text);
        // Appending "" gives the path a trailing separator, which the stored folder must have as
        // well. An empty Path counts like a missing one.
        EXPECT_EQ(LastFilePath.Folder, folder.path() / "") << text;
    }
}

}  // namespace
