// An open table, and reading it line by line.
#pragma once

#include "kw47/csv.h"
#include "kw47/gen.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

struct CsvFile {
    std::fstream Stream;
    std::int64_t Size = 0;  ///< when it was opened
    bool (*CutShort)() = nullptr;
};

namespace csv {

/// Counts a sample row, and now and then lets events run.
inline void countRow(std::int32_t& rows)
{
    constexpr int RowsPerEventCheck = 1024;
    if (++rows % RowsPerEventCheck == 0)
        DoEvents();
}

/// Lines end in LF, CR or both. A line is valid until the next one is read.
class LineReader {
public:
    /// Starts at the top of the file. `readFailure` is the status when the file cannot be read, and `Stopped` when the
    /// file's `CutShort` answers true before a read.
    LineReader(CsvFile& file, CsvStatus readFailure);

    void failWith(CsvStatus readFailure) { m_readFailure = readFailure; }

    /// Nothing at the end of the file.
    std::optional<std::string_view> next();

    /// The bytes from the next line on, as far as they are read: the longest line and its end at least, unless the
    /// file ends sooner. Valid until the next line is read.
    std::string_view ahead();

    /// Takes the next line, which ends `length` bytes into `ahead()`, as `next()` would.
    void pass(std::size_t length);

    /// Passes empty lines. The end of the file is the failure `NoData`.
    std::string_view nextFilled();

    /// Makes the line that was read last come again.
    void putBack() { m_next = m_lineStart; }

    std::int64_t position() const { return m_bufferStart + static_cast<std::int64_t>(m_next); }
    void seek(std::int64_t position);

    /// The bytes looked through for line ends so far. Whatever the lines and their ends, each byte is looked
    /// through a few times at most.
    std::int64_t searched() const { return m_searched; }

private:
    void refill();
    std::size_t find(std::string_view text, char c);

    std::fstream& m_stream;
    bool (*const m_cutShort)();
    CsvStatus m_readFailure;
    std::vector<char> m_buffer;
    std::int64_t m_bufferStart = 0;
    std::size_t m_filled = 0;
    std::size_t m_lineStart = 0;
    std::size_t m_next = 0;
    /// The first line feed in the buffer from where it was looked for, or `m_filled` when there is none. It holds for
    /// the lines up to it, until the buffer is filled again or the reader moves.
    std::optional<std::size_t> m_lineFeed;
    std::int64_t m_searched = 0;
    bool m_atEnd = false;
};

}  // namespace csv
