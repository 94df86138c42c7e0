#include "platform/ini_file.h"

#include "tests/basics.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using platform::IniFile;

TEST(IniFile, FindsValuesWhateverTheCaseBlanksAndLineEnds)
{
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
    file.setValue("C", "Last", "3");
    file.setValue("b", "Key", "new");
    file.setValue("B", "Added", "1");
    file.setValue("b", "ADDED", "2");
    ASSERT_TRUE(file.save(folder / "a.ini"));
    EXPECT_EQ(FileContents(folder / "a.ini"),
              "; mine\r\n[B]\r\nforeign=1\r\nKey=new\r\nADDED=2\r\n\r\n[A]\r\n[C]\r\nLast=3\r\n");
}

/// Keys that a section lacks go after its last line that is not blank, and before the blank lines that end it.
TEST(IniFile, PutsNewKeysBeforeTheBlankLinesThatEndASection)
{
    const struct {
        const char* text;
        std::vector<std::array<const char*, 3>> settings;  ///< section, key, value
        const char* written;
    } cases[] = {
        {"[Print]\n\n\n", {{"Print", "A", "1"}, {"print", "B", "2"}}, "[Print]\r\nA=1\r\nB=2\r\n\r\n\r\n"},
        {"[A]\r\nx=1\r\n  \r\n\t\r\n\r\n[B]\r\n",
         {{"A", "y", "2"}, {"A", "X", "3"}, {"B", "z", "4"}},
         "[A]\r\nX=3\r\ny=2\r\n  \r\n\t\r\n\r\n[B]\r\nz=4\r\n"},
        {"[A]\n\nk=1\n\n\n; note\n\n",
         {{"A", "n", "1"}, {"A", "k", "2"}},
         "[A]\r\n\r\nk=2\r\n\r\n\r\n; note\r\nn=1\r\n\r\n"},
        {"\n\n;c\n\n[A]\nk=1\n\n",
         {{"A", "k2", "1"}, {"C", "c", "2"}, {"C", "d", "3"}},
         "\r\n\r\n;c\r\n\r\n[A]\r\nk=1\r\nk2=1\r\n\r\n[C]\r\nc=2\r\nd=3\r\n"},
        {"[S]\na=1\n\n[s]\nb=2\n\n",
         {{"S", "b", "3"}, {"s", "c", "4"}},
         "[S]\r\na=1\r\nb=3\r\nc=4\r\n\r\n[s]\r\nb=2\r\n\r\n"},
        {"[A]\r\r\n\n\rk=1\r\n \r\n", {{"A", "m", "1"}}, "[A]\r\n\r\n\r\n\r\nk=1\r\nm=1\r\n \r\n"},
        {"\n\n", {{"X", "a", "1"}}, "\r\n\r\n[X]\r\na=1\r\n"},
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
        IniFile::Refusal refused{std::make_error_code(std::errc::io_error), 1};
        const auto read = IniFile::read(folder / name, refused);
        EXPECT_EQ(refused.reason, expected) << name;
        EXPECT_EQ(refused.size, expectedSize) << name;
        EXPECT_EQ(read.has_value(), !expected) << name;
        if (read) {
            EXPECT_EQ(read->value("S", "K"), value) << name;
        }
    }
}

TEST(IniFile, ReadsWhatItWroteAfterAnyByteOrderMarks)
{
    for (const std::string_view marks : {"", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF"}) {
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
    file.setValue("File", "Name", "a\nPath=/etc\r[Rec]");
    const IniFile read = IniFile::parse(file.text());
    EXPECT_EQ(read.value("File", "Name"), "a Path=/etc [Rec]");
    EXPECT_EQ(read.value("File", "Path"), std::nullopt);
}

}  // namespace
