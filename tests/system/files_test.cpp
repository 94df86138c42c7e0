#include "tests/system/system_test.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class Files : public SystemTest {
protected:
    /// Starts an edition with a file on its command line, and returns what Edit > Copy Data, reached by `keys`, gives.
    std::string tableOf(const std::filesystem::path& file, const std::string& edition = "enu",
                        const QStringList& keys = {"alt+e", "y"})
    {
        const Installation installation(desktop, edition);
        const auto running = installation.start({platform::pathToScreen(file)});
        installation.waitUntilReady();
        desktop.waitForFocus("Mervalind");
        desktop.press(keys);
        QByteArray copied;
        EXPECT_TRUE(Eventually([&] { return !(copied = desktop.clipboard().value_or("")).isEmpty(); }));
        return copied.toStdString();
    }

    const ScratchFolder data;
};

TEST_F(Files, ATableKeepsItsValuesAndDateFromEditionToEdition)
{
    const std::filesystem::path table = data / "Μέτρηση 1.CSV";
    copy_file(FixturePath("german_export.csv"), table);
    WriteFile(table, tableOf(table, "ger", {"alt+b", "n"}));
    WriteFile(table, tableOf(table, "fra", {"alt+eacute", "c"}));
    ASSERT_THAT(FileContents(table), StartsWith("\"Titre\""));

    EXPECT_THAT(tableOf(table), AllOf(StartsWith("\"Title\"\t\"Eingang A\""), HasSubstr("\"Date\"\t03/02/24"),
                                      HasSubstr("2.E-04\t-1.25E+00")));
}

TEST_F(Files, ASpreadsheetsTableShowsItsGroupedValues)
{
    // A byte order mark, ";", decimal commas and digits grouped by "." and by a blank.
    const std::filesystem::path table = data / "spreadsheet.csv";
    copy_file(FixturePath("spreadsheet.csv"), table);
    EXPECT_THAT(tableOf(table),
                AllOf(HasSubstr("\t1.00050E+03\r\n"), HasSubstr("\t2.00025E+03\r\n"), HasSubstr("\t3.00050E+03\r\n")));

    // Saved in French and in UTF-8, with U+00A0 between the groups, and whole numbers with no decimal comma behind.
    const std::filesystem::path french = data / "spreadsheet_french.csv";
    copy_file(FixturePath("spreadsheet_french.csv"), french);
    EXPECT_THAT(tableOf(french), AllOf(HasSubstr("\r\n0.E+00\t1.00050E+03\t1.00000100E+06\r\n"),
                                       HasSubstr("\r\n1.E+00\t2.000075E+04\t2.000100E+04\r\n"),
                                       HasSubstr("\r\n2.E+00\t-1.50050E+03\t-1.50000000E+06\r\n"),
                                       HasSubstr("\r\n3.E+00\t1.00000050E+06\t9.9900E+02\r\n")));
}

}  // namespace
