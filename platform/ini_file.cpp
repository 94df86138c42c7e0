#include "platform/ini_file.h"

#include "platform/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view CrLf = "\r\n";

/// How many lines a reading takes between two looks at the clock.
constexpr std::size_t LinesBetweenLooks = std::size_t{1} << 16;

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

/// The key of a line; nothing for a line without one.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::nullopt : std::optional(trimmed(line.substr(0, equals)));
}

/// Appends `count` copies of `piece` by copying what is there already, so that a run of millions of blank lines costs
/// its bytes, and not a call for each line.
void appendRepeated(std::string& text, std::string_view piece, std::size_t count)
{
    if (piece.size() == 1) {
        text.append(count, piece[0]);
        return;
    }
    const std::size_t start = text.size();
    const std::size_t total = piece.size() * count;
    text.resize(start + total);
    std::size_t done = std::min(piece.size(), total);
    std::copy_n(piece.data(), done, text.data() + start);
    while (done < total) {
        const std::size_t step = std::min(done, total - done);
        std::copy_n(text.data() + start, step, text.data() + start + done);
        done += step;
    }
}

/// The texts of the line ends, in the order of `IniFile::End`.
constexpr std::string_view EndTexts[] = {"\r\n", "\n", "\r", ""};

/// Removes the first line from `text`, and says how it ends.
template <typename End>
std::string_view takeLine(std::string_view& text, End& end)
{
    // Not `find_first_of`, which looks up each byte in the set by a call of its own.
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const std::string_view line(text.begin(), std::ranges::find_if(text, isBreak));
    text.remove_prefix(line.size());
    if (text.empty())
        end = End::None;
    else if (text.starts_with(CrLf))
        end = End::CrLf;
    else
        end = text[0] == '\n' ? End::Lf : End::Cr;
    text.remove_prefix(EndTexts[static_cast<int>(end)].size());
    return line;
}

/// Removes the empty lines at the start of `text` that end in `end`, at most `most` of them, and counts them: blank
/// lines come by the million, and cost a reading little that way.
template <typename End>
std::size_t takeEmptyLines(std::string_view& text, End end, std::size_t most)
{
    std::size_t lines = 0;
    if (end == End::CrLf) {
        while (lines < most && text.starts_with(CrLf)) {
            text.remove_prefix(CrLf.size());
            ++lines;
        }
        return lines;
    }
    if (end == End::None)
        return 0;
    const char breaks = EndTexts[static_cast<int>(end)][0];
    lines = std::min(text.find_first_not_of(breaks), text.size());
    // A CR before an LF ends a line of its own with it.
    if (end == End::Cr && lines > 0 && lines < text.size() && text[lines] == '\n')
        --lines;
    lines = std::min(lines, most);
    text.remove_prefix(lines);
    return lines;
}

}  // namespace

void IniFile::append(std::vector<Line>& lines, std::string_view line, End end, std::uint32_t count)
{
    constexpr auto Most = std::numeric_limits<std::uint32_t>::max();
    if (line.empty() && !lines.empty() && lines.back().text.empty() && lines.back().end == end &&
        lines.back().count <= Most - count)
        lines.back().count += count;
    else
        lines.push_back({std::string(line), count, end});
}

IniFile IniFile::parse(std::string_view text)
{
    return *parse(text, Clock::time_point::max());
}

std::optional<IniFile> IniFile::parse(std::string_view text, Clock::time_point deadline)
{
    // Editors have been known to add a mark to a file that had one. Were a second one kept, it would be the first on
    // the next reading, and the line behind it would change its meaning.
    while (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());

    IniFile file;
    for (std::size_t lines = 0; !text.empty(); ++lines) {
        if (lines % LinesBetweenLooks == 0 && Clock::now() > deadline)
            return std::nullopt;
        End end = End::CrLf;
        const std::string_view line = takeLine(text, end);
        const auto count = [&] {
            constexpr std::size_t Most = std::numeric_limits<std::uint32_t>::max() - 1;
            return static_cast<std::uint32_t>(line.empty() ? 1 + takeEmptyLines(text, end, Most) : 1);
        };
        if (const std::string_view head = trimmed(line); head.starts_with('[')) {
            const std::string_view name = trimmed(head.substr(1, head.find(']') - 1));
            file.m_sectionIndex.try_emplace(lowered(name), file.m_sections.size());
            file.m_sections.push_back({std::string(name), end, {}, {}});
        } else if (file.m_sections.empty()) {
            append(file.m_preamble, line, end, count());
        } else if (Section& section = file.m_sections.back(); head.empty()) {
            append(section.tail, line, end, count());
        } else {
            section.lines.insert(section.lines.end(), std::make_move_iterator(section.tail.begin()),
                                 std::make_move_iterator(section.tail.end()));
            section.tail.clear();
            section.lines.push_back({std::string(line), 1, end});
        }
    }
    return file;
}

std::optional<IniFile> IniFile::read(const fs::path& path, Refusal& refused, Deadline deadline)
{
    refused = {};
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return IniFile();  // missing, or a folder in its place, which the save then names
    // Looked at before anything is read: reading alone would cost a file of gigabytes as much memory.
    if (const auto size = fs::file_size(path, error); !error && size > LargestSize) {
        refused = {std::make_error_code(std::errc::file_too_large), size, LargestSize};
        return std::nullopt;
    }
    if (Clock::now() > deadline) {
        refused.reason = std::make_error_code(std::errc::timed_out);
        return std::nullopt;
    }
    errno = 0;
    const auto bytes = readFile(path, LargestSize);
    if (!bytes) {
        refused.reason = lastError();
        return std::nullopt;
    }
    auto file = parse(asText(*bytes), deadline);
    if (!file)
        refused.reason = std::make_error_code(std::errc::timed_out);
    return file;
}

IniFile IniFile::load(const fs::path& path)
{
    Refusal refused;
    return read(path, refused).value_or(IniFile());
}

template <typename Write>
void IniFile::writeLines(Write&& write) const
{
    // Only the last line that was read may lack an end, and one that comes after it, an added one, gives it one.
    bool unended = false;
    const auto put = [&](std::string_view text, End end, std::uint32_t count) {
        if (std::exchange(unended, end == End::None))
            write(std::string_view(), CrLf, 1);
        write(text, EndTexts[static_cast<int>(end)], count);
    };
    const auto putAll = [&put](const std::vector<Line>& lines) {
        for (const Line& line : lines)
            put(line.text, line.end, line.count);
    };
    putAll(m_preamble);
    for (const Section& section : m_sections) {
        put('[' + section.name + ']', section.end, 1);
        putAll(section.lines);
        putAll(section.tail);
    }
}

std::uintmax_t IniFile::size() const
{
    std::uintmax_t bytes = 0;
    writeLines([&bytes](std::string_view text, std::string_view end, std::uint32_t count) {
        bytes += (text.size() + end.size()) * count;
    });
    return bytes;
}

std::optional<std::uintmax_t> IniFile::keyBytes(const IniFile& keys, Deadline deadline) const
{
    const auto bytesOf = [](const std::string& text, End end) {
        return text.size() + EndTexts[static_cast<int>(end)].size();
    };
    std::uintmax_t bytes = 0;
    for (const Section& wanted : keys.m_sections) {
        const auto section = findSection(wanted.name);
        if (!section)
            continue;
        if (!indexKeys(*section, deadline))
            return std::nullopt;
        const Section& found = m_sections[*section];
        bytes += bytesOf('[' + found.name + ']', found.end);
        for (const Line& line : wanted.lines)
            if (const auto key = keyOf(line.text))
                if (const auto at = findKey(*section, *key))
                    bytes += bytesOf(found.lines[*at].text, found.lines[*at].end);
    }
    return bytes;
}

bool IniFile::lacksLastLineEnd() const
{
    if (m_sections.empty())
        return !m_preamble.empty() && m_preamble.back().end == End::None;
    const Section& last = m_sections.back();
    const End end = !last.tail.empty() ? last.tail.back().end : !last.lines.empty() ? last.lines.back().end : last.end;
    return end == End::None;
}

std::string IniFile::text() const
{
    std::string text;
    text.reserve(size());
    writeLines([&text](std::string_view line, std::string_view end, std::uint32_t count) {
        if (count == 1)
            text.append(line).append(end);
        else  // a run of empty lines
            appendRepeated(text, end, count);
    });
    return text;
}

bool IniFile::save(const std::filesystem::path& path, std::error_code* reason) const
{
    const std::string contents = text();
    if (contents.size() > LargestSize) {
        if (reason)
            *reason = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    return replaceFile(path, asBytes(contents), reason);
}

std::optional<std::size_t> IniFile::findSection(std::string_view name) const
{
    const auto found = m_sectionIndex.find(lowered(name));
    return found == m_sectionIndex.end() ? std::nullopt : std::optional(found->second);
}

bool IniFile::indexKeys(std::size_t section, Deadline deadline) const
{
    if (m_keyIndexes.contains(section))
        return true;
    Index keys;
    const auto& lines = m_sections[section].lines;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line % LinesBetweenLooks == 0 && Clock::now() > deadline)
            return false;
        if (const auto name = keyOf(lines[line].text))
            keys.try_emplace(lowered(*name), line);
    }
    m_keyIndexes.emplace(section, std::move(keys));
    return true;
}

std::optional<std::size_t> IniFile::findKey(std::size_t section, std::string_view key) const
{
    indexKeys(section, Deadline::max());
    const Index& keys = m_keyIndexes.at(section);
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
        m_sections.push_back({std::string(section), End::CrLf, {}, {}});
    }
    auto& lines = m_sections[found].lines;
    if (const auto line = findKey(found, key)) {
        lines[*line].text = std::move(entry);  // its end stays
        return;
    }
    // Blank lines at the end of a section stay there, in its tail, which follows the new line.
    m_keyIndexes[found].try_emplace(lowered(key), lines.size());
    lines.push_back({std::move(entry)});
}

}  // namespace platform
