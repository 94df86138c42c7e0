#include "libs/csv/cells.h"

#include "kw47/csv.h"
#include "libs/csv/numbers.h"
#include "libs/failure.h"

namespace csv {
namespace {

constexpr std::size_t LongestCell = 8190;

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

std::string_view withoutBlanks(std::string_view cell)
{
    while (cell.starts_with(' '))
        cell.remove_prefix(1);
    while (cell.ends_with(' '))
        cell.remove_suffix(1);
    return cell;
}

/// Where the group's first cell begins; at or beyond the end of the line when there is no such group.
std::size_t startOfGroup(std::string_view line, int group, char separator)
{
    // A cell without even a blank divides two groups.
    std::size_t start = 0;
    for (int passed = 1; passed < group && start < line.size();) {
        const std::size_t end = endOfCell(line, start, separator);
        passed += end == start && start > 0 ? 1 : 0;
        start = end + 1;
    }
    return start;
}

}  // namespace

Cells::Cells(std::string_view line, int group, char separator)
{
    std::size_t start = startOfGroup(line, group, separator);
    while (start < line.size() && line[start] != separator && m_count < std::ssize(m_cells)) {
        const std::size_t end = endOfCell(line, start, separator);
        formats::require(end - start <= LongestCell, CsvStatus::OutOfMemory);
        m_cells[m_count++] = withoutBlanks(line.substr(start, end - start));
        start = end + 1;
    }
}

bool plainNumbersOf(std::string_view line, int group, char separator, std::span<double> numbers)
{
    // With such a separator a number could run over into the next cell, or a cell hold blanks or a quoted text.
    if (isNumberCharacter(separator) || separator == ' ' || separator == Quote)
        return false;
    std::string_view rest = line.substr(std::min(startOfGroup(line, group, separator), line.size()));
    for (double& number : numbers) {
        if (!takePlainNumber(rest, separator, number))
            return false;
    }
    // `Cells` would go on through the group's further cells, and refuse one that is too long.
    return rest.empty() || rest.front() == separator || rest.size() <= LongestCell;
}

std::string_view unquoted(std::string_view cell)
{
    const bool quoted = cell.size() >= 2 && cell.front() == Quote && cell.back() == Quote;
    return quoted ? cell.substr(1, cell.size() - 2) : cell;
}

}  // namespace csv
