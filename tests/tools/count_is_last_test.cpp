#include "tests/basics.h"

#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace {

struct Outcome {
    int Code = -1;
    std::string Complaint;
    bool Passed = false;  ///< the build's mark that it need not look again
};

/// Runs the build's check of the enums on a project whose one header holds `text`.
Outcome Check(const std::string& text)
{
    const ScratchFolder project;
    std::filesystem::create_directories(project / "include");
    WriteFile(project / "include" / "kinds.h", text);
    // The fixtures of the build are a link to those of the sources, beside which the build's scripts lie.
    const auto sources = std::filesystem::canonical(FixturePath("")).parent_path().parent_path();
    QProcess cmake;
    cmake.start("cmake", {"-D", QString::fromStdString("ROOT=" + project.path().string()), "-D", "FOLDERS=app include",
                          "-D", QString::fromStdString("STAMP=" + (project / "stamp").string()), "-P",
                          QString::fromStdString((sources / "cmake" / "CountIsLast.cmake").string())});
    if (!cmake.waitForFinished())
        return {};
    return {cmake.exitCode(), cmake.readAllStandardError().toStdString(), std::filesystem::exists(project / "stamp")};
}

TEST(CountIsLast, TheBuildRefusesAnEnumeratorAfterTheCountAndNamesIt)
{
    // Counts in their place, in the forms that the project has, and enumerators that only end in Count.
    const Outcome inOrder =
        Check("enum class GridFlag { XGrid, YGrid, XTicks, YTicks, Count };\n"
              "enum WvColorSlot {\n"
              "    WvBackSlot,  // the background, and then a block\n"
              "    WvGridSlot = WvBackSlot + 8,\n"
              "    WvColorSlotCount\n"
              "};\n"
              "enum class CsvRow : int { CsvRowSampleCount, CsvRowLevelCount, CsvRowDescription };\n"
              "enum class SpXMode { BarNumber = 0, Frequency = 1, Count, };\n"
              "enum class SpYMode { Volts, /* then */ Percent, Count /* none */ };\n");
    EXPECT_EQ(inOrder.Code, 0) << inOrder.Complaint;
    EXPECT_TRUE(inOrder.Passed);

    const struct {
        const char* text;
        const char* complaint;
    } slips[] = {
        {"enum class GridFlag { XGrid, YGrid, XTicks, YTicks, Count, Frame };\n",
         "include/kinds.h:1: error: Frame follows Count, the count of the enum GridFlag by which its tables are sized: "
         "put it before Count"},
        {"/// The slots.\n"
         "enum WvColorSlot {\n"
         "    WvBackSlot,\n"
         "    WvColorSlotCount,\n"
         "    WvFrameSlot = 9,\n"
         "    WvTitleSlot\n"
         "};\n",
         "include/kinds.h:2: error: WvFrameSlot, WvTitleSlot follow WvColorSlotCount, the count of the enum "
         "WvColorSlot "
         "by which its tables are sized: put them before WvColorSlotCount, which stays last"},
        {"enum class SpYMode { Volts, Count, /* a new one */ Watts };\n",
         "include/kinds.h:1: error: Watts follows Count, the count of the enum SpYMode"},
    };
    for (const auto& [text, complaint] : slips) {
        const Outcome outcome = Check(text);
        EXPECT_NE(outcome.Code, 0) << text;
        EXPECT_THAT(outcome.Complaint, HasSubstr(complaint)) << text;
        EXPECT_FALSE(outcome.Passed) << text;
    }
}

}  // namespace
