#include "tests/system/system_test.h"

namespace {

using Files = SystemTest;

TEST_F(Files, OpensAGermanExportThatIsNamedOnTheCommandLine)
{
    const std::filesystem::path table = program.folder / "Μέτρηση 1.CSV";
    copy_file(FixturePath("german_export.csv"), table);
    start({platform::pathToScreen(table)});

    desktop.waitForFocus("Mervalind");
    desktop.press({"alt+e", "y"});
    QByteArray copied;
    ASSERT_TRUE(Eventually([&] { return !(copied = desktop.clipboard().value_or("")).isEmpty(); }));
    EXPECT_THAT(copied.toStdString(), testing::StartsWith("\"Title\"\t\"Eingang A\""));
    EXPECT_THAT(copied.toStdString(), testing::HasSubstr("\"Date\"\t03/02/24"));
    EXPECT_THAT(copied.toStdString(), testing::HasSubstr("2.E-04\t-1.25E+00"));
}

}  // namespace
