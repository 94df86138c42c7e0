#include "libs/csv/survey.h"

#include "libs/csv/cells.h"
#include "libs/csv/file.h"
#include "libs/csv/numbers.h"
#include "libs/failure.h"
#include "libs/number_format.h"
#include "platform/numbers.h"

#include <algorithm>
#include <string>

using namespace csv;
using namespace formats;

namespace {

/// The characters of a row of numbers that belong to none of them, in their order: no blanks, and no apostrophes that
/// group digits.
std::string punctuation(std::string_view line)
{
    std::string found;
    for (std::size_t i = 0; i < line.size();) {
        if (line.substr(i).starts_with(NoValueText)) {
            i += NoValueText.size();
        } else if (const std::size_t mark = std::max(blankLength(line.substr(i)), groupingMarkLength(line, i))) {
            i += mark;
        } else {
            if (!isNumberCharacter(line[i]))
                found += line[i];
            ++i;
        }
    }
    return found;
}

/// Whether each quote of the line opens or closes a cell, as writers that quote every cell, or every one with a
/// separator in it, put them.
bool hasQuotesAroundCellsOnly(std::string_view line)
{
    bool open = false;
    for (std::size_t at = line.find(Quote); at != line.npos; at = line.find(Quote, at + 1)) {
        // What stands outside the quotes, beside this one: nothing, or a separator.
        const std::string_view outside = withoutBlanks(open ? line.substr(at + 1) : line.substr(0, at));
        const char beside = outside.empty() ? ' ' : open ? outside.front() : outside.back();
        if (isNumberCharacter(beside) || beside == Quote)
            return false;
        open = !open;
    }
    return !open;
}

std::string withoutQuotes(std::string_view line)
{
    std::string bare(line);
    std::erase(bare, Quote);
    return bare;
}

/// A row of numbers with some or all of them between quotes.
bool isRowOfQuotedNumbers(std::string_view line)
{
    return hasQuote(line) && hasQuotesAroundCellsOnly(line) && isRowOfNumbers(withoutQuotes(line));
}

char separatorBehindLabel(std::string_view line)
{
    const auto closing = line.find(Quote, line.find(Quote) + 1);
    if (closing == line.npos || !hasQuote(line.substr(closing + 1)))
        return 0;
    const char next = line[line.find_first_not_of(' ', closing + 1)];
    return isNumberCharacter(next) || next == Quote ? '\0' : next;
}

char separatorBetweenNumbers(std::string_view line)
{
    const std::string marks = punctuation(line);
    // Neither of these can be a decimal separator.
    if (const auto certain = marks.find_first_of(";\t"); certain != marks.npos)
        return marks[certain];
    return marks.empty() ? '\0' : marks[std::min<std::size_t>(1, marks.size() - 1)];
}

/// `lines` has delivered the first header row.
std::string_view headerValue(LineReader& lines, CsvRow row, int group, char separator)
{
    for (int passed = 1; passed < row; ++passed)
        lines.nextFilled();
    const std::string_view value = Cells(lines.nextFilled(), group, separator)[1];
    require(!value.empty(), CsvStatus::BadHeader);
    return value;
}

/// A kind that is a number, or none, shows that the first rows are no header rows but, say, a row of column names
/// above the samples.
std::string_view headerKind(LineReader& lines, int group, char separator)
{
    const std::string_view kind = headerValue(lines, CsvRowKind, group, separator);
    require(!isRowOfNumbers(kind), CsvStatus::BadHeader);
    return kind;
}

int countFurtherRows(LineReader& lines, int group, char separator)
{
    lines.failWith(CsvStatus::BadRow);
    int count = 0;
    while (count < MaxCurveSamples - 1 && !Cells(lines.next().value_or(""), group, separator)[0].empty())
        ++count;
    return count;
}

}  // namespace

bool csv::isRowOfNumbers(std::string_view line)
{
    std::string marks = punctuation(line);
    std::ranges::sort(marks);
    const auto different = std::unique(marks.begin(), marks.end()) - marks.begin();
    return different <= 2 && line.find_first_of("0123456789") != line.npos;
}

bool csv::hasHeaderRows(std::string_view firstRow)
{
    return hasQuote(firstRow) ? !isRowOfQuotedNumbers(firstRow) : !isRowOfNumbers(firstRow);
}

int csv::sampleCountFrom(std::string_view cell)
{
    return std::max(platform::truncateToInt(parseNumber(cell, CsvStatus::BadHeader).value_or(0)), 0);
}

CsvStatus CsvGetSep(CsvFile& file, char& separator, char fallback)
{
    separator = 0;
    const auto status = attempt<CsvStatus>([&] {
        LineReader lines(file, CsvStatus::ReadError);
        std::string_view line = lines.nextFilled();
        if (isRowOfQuotedNumbers(line)) {
            separator = separatorBetweenNumbers(withoutQuotes(line));
        } else if (hasQuote(line)) {
            separator = separatorBehindLabel(line);
        } else {
            while (!isRowOfNumbers(line))
                line = lines.nextFilled();
            separator = separatorBetweenNumbers(line);
        }
        if (separator == 0 && line.find(fallback) != line.npos)
            separator = fallback;
    });
    return status == CsvStatus::Success || status == CsvStatus::NoData ? CsvStatus::Success : CsvStatus::ReadError;
}

CsvStatus CsvWvExist(CsvFile& file, int group, std::string_view kindName, char separator, CsvMatch& match)
{
    return attempt<CsvStatus>([&] {
        LineReader lines(file, CsvStatus::BadHeader);
        const std::string_view first = lines.nextFilled();
        if (Cells(first, group, separator).count() == 0)
            match = CsvMatch::NoGroup;
        else if (!hasHeaderRows(first))
            match = CsvMatch::Found;
        else
            match = headerKind(lines, group, separator).find(kindName) == first.npos ? CsvMatch::OtherKind
                                                                                     : CsvMatch::Found;
    });
}

CsvStatus CsvWvSmps(CsvFile& file, int group, char separator, int& sampleCount)
{
    sampleCount = 0;
    return attempt<CsvStatus>([&] {
        LineReader lines(file, CsvStatus::BadHeader);
        const std::string_view first = lines.nextFilled();
        const Cells cells(first, group, separator);
        if (cells.count() == 0)
            return;
        require(!cells[0].empty(), CsvStatus::BadRow);
        sampleCount = hasHeaderRows(first) ? sampleCountFrom(headerValue(lines, CsvRowSampleCount, group, separator))
                                           : 1 + countFurtherRows(lines, group, separator);
    });
}
