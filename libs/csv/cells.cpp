#include "libs/csv/cells.h"

#include "kw47/csv.h"
#include "libs/csv/numbers.h"
#include "libs/failure.h"

namespace csv {
namespace {

/// Quotes inside a text are not escaped, so one closes the text only when nothing but blanks follows in its cell.
std::size_t endOfQuotedCell(std::string_view line, std::size_t opening, char separator)
{
    for (auto quote = line.find(Quote, opening + 1); quote != line.npos; quote = line.find(Quote, quote + 1)) {
        const auto after = line.find_first_not_of(' ', quote + 1);
        if (after != line.npos && line[after] == separator)
            return after;
    }
    return line.size();
}

/// The place of the separator behind the cell that begins at `start`, or the end of the line.
std::size_t endOfCell(std::string_view line, std::size_t start, char separator)
{
    std::size_t end = start;
    while (end < line.size() && line[end] != separator && line[end] != Quote)
        ++end;
    return end < line.size() && line[end] == Quote ? endOfQuotedCell(line, end, separator) : end;
}

/// Takes the numbers off `rest`, with the separators behind them. False where a cell holds anything else, or the
/// separator is one that a number, a blank, a quoted text or a line end could stand for.
bool takePlainNumbers(std::string_view& rest, char separator, std::span<double> numbers)
{
    if (!separatesPlainNumbers(separator))
        return false;
    for (double& number : numbers) {
        if (!takePlainNumber(rest, separator, number))
            return false;
    }
    return true;
}

constexpr std::string_view EmptyQuotes = "\"\"";

/// A cell without even a blank divides two groups, but not at the start of the line: there it is the first cell,
/// without a value. So does one of quotes around nothing, as csv writers that quote every cell write an empty one,
/// where it stands behind the first two cells of its group; a group has two at least, and the second may be an empty
/// text, as the program writes one.
bool dividesGroups(std::string_view line, std::size_t start, std::size_t end, int cellsBefore)
{
    return start > 0 &&
           (end == start || (cellsBefore >= 2 && withoutBlanks(line.substr(start, end - start)) == EmptyQuotes));
}

/// Where the group's first cell begins; at or beyond the end of the line when there is no such group.
std::size_t startOfGroup(std::string_view line, int group, char separator)
{
    std::size_t start = 0;
    for (int passed = 1, cells = 0; passed < group && start < line.size();) {
        const std::size_t end = endOfCell(line, start, separator);
        const bool divides = dividesGroups(line, start, end, cells);
        passed += divides ? 1 : 0;
        cells = divides ? 0 : cells + 1;
        start = end + 1;
    }
    return start;
}

}  // namespace

Cells::Cells(std::string_view line, int group, char separator)
{
    for (std::size_t start = startOfGroup(line, group, separator);
         start < line.size() && m_count < std::ssize(m_cells);) {
        const std::size_t end = endOfCell(line, start, separator);
        if (dividesGroups(line, start, end, m_count))
            break;
        formats::require(end - start <= LongestCell, CsvStatus::OutOfMemory);
        const std::string_view cell = withoutBlanks(line.substr(start, end - start));
        const bool emptyText = cell.size() >= 2 && withoutBlanks(unquoted(cell)).empty();
        m_emptyTexts[m_count] = emptyText;
        m_cells[m_count++] = emptyText ? cell.substr(0, 0) : cell;
        start = end + 1;
    }
}

bool plainNumbersOf(std::string_view line, int group, char separator, std::span<double> numbers)
{
    std::string_view rest = line.substr(std::min(startOfGroup(line, group, separator), line.size()));
    // `Cells` would go on through the group's further cells, and refuse one that is too long.
    return takePlainNumbers(rest, separator, numbers) &&
           (rest.empty() || rest.front() == separator || rest.size() <= LongestCell);
}

std::optional<std::size_t> plainRowOf(std::string_view text, char separator, std::span<double> numbers)
{
    std::string_view rest = text;
    if (!takePlainNumbers(rest, separator, numbers) || !(rest.empty() || rest.front() == '\r' || rest.front() == '\n'))
        return std::nullopt;
    return text.size() - rest.size();
}

}  // namespace csv
