#include "tests/basics.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int Code = -1;
    std::string Complaint;
    std::string Output;
};

/// Runs the text generator of the build on one table, which follows the arguments.
Outcome RunGenerator(const std::string& table, QStringList arguments)
{
    const ScratchFolder folder;
    WriteFile(folder / "table.txt", table);
    QProcess generator;
    generator.start(QString::fromStdString((BuildFolder() / "tools" / "textgen").string()),
                    arguments << QString::fromStdString((folder / "table.txt").string()));
    if (!generator.waitForFinished())
        return {};
    return {generator.exitCode(), generator.readAllStandardError().toStdString(),
            generator.readAllStandardOutput().toStdString()};
}

Outcome MakeRows(const std::string& table)
{
    const ScratchFolder folder;
    return RunGenerator(table, {"enu", QString::fromStdString((folder / "rows.inc").string())});
}

TEST(TextTables, RefuseATextThatWouldRunOnIntoTheNextId)
{
    // A trailing "_" joins the next id's text to this one wherever the text is shown.
    for (const char* row :
         {"7 | Broken | Ends in_ | Endet mit | Finit par\n", "7 | Broken | Ends in | Endet mit_ | Finit par\n",
          "7 | Broken | Ends in | Endet mit | \"Finit par_\"\n"}) {
        const Outcome outcome = MakeRows(std::string("# first line\n") + row);
        EXPECT_EQ(outcome.Code, 1) << row;
        EXPECT_NE(outcome.Complaint.find("table.txt:2: error:"), std::string::npos) << outcome.Complaint;
        EXPECT_NE(outcome.Complaint.find("_"), std::string::npos) << outcome.Complaint;
    }
    EXPECT_EQ(MakeRows("7 | Lone | _ | = | =\n8 | Inside | snake_case | = | =\n").Code, 0);
}

TEST(TextTables, NameTheWholeBlocksOfIdsThatNoRowTakes)
{
    // One row takes its whole block, wherever it lies in it. 31 only names an id, and takes it all the same.
    const std::string table = "10 | A | a | = | =\n29 | B | b | = | =\n31 | C\n45 | D | =A\n";
    const struct {
        QStringList range;
        const char* free;
    } cases[] = {
        {{"10", "1", "99"}, "50-99\n"},
        {{"10", "55", "99"}, "60-99\n"},  // only blocks that lie wholly inside the range
        {{"10", "1", "58"}, ""},
        {{"1", "27", "46"}, "27-28\n30\n32-44\n46\n"},
        {{"100", "1", "299"}, "100-299\n"},
    };
    for (const auto& [range, free] : cases) {
        const Outcome outcome = RunGenerator(table, QStringList{"free"} << range);
        EXPECT_EQ(outcome.Code, 0) << outcome.Complaint;
        EXPECT_EQ(outcome.Output, free) << range.join(' ').toStdString();
    }
    for (const QStringList& range :
         {QStringList{"0", "1", "99"}, {"10", "50", "40"}, {"10", "1", "70000"}, {"10", "1", "9x"}, {"10", "1"}})
        EXPECT_EQ(RunGenerator(table, QStringList{"free"} << range).Code, 2) << range.join(' ').toStdString();
}

}  // namespace
