#include "libs/csv/file.h"

#include "libs/failure.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

using namespace formats;

namespace csv {
namespace {

constexpr std::size_t LongestLine = 32767;
constexpr std::size_t LongestLineEnd = 2;
constexpr std::size_t BufferSize = 256 * 1024;

/// A table is read several times over, and most are far smaller than the buffer. Whatever the file has become since it
/// was opened, the buffer holds the longest line.
std::size_t bufferSizeFor(const CsvFile& file)
{
    constexpr std::size_t Least = LongestLine + LongestLineEnd + 1;
    return std::clamp(static_cast<std::size_t>(std::max<std::int64_t>(file.Size, 0)) + 1, Least, BufferSize);
}

}  // namespace

LineReader::LineReader(CsvFile& file, CsvStatus readFailure)
    : m_stream(file.Stream), m_cutShort(file.CutShort), m_readFailure(readFailure), m_buffer(bufferSizeFor(file))
{
    // Text tools that write UTF-8 may begin the file with the mark of its byte order, which belongs to no cell.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    seek(0);
    if (ahead().starts_with(ByteOrderMark))
        m_lineStart = m_next = ByteOrderMark.size();
}

void LineReader::seek(std::int64_t position)
{
    m_stream.clear();
    require(m_stream.seekg(position).good(), m_readFailure);
    m_bufferStart = position;
    m_filled = m_lineStart = m_next = 0;
    m_lineFeed.reset();
    m_atEnd = false;
}

void LineReader::refill()
{
    // Once for every filling of the buffer: even where every row is taken where it stands, a table of millions of rows
    // is read in seconds, longer than the program has to end.
    require(m_cutShort == nullptr || !m_cutShort(), CsvStatus::Stopped);
    m_bufferStart = position();
    m_filled -= m_next;
    std::memmove(m_buffer.data(), m_buffer.data() + std::exchange(m_next, 0), m_filled);
    m_stream.read(m_buffer.data() + m_filled, static_cast<std::streamsize>(m_buffer.size() - m_filled));
    require(!m_stream.bad(), m_readFailure);
    m_filled += m_stream.gcount();
    m_lineFeed.reset();
    m_atEnd = m_stream.eof();
}

std::string_view LineReader::ahead()
{
    if (!m_atEnd && m_filled - m_next < LongestLine + LongestLineEnd)
        refill();
    return {m_buffer.data() + m_next, m_filled - m_next};
}

void LineReader::pass(std::size_t length)
{
    require(length <= LongestLine, CsvStatus::BadRow);
    const std::string_view rest(m_buffer.data() + m_next, m_filled - m_next);
    m_lineStart = m_next;
    m_next = std::min(m_filled, m_next + length + (rest.substr(length).starts_with("\r\n") ? 2 : 1));
}

std::optional<std::string_view> LineReader::next()
{
    const std::string_view rest = ahead();
    m_lineStart = m_next;
    if (rest.empty())
        return std::nullopt;

    // Most lines end in CR LF: the search for the line feed runs on the vector units, and the carriage return is looked
    // for within the line alone. Where lines end in a carriage return alone, the line feed found, or the end of the
    // bytes read, serves all lines up to it, so that the bytes are looked through once and not once a line.
    if (!m_lineFeed || *m_lineFeed < m_next)
        m_lineFeed = m_next + std::min(find(rest, '\n'), rest.size());
    std::string_view line = rest.substr(0, *m_lineFeed - m_next);
    line = line.substr(0, find(line, '\r'));
    pass(line.size());
    return line;
}

/// Looks for `c` in `text`, and counts the bytes looked through.
std::size_t LineReader::find(std::string_view text, char c)
{
    const std::size_t found = text.find(c);
    m_searched += static_cast<std::int64_t>(found == text.npos ? text.size() : found + 1);
    return found;
}

std::string_view LineReader::nextFilled()
{
    while (const auto line = next()) {
        if (!line->empty())
            return *line;
    }
    fail(CsvStatus::NoData);
}

}  // namespace csv

namespace {

CsvStatus openFile(CsvFile*& file, const std::filesystem::path& name, std::ios::openmode mode)
{
    return attempt<CsvStatus>([&] {
        auto opened = std::make_unique<CsvFile>();
        opened->Stream.open(name, mode | std::ios::binary);
        std::error_code error;
        require(opened->Stream.is_open() && !std::filesystem::is_directory(name, error), CsvStatus::NotOpened);
        const auto size = std::filesystem::file_size(name, error);
        opened->Size = error ? 0 : static_cast<std::int64_t>(size);
        file = opened.release();
    });
}

}  // namespace

CsvStatus CsvFileOpen(CsvFile*& file, const std::filesystem::path& name)
{
    return openFile(file, name, std::ios::in);
}

CsvStatus CsvFileCreate(CsvFile*& file, const std::filesystem::path& name)
{
    return openFile(file, name, std::ios::out | std::ios::trunc);
}

void CsvFileClose(CsvFile*& file)
{
    delete std::exchange(file, nullptr);
}

void CsvFileCutShort(CsvFile& file, bool (*cutShort)())
{
    file.CutShort = cutShort;
}
