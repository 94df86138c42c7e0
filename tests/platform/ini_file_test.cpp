#include "platform/ini_file.h"

#include "tests/basics.h"

#include <gtest/gtest.h>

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
    } cases[] = {
        {"largest.ini", "1", {}},
        {"larger.ini", std::nullopt, std::make_error_code(std::errc::file_too_large)},
        {"missing.ini", std::nullopt, {}},
        {"folder.ini", std::nullopt, {}},  // its save says why it cannot be written
    };
    for (const auto& [name, value, expected] : cases) {
        std::error_code refused = std::make_error_code(std::errc::io_error);
        const auto read = IniFile::read(folder / name, refused);
        EXPECT_EQ(refused, expected) << name;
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
