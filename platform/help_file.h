// The help file: Markdown, in which each topic starts with a heading that lists its context ids.
//
//     # Grid and ticks {12000 12007}
//     Text, with [links](12300) to other topics.
#pragma once

#include <QString>

#include <filesystem>
#include <map>
#include <optional>

namespace platform {

class HelpFile {
public:
    struct Topic {
        QString title;
        QString markdown;
    };

    /// Nothing when the file cannot be read or holds no topic.
    static std::optional<HelpFile> load(const std::filesystem::path& path);

    /// Null when no topic has this id.
    const Topic* find(int context) const;

    const std::map<int, Topic>& topics() const { return m_topics; }

private:
    std::map<int, Topic> m_topics;
};

}  // namespace platform
