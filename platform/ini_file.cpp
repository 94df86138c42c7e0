#include "platform/ini_file.h"

#include "platform/safe_file.h"

#include <algorithm>
#include <cerrno>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The form in which names are compared.
std::string lowered(std::string_view name)
{
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return lower;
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

/// The key of a line; nothing for a line without one.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::nullopt : std::optional(trimmed(line.substr(0, equals)));
}

}  // namespace

void IniFile::append(std::vector<Line>& lines, std::string_view line)
{
    if (line.empty() && !lines.empty() && lines.back().text.empty())
        ++lines.back().count;
    else
        lines.push_back({std::string(line)});
}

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
            const std::string_view name = trimmed(head.substr(1, head.find(']') - 1));
            file.m_sectionIndex.try_emplace(lowered(name), file.m_sections.size());
            file.m_sections.push_back({std::string(name), {}});
        } else if (file.m_sections.empty()) {
            append(file.m_preamble, line);
        } else if (Section& section = file.m_sections.back(); head.empty()) {
            append(section.tail, line);
        } else {
            section.lines.insert(section.lines.end(), std::make_move_iterator(section.tail.begin()),
                                 std::make_move_iterator(section.tail.end()));
            section.tail.clear();
            section.lines.push_back({std::string(line)});
        }
    }
    return file;
}

std::optional<IniFile> IniFile::read(const fs::path& path, Refusal& refused)
{
    refused = {};
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return IniFile();  // missing, or a folder in its place, which the save then names
    // Looked at before anything is read: reading alone would cost a file of gigabytes as much memory.
    if (const auto size = fs::file_size(path, error); !error && size > LargestSize) {
        refused = {std::make_error_code(std::errc::file_too_large), size};
        return std::nullopt;
    }
    errno = 0;
    const auto bytes = readFile(path, LargestSize);
    if (!bytes) {
        refused.reason = lastError();
        return std::nullopt;
    }
    return parse(asText(*bytes));
}

IniFile IniFile::load(const fs::path& path)
{
    Refusal refused;
    return read(path, refused).value_or(IniFile());
}

std::string IniFile::text() const
{
    std::string text;
    const auto write = [&text](const Line& line) {
        for (std::size_t copy = 0; copy < line.count; ++copy)
            text.append(line.text).append(LineEnd);
    };
    std::ranges::for_each(m_preamble, write);
    for (const Section& section : m_sections) {
        write({'[' + section.name + ']'});
        std::ranges::for_each(section.lines, write);
        std::ranges::for_each(section.tail, write);
    }
    return text;
}

bool IniFile::save(const std::filesystem::path& path, std::error_code* reason) const
{
    return replaceFile(path, asBytes(text()), reason);
}

std::optional<std::size_t> IniFile::findSection(std::string_view name) const
{
    const auto found = m_sectionIndex.find(lowered(name));
    return found == m_sectionIndex.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::size_t> IniFile::findKey(std::size_t section, std::string_view key) const
{
    const auto [entry, made] = m_keyIndexes.try_emplace(section);
    Index& keys = entry->second;
    if (made) {
        const auto& lines = m_sections[section].lines;
        for (std::size_t line = 0; line < lines.size(); ++line)
            if (const auto name = keyOf(lines[line].text))
                keys.try_emplace(lowered(*name), line);
    }
    const auto found = keys.find(lowered(key));
    return found == keys.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const auto found = findSection(section);
    const auto line = found ? findKey(*found, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    const std::string_view text = m_sections[*found].lines[*line].text;
    return std::string(unquoted(trimmed(text.substr(text.find('=') + 1))));
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string entry = std::string(key) + '=' + std::string(value);
    std::ranges::replace_if(entry, [](char c) { return c == '\r' || c == '\n'; }, ' ');

    std::size_t found = findSection(section).value_or(m_sections.size());
    if (found == m_sections.size()) {
        m_sectionIndex.try_emplace(lowered(section), found);
        m_sections.push_back({std::string(section), {}});
    }
    auto& lines = m_sections[found].lines;
    if (const auto line = findKey(found, key)) {
        lines[*line].text = std::move(entry);
        return;
    }
    // Blank lines at the end of a section stay there, in its tail, which follows the new line.
    m_keyIndexes[found].try_emplace(lowered(key), lines.size());
    lines.push_back({std::move(entry)});
}

}  // namespace platform
