/*
 * Cuts a UTF-8 Markdown text into topics at its headings and stores a copy of the topic under each
 * id in the heading's braces, so that a look-up is one map search.
 */
#include "platform/help_file.h"

#include "platform/safe_file.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

std::optional<HelpFile> HelpFile::load(const std::filesystem::path& path)
{
    const auto bytes = readFile(path);
    if (!bytes)
        return std::nullopt;
    const QString text = QString::fromUtf8(asText(*bytes));

    static const QRegularExpression heading(R"(^# (.+?) *\{([\d ]+)\} *$)", QRegularExpression::MultilineOption);
    HelpFile file;
    for (auto match = heading.match(text); match.hasMatch();) {
        // A heading without ids does not end a topic but stays in its text. Anything before the
        // first topic is dropped.
        const auto next = heading.match(text, match.capturedEnd());
        const qsizetype end = next.hasMatch() ? next.capturedStart() : text.size();
        const Topic topic{match.captured(1), text.sliced(match.capturedEnd(), end - match.capturedEnd()).trimmed()};
        // `{12000 12007}` makes two entries; an id already taken keeps its earlier topic.
        for (const QString& context : match.captured(2).split(' ', Qt::SkipEmptyParts))
            file.m_topics.emplace(context.toInt(), topic);
        match = next;
    }
    if (file.m_topics.empty())
        return std::nullopt;
    return file;
}

const HelpFile::Topic* HelpFile::find(int context) const
{
    const auto found = m_topics.find(context);
    return found == m_topics.end() ? nullptr : &found->second;
}

}  // namespace platform
