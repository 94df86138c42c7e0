#include "tests/basics.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int Code = -1;
    std::string Complaint;
    std::string Output;
};

/// Runs the text generator of the build on tables of the given names and contents, which follow the arguments.
Outcome RunGenerator(const std::vector<std::pair<std::string, std::string>>& tables, QStringList arguments)
{
    const ScratchFolder folder;
    for (const auto& [name, contents] : tables) {
        WriteFile(folder / name, contents);
        arguments << QString::fromStdString((folder / name).string());
    }
    QProcess generator;
    generator.start(QString::fromStdString((BuildFolder() / "tools" / "textgen").string()), arguments);
    if (!generator.waitForFinished())
        return {};
    return {generator.exitCode(), generator.readAllStandardError().toStdString(),
            generator.readAllStandardOutput().toStdString()};
}

Outcome RunGenerator(const std::string& table, const QStringList& arguments)
{
    return RunGenerator({{"table.txt", table}}, arguments);
}

Outcome MakeRows(const std::vector<std::pair<std::string, std::string>>& tables)
{
    const ScratchFolder folder;
    return RunGenerator(tables, {"enu", QString::fromStdString((folder / "rows.inc").string())});
}

Outcome MakeRows(const std::string& table)
{
    return MakeRows({{"table.txt", table}});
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

TEST(TextTables, RefuseARowInTheBlockOfAMessage)
{
    // 13220 is a message: its buttons' help contexts are 13221 to 13226, and its help topic is 13227.
    const std::string messages = "# messages\n13220 | MsgSample | Sample | Beispiel | Exemple\n";
    for (const char* id : {"13221", "13223", "13227", "13229"}) {
        const Outcome outcome =
            MakeRows({{"messages.txt", messages}, {"area.txt", std::string(id) + " | Intruder | In | Ein | Dans\n"}});
        EXPECT_EQ(outcome.Code, 1) << id;
        for (const std::string& part : {"area.txt:1: error: " + std::string(id) + " Intruder",
                                        std::string("13220 MsgSample"), std::string("messages.txt:2")})
            EXPECT_NE(outcome.Complaint.find(part), std::string::npos) << part << " in " << outcome.Complaint;
    }
    // A row in a block of the messages with no message at its 0 would be shown as one by nobody, and a message placed
    // there would open the topic of another.
    for (const char* id : {"13231", "13233", "13239"}) {
        const Outcome outcome =
            MakeRows({{"messages.txt", messages}, {"area.txt", std::string(id) + " | Stray | S | = | =\n"}});
        EXPECT_EQ(outcome.Code, 1) << id;
        for (const std::string& part : {"area.txt:1: error: " + std::string(id) + " Stray", std::string("13230")})
            EXPECT_NE(outcome.Complaint.find(part), std::string::npos) << part << " in " << outcome.Complaint;
    }
    // The neighbouring message, and a row of a dialog just below the messages, which has no block of ten.
    EXPECT_EQ(MakeRows({{"messages.txt", messages + "13230 | MsgNext | =MsgSample\n"},
                        {"area.txt", "12490 | Dialog | D | = | =\n12493 | DialogPart | P | = | =\n"}})
                  .Code,
              0);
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
