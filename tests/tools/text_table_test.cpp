#include "tests/basics.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int Code = -1;
    std::string Complaint;
};

/// Runs the text generator of the build on one table.
Outcome MakeRows(const std::string& table)
{
    const ScratchFolder folder;
    WriteFile(folder / "table.txt", table);
    QProcess generator;
    generator.start(QString::fromStdString((BuildFolder() / "tools" / "textgen").string()),
                    {"enu", QString::fromStdString((folder / "rows.inc").string()),
                     QString::fromStdString((folder / "table.txt").string())});
    if (!generator.waitForFinished())
        return {};
    return {generator.exitCode(), generator.readAllStandardError().toStdString()};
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

}  // namespace
