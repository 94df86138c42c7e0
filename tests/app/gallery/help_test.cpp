// The help file as a whole.
#include "app/services/help.h"

#include "app/services/language.h"
#include "kw47/text_id.h"
#include "platform/help_file.h"
#include "tests/support/app_test.h"

#include <QRegularExpression>

namespace {

class Help : public AppTest {
protected:
    // Loaded anew for each test, after the base class has been constructed and `folder` exists. A
    // file that cannot be loaded throws here.
    const platform::HelpFile file = platform::HelpFile::load(folder / "kw47win.hlp").value();
};

std::vector<int> LinksOf(const platform::HelpFile::Topic& topic)
{
    // Captures what stands between the parentheses of a link: "[Grid](1203)" gives 1203. Text that
    // is no number becomes 0 and is then looked up as topic 0.
    static const QRegularExpression link(R"(\]\(([^)]*)\))");
    std::vector<int> targets;
    for (const QRegularExpressionMatch& match : link.globalMatch(topic.markdown))
        targets.push_back(match.captured(1).toInt());
    return targets;
}

TEST_F(Help, EveryLinkLeadsToATopic)
{
    for (const auto& [id, topic] : file.topics()) {
        EXPECT_FALSE(topic.markdown.trimmed().isEmpty()) << id;
        for (const int target : LinksOf(topic))
            EXPECT_NE(file.find(target), nullptr) << "From " << id << " to " << target;
    }
}

TEST_F(Help, EveryMessageHasATopic)
{
    // Ids advance by whole blocks, so only the first id of each block is looked at. Blocks without
    // a text there are skipped.
    for (int id = FirstMessageId; id <= LastMessageId; id += MessageBlockSize) {
        if (const std::string text = LangStr(TextId{id}); !text.empty()) {
            EXPECT_NE(file.find(id + HelpTopicOffset), nullptr) << id << ": " << text;
        }
    }
}

}  // namespace
