#include "platform/ini_file.h"

#include "platform/safe_file.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// The file is read whole, whatever its size: a long line or a great many sections are the user's, and a file cut
// short would be written back without them.
constexpr std::size_t LargestFile = std::numeric_limits<std::size_t>::max();
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string_view unquoted(std::string_view value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// Removes the first line from `text`, whichever way it ends.
std::string_view takeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find_first_of(LineEnd));
    text.remove_prefix(line.size());
    if (!text.empty())
        text.remove_prefix(text.starts_with(LineEnd) ? LineEnd.size() : 1);
    return line;
}

auto findSection(auto& sections, std::string_view name)
{
    return std::ranges::find_if(sections, [name](const auto& section) { return sameName(section.name, name); });
}

auto findKey(auto& lines, std::string_view key)
{
    return std::ranges::find_if(lines, [key](std::string_view line) {
        const auto equals = line.find('=');
        return equals != std::string_view::npos && sameName(trimmed(line.substr(0, equals)), key);
    });
}

}  // namespace

IniFile IniFile::parse(std::string_view text)
{
    // Editors have been known to add a mark to a file that had one. Were a second one kept, it would be the first on
    // the next reading, and the line behind it would change its meaning.
    while (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());

    IniFile file;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        if (const std::string_view head = trimmed(line); head.starts_with('[')) {
            const std::string_view name = head.substr(1, head.find(']') - 1);
            file.m_sections.push_back({std::string(trimmed(name)), {}});
        } else {
            (file.m_sections.empty() ? file.m_preamble : file.m_sections.back().lines).emplace_back(line);
        }
    }
    return file;
}

IniFile IniFile::load(const std::filesystem::path& path)
{
    const auto bytes = readFile(path, LargestFile);
    return bytes ? parse(asText(*bytes)) : IniFile();
}

std::string IniFile::text() const
{
    std::string text;
    const auto append = [&text](const std::string& line) { text.append(line).append(LineEnd); };
    std::ranges::for_each(m_preamble, append);
    for (const Section& section : m_sections) {
        append('[' + section.name + ']');
        std::ranges::for_each(section.lines, append);
    }
    return text;
}

bool IniFile::save(const std::filesystem::path& path, std::error_code* reason) const
{
    return replaceFile(path, asBytes(text()), reason);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const auto found = findSection(m_sections, section);
    if (found == m_sections.end())
        return std::nullopt;
    const auto line = findKey(found->lines, key);
    if (line == found->lines.end())
        return std::nullopt;
    return std::string(unquoted(trimmed(std::string_view(*line).substr(line->find('=') + 1))));
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string entry = std::string(key) + '=' + std::string(value);
    std::ranges::replace_if(entry, [](char c) { return c == '\r' || c == '\n'; }, ' ');

    auto found = findSection(m_sections, section);
    if (found == m_sections.end())
        found = m_sections.insert(found, {std::string(section), {}});

    auto& lines = found->lines;
    if (const auto line = findKey(lines, key); line != lines.end()) {
        *line = std::move(entry);
        return;
    }
    // Empty lines at the end of a section stay there.
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](auto& line) { return !trimmed(line).empty(); });
    lines.insert(last.base(), std::move(entry));
}

}  // namespace platform
