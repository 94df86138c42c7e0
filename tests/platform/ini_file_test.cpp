/*
 * Checks that settings text can be parsed, changed and written back with as little disturbed as
 * possible. Most tests go from parse through setValue to text and compare the bytes, since line
 * ends, blank lines, comments and unknown keys must survive. Others go through real files in a
 * scratch folder, to check the size limit, deadlines and the reasons given for a refusal. The
 * expected strings spell out each line end, because LF, CR and CR LF are all told apart.
 */
#include "platform/ini_file.h"

#include "tests/basics.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using platform::IniFile;

// Repeats a piece of several characters, such as CR LF, which the string constructor cannot do.
std::string Repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    for (std::size_t copy = 0; copy < count; ++copy)
        text.append(piece);
    return text;
}

TEST(IniFile, FindsValuesWhateverTheCaseBlanksAndLineEnds)
{
    // Of two equal keys the first counts, so the page is 1.5 and not 2, and a second [print]
    // section is not looked into, which hides Late. Quotes keep the blanks within them and are
    // taken off, but a single one stays. A head without its closing bracket still opens a section.
    // An empty value is found as "", unlike a missing key, which gives nullopt.
    const IniFile file = IniFile::parse("\xEF\xBB\xBF [ Print ]\r\nPage Left = 1.5 \npage left=2\rTitle=\" a=b \"\n"
                                        ";Border=1\nEmpty=\n[print]\nLate=1\n[Unclosed\nKey='");
    EXPECT_EQ(file.value("PRINT", "PAGE LEFT"), "1.5");
    EXPECT_EQ(file.value("Print", "Title"), " a=b ");
    EXPECT_EQ(file.value("Print", "Empty"), "");
    EXPECT_EQ(file.value("Unclosed", "Key"), "'");
    EXPECT_EQ(file.value("Print", "Border"), std::nullopt);
    EXPECT_EQ(file.value("Print", "Late"), std::nullopt);
    EXPECT_EQ(file.value("Other", "Title"), std::nullopt);
}

TEST(IniFile, KeepsOrderCommentsAndForeignKeysThroughASave)
{
    const ScratchFolder folder;
    WriteFile(folder / "a.ini", "; mine\n[B]\nforeign=1\nkey=old\n\n[A]\n");
    IniFile file = IniFile::load(folder / "a.ini");
    // Sections and keys are matched whatever their case. A key takes the spelling last given, so
    // key=old becomes Key=new in its old place, and ADDED replaces Added instead of adding a
    // second line. The new section C goes to the end, although it was set first.
    file.setValue("C", "Last", "3");
    file.setValue("b", "Key", "new");
    file.setValue("B", "Added", "1");
    file.setValue("b", "ADDED", "2");
    ASSERT_TRUE(file.save(folder / "a.ini"));
    EXPECT_EQ(FileContents(folder / "a.ini"), "; mine\n[B]\nforeign=1\nKey=new\nADDED=2\r\n\n[A]\n[C]\r\nLast=3\r\n");
}

/// What is read comes back byte for byte, whichever way its lines end, however many blank lines it holds.
TEST(IniFile, WritesBackWhatItReadByteForByte)
{
    const std::string texts[] = {
        "[S]\nk=1\n\n; note\n",
        "[S]\r\nk=1\r\n\r\n",
        "[S]\rk=1\r\r\r",
        "\r\r\n\n\r\n\n\r\r[S]\r\n\n\r\n\r\r\n",
        "\n\n\n",
        "x",
        std::string(100'000, '\n') + "[S]" + Repeated("\r\n", 100'000) + std::string(100'000, '\r') + "k=1",
    };
    for (const std::string& text : texts) {
        const std::string kept = IniFile::parse(text).text();
        EXPECT_EQ(kept.size(), text.size()) << testing::PrintToString(text.substr(0, 40));
        // Compared as a bool, so that a failure does not print a text of several hundred thousand
        // characters; the first 40 name the case.
        EXPECT_TRUE(kept == text) << testing::PrintToString(text.substr(0, 40));
    }
    EXPECT_EQ(IniFile::parse(" [ S ] \nk=1").text(), "[S]\nk=1") << "A section's head is written in one form.";
}

/// A line keeps its end when its key is set, and the lines that the file did not have end in CR LF. The last line of a
/// file, which may have no end, gets one where a line is added after it.
TEST(IniFile, KeepsTheEndOfEachLineAndEndsItsOwnInCrLf)
{
    // In the first case k keeps its LF while the added n gets CR LF. A last line without an end
    // stays so when its own value changes, as in k=2, but gets CR LF when n=2 has to follow it. A
    // last line of mere blanks stays last, and the new key goes before it.
    const struct {
        const char* text;
        std::vector<std::array<const char*, 3>> settings;  ///< section, key, value
        const char* written;
    } cases[] = {
        {"[S]\nk=1\n", {{"S", "k", "22"}, {"S", "n", "3"}}, "[S]\nk=22\nn=3\r\n"},
        {"[S]\rk=1\r\r", {{"S", "k", "2"}, {"T", "t", "3"}}, "[S]\rk=2\r\r[T]\r\nt=3\r\n"},
        {"[S]\nk=1", {{"S", "k", "2"}}, "[S]\nk=2"},
        {"[S]\nk=1", {{"S", "n", "2"}}, "[S]\nk=1\r\nn=2\r\n"},
        {"[S]\nk=1\n  ", {{"S", "n", "2"}}, "[S]\nk=1\nn=2\r\n  "},
        {"; only a note", {{"S", "n", "2"}}, "; only a note\r\n[S]\r\nn=2\r\n"},
        {"[S]", {{"S", "n", "2"}}, "[S]\r\nn=2\r\n"},
        {"[S]\n[T]", {{"T", "n", "2"}, {"S", "m", "1"}}, "[S]\nm=1\r\n[T]\r\nn=2\r\n"},
    };
    for (const auto& [text, settings, written] : cases) {
        IniFile file = IniFile::parse(text);
        for (const auto& [section, key, value] : settings)
            file.setValue(section, key, value);
        EXPECT_EQ(file.text(), written) << text;
        // The reported size must match the bytes written, added line ends included; the test of
        // the largest file builds on it.
        EXPECT_EQ(file.size(), std::string_view(written).size()) << text;
    }
}

/// Keys that a section lacks go after its last line that is not blank, and before the blank lines that end it.
TEST(IniFile, PutsNewKeysBeforeTheBlankLinesThatEndASection)
{
    // A line of spaces or tabs counts as blank, but a comment does not, so n=1 goes below the
    // note. Blank lines with a key or comment after them stay where they are. Where a section
    // occurs twice, the first one takes the keys: b=3 is added there although the second has b=2.
    // A new section goes after the blank lines that end the file.
    const struct {
        const char* text;
        std::vector<std::array<const char*, 3>> settings;  ///< section, key, value
        const char* written;
    } cases[] = {
        {"[Print]\n\n\n", {{"Print", "A", "1"}, {"print", "B", "2"}}, "[Print]\nA=1\r\nB=2\r\n\n\n"},
        {"[A]\r\nx=1\r\n  \r\n\t\r\n\r\n[B]\r\n",
         {{"A", "y", "2"}, {"A", "X", "3"}, {"B", "z", "4"}},
         "[A]\r\nX=3\r\ny=2\r\n  \r\n\t\r\n\r\n[B]\r\nz=4\r\n"},
        {"[A]\n\nk=1\n\n\n; note\n\n", {{"A", "n", "1"}, {"A", "k", "2"}}, "[A]\n\nk=2\n\n\n; note\nn=1\r\n\n"},
        {"\n\n;c\n\n[A]\nk=1\n\n",
         {{"A", "k2", "1"}, {"C", "c", "2"}, {"C", "d", "3"}},
         "\n\n;c\n\n[A]\nk=1\nk2=1\r\n\n[C]\r\nc=2\r\nd=3\r\n"},
        {"[S]\na=1\n\n[s]\nb=2\n\n", {{"S", "b", "3"}, {"s", "c", "4"}}, "[S]\na=1\nb=3\r\nc=4\r\n\n[s]\nb=2\n\n"},
        {"[A]\r\r\n\n\rk=1\r\n \r\n", {{"A", "m", "1"}}, "[A]\r\r\n\n\rk=1\r\nm=1\r\n \r\n"},
        {"\n\n", {{"X", "a", "1"}}, "\n\n[X]\r\na=1\r\n"},
    };
    for (const auto& [text, settings, written] : cases) {
        IniFile file = IniFile::parse(text);
        for (const auto& [section, key, value] : settings)
            file.setValue(section, key, value);
        EXPECT_EQ(file.text(), written) << text;
    }
}

TEST(IniFile, ReadsAFileOfUpTo16MiBAndRefusesALargerOne)
{
    const ScratchFolder folder;
    // These 9 bytes end in a semicolon, so the filler is one long comment. It takes 16,777,207
    // bytes to reach the limit of 16,777,216.
    const std::string head = "[S]\nK=1\n;";
    const std::size_t largest = std::size_t{16} << 20;
    WriteFile(folder / "largest.ini", head + std::string(largest - head.size(), 'x'));
    WriteFile(folder / "larger.ini", head + std::string(largest + 1 - head.size(), 'x'));
    std::filesystem::create_directory(folder / "folder.ini");

    const struct {
        const char* name;
        std::optional<std::string> value;  ///< of the key, in what is read
        std::error_code refused;
        std::uintmax_t refusedSize = 0;  ///< the size that the refusal gives
    } cases[] = {
        {"largest.ini", "1", {}},
        {"larger.ini", std::nullopt, std::make_error_code(std::errc::file_too_large), largest + 1},
        {"missing.ini", std::nullopt, {}},
        {"folder.ini", std::nullopt, {}},  // its save says why it cannot be written
    };
    for (const auto& [name, value, expected, expectedSize] : cases) {
        // Starts with wrong values in all its fields, so that a reading which succeeds must clear
        // them. A missing file and a folder both read as holding no keys, without a refusal.
        IniFile::Refusal refused{std::make_error_code(std::errc::io_error), 1, 1};
        const auto read = IniFile::read(folder / name, refused);
        EXPECT_EQ(refused.reason, expected) << name;
        EXPECT_EQ(refused.size, expectedSize) << name;
        EXPECT_EQ(refused.largest, expected ? largest : 0) << name;
        EXPECT_EQ(read.has_value(), !expected) << name;
        if (read) {
            EXPECT_EQ(read->value("S", "K"), value) << name;
        }
    }
}

/// What setting these keys may write anew: the head of each of their sections, and each of their keys in it; not its
/// other keys, its comments, its blank lines, a second key or section of the same name, nor other sections.
TEST(IniFile, CountsTheBytesOfTheKeysGiven)
{
    const IniFile file =
        IniFile::parse("; note\n[A]\r\nk=1\nK=2\nmine=3\n; c\n\n\nm = 22 \r[B]\nb=1\n[a]\nn=1\n[C]\nc=1");
    const IniFile keys = IniFile::parse("[a]\nk=\nm=\nn=\nx=\n[C]\nc=\n[D]\nd=\n");
    // Line ends and inner blanks count: 5 bytes for the head of A, 4 for k, 8 for m, 4 for the
    // head of C and 3 for c, 24 in all. The second K is left out, as is n, which stands in the
    // second section of that name; x and D are not in the file.
    EXPECT_EQ(file.keyBytes(keys), std::string_view("[A]\r\nk=1\nm = 22 \r[C]\nc=1").size());

    // Looking through the keys of a section ends at its deadline, and leaves the file as it was.
    const IniFile other = IniFile::parse("[A]\nk=1\n[C]\nc=1");
    EXPECT_EQ(other.keyBytes(keys, std::chrono::steady_clock::now() - std::chrono::milliseconds(1)), std::nullopt);
    EXPECT_EQ(other.value("a", "K"), "1");
    EXPECT_EQ(other.keyBytes(keys), std::string_view("[A]\nk=1\n[C]\nc=1").size());
}

TEST(IniFile, TellsWhetherItsLastLineLacksAnEnd)
{
    // An empty text has no line that could lack an end, while blanks after the last line end do
    // form such a line.
    for (const auto& [text, lacks] : {std::pair("", false),
                                      {"x", true},
                                      {"x\n", false},
                                      {"[S]", true},
                                      {"[S]\nk=1", true},
                                      {"[S]\nk=1\n  ", true},
                                      {"[S]\n\n", false},
                                      {"[S]\r", false},
                                      {"[S]\nk\r\n", false}})
        EXPECT_EQ(IniFile::parse(text).lacksLastLineEnd(), lacks) << testing::PrintToString(text);
}

TEST(IniFile, WritesNoFileLargerThan16MiB)
{
    const ScratchFolder folder;
    const std::size_t largest = std::size_t{16} << 20;
    WriteFile(folder / "a.ini", "[S]\nK=1\n");
    // The text is 5 bytes short of the limit: 9 before the filler, the filler of 15 less than the
    // limit, and one LF. Adding A=1 with CR LF takes exactly those 5, so the first save just fits.
    IniFile file = IniFile::parse("[S]\nK=1\n;" + std::string(largest - 15, 'x') + "\n");
    file.setValue("S", "A", "1");
    ASSERT_EQ(file.size(), largest);
    ASSERT_TRUE(file.save(folder / "b.ini"));
    EXPECT_EQ(std::filesystem::file_size(folder / "b.ini"), largest);

    // Four more bytes, a key with an empty value and CR LF, exceed the limit.
    file.setValue("S", "B", "");
    std::error_code reason;
    EXPECT_FALSE(file.save(folder / "a.ini", &reason));
    EXPECT_EQ(reason, std::errc::file_too_large);
    EXPECT_EQ(FileContents(folder / "a.ini"), "[S]\nK=1\n") << "The old file is left whole.";
}

TEST(IniFile, AReadingPastItsDeadlineIsRefused)
{
    const ScratchFolder folder;
    WriteFile(folder / "a.ini", "[S]\nK=1\n");
    IniFile::Refusal refused;
    // The deadline has passed before the reading starts, so the outcome does not depend on the
    // speed of the disk.
    const auto past = std::chrono::steady_clock::now() - std::chrono::milliseconds(1);
    EXPECT_FALSE(IniFile::read(folder / "a.ini", refused, past));
    EXPECT_EQ(refused.reason, std::errc::timed_out);
    const auto later = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const auto read = IniFile::read(folder / "a.ini", refused, later);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("S", "K"), "1");
}

TEST(IniFile, ReadsWhatItWroteAfterAnyByteOrderMarks)
{
    for (const std::string_view marks : {"", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF"}) {
        // The head stands right behind the marks and lacks its bracket. The section must be found
        // at once, and again in what text writes after a key is added.
        IniFile file = IniFile::parse(std::string(marks) + "[S\nOld=1\n[T]\n");
        EXPECT_EQ(file.value("S", "Old"), "1") << marks.size();
        file.setValue("S", "New", "2");
        const IniFile read = IniFile::parse(file.text());
        EXPECT_EQ(read.value("S", "Old"), "1") << marks.size();
        EXPECT_EQ(read.value("S", "New"), "2") << marks.size();
    }
}

TEST(IniFile, ALineBreakInAValueStartsNoKey)
{
    IniFile file;
    // Each line break is written as one blank. Otherwise the value would add a key Path and open a
    // section Rec when read again.
    file.setValue("File", "Name", "a\nPath=/etc\r[Rec]");
    const IniFile read = IniFile::parse(file.text());
    EXPECT_EQ(read.value("File", "Name"), "a Path=/etc [Rec]");
    EXPECT_EQ(read.value("File", "Path"), std::nullopt);
}

}  // namespace
