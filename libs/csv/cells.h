// Finding the cells of a row.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace csv {

inline constexpr char Quote = '"';
/// The longest cell that is read, in bytes: `Cells` refuses a longer one as more than it can hold.
inline constexpr std::size_t LongestCell = 8190;

/// A table has "u" in its place.
inline constexpr char MicroSign = '\xB5';

/// Spreadsheets in French group digits with it: "1\xA0000,5".
inline constexpr char NoBreakSpace = '\xA0';

/// A blank among numbers: a space, or a no-break space.
inline bool isSpace(char c)
{
    return c == ' ' || c == NoBreakSpace;
}

/// The no-break spaces that spreadsheets saving in UTF-8 group digits with: U+00A0, and the narrow U+202F of some
/// tools.
inline constexpr std::string_view Utf8NoBreakSpaces[] = {"\xC2\xA0", "\xE2\x80\xAF"};

/// The length of the blank at the start of `text`, in any of its forms; 0 where none stands there.
inline std::size_t blankLength(std::string_view text)
{
    if (!text.empty() && isSpace(text.front()))
        return 1;
    for (const std::string_view space : Utf8NoBreakSpaces) {
        if (text.starts_with(space))
            return space.size();
    }
    return 0;
}

inline bool hasQuote(std::string_view line)
{
    return line.find(Quote) != std::string_view::npos;
}

/// The cells of one group in one row, without their surrounding blanks. They point into the line. A cell of quotes
/// around nothing or blanks is empty, as csv writers that quote every cell write an empty one, and `""` behind the
/// first two cells of a group divides two groups as a cell without even a blank does.
class Cells {
public:
    /// Without any cell when the row has no such group.
    Cells(std::string_view line, int group, char separator);

    /// Counts no further than one more than a group may have.
    int count() const { return m_count; }

    /// Empty beyond the last.
    std::string_view operator[](int index) const { return index < m_count ? m_cells[index] : std::string_view(); }

    /// Whether the cell is an empty text between quotes: a value, where one is needed, as a blank is not.
    bool isEmptyText(int index) const { return index < m_count && m_emptyTexts[index]; }

private:
    std::array<std::string_view, 5> m_cells;
    std::array<bool, 5> m_emptyTexts{};
    int m_count = 0;
};

/// The numbers of the group's first cells, as many as `numbers` takes, where each of those cells holds a number and
/// nothing else, as most rows of samples do. False for any other row, which `Cells` and `parseNumber` then read:
/// for the rows that this takes, they would give the same values.
bool plainNumbersOf(std::string_view line, int group, char separator, std::span<double> numbers);

/// The same for the first group of the line at the start of `text`, which holds that line and more, where the line
/// ends behind those cells; then the length of the line. Nothing for any other line, which is then to be read whole.
std::optional<std::size_t> plainRowOf(std::string_view text, char separator, std::span<double> numbers);

/// Without the spaces at either end.
inline std::string_view withoutBlanks(std::string_view cell)
{
    while (cell.starts_with(' '))
        cell.remove_prefix(1);
    while (cell.ends_with(' '))
        cell.remove_suffix(1);
    return cell;
}

/// Without one pair of quotes around it.
inline std::string_view unquoted(std::string_view cell)
{
    const bool quoted = cell.size() >= 2 && cell.front() == Quote && cell.back() == Quote;
    return quoted ? cell.substr(1, cell.size() - 2) : cell;
}

}  // namespace csv
