/*
 * Turns the text tables into checked rows and answers questions about them. `ReadTextTables`
 * passes each line that is neither blank nor a comment to `ParseRow`, where a broken rule throws,
 * and adds file and line to the complaint. Rules that span rows are checked outside `ParseRow`:
 * taken ids and names as the rows arrive, message blocks once they are sorted. `TextsOf` looks up
 * a repeated text only when asked, and `FreeIds` relies on the order by id.
 */
#include "tools/textgen/text_table.h"

#include "kw47/text_id.h"
#include "platform/code_page.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace {

void Require(bool condition, const std::string& complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

// A letter other than n, r and t stands for itself, which is how an escaped quote, bar or
// backslash yields the plain character.
QChar Unescaped(QChar letter)
{
    const qsizetype place = QStringView(u"nrt").indexOf(letter);
    return place < 0 ? letter : QStringView(u"\n\r\t")[place];
}

std::string TextOfCell(QString cell)
{
    // Quotes let a text keep spaces at its edges, which splitting and trimming would remove. The
    // size check matters for a lone quote, which is both start and end.
    if (cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"'))
        cell = cell.sliced(1, cell.size() - 2);
    // The search resumes behind the replaced character, so that the backslash left by a double one
    // does not start another escape. A backslash at the very end stays.
    for (qsizetype i = cell.indexOf('\\'); i >= 0 && i + 1 < cell.size(); i = cell.indexOf('\\', i + 1))
        cell.replace(i, 2, Unescaped(cell[i + 1]));
    std::string text = platform::fromScreen(cell);
    Require(platform::toScreen(text) == cell, "a character is not in Windows-1252");
    return text;
}

// Compares only by number, so a translation may put %1 and %2 in another order.
qsizetype ArgumentCount(const std::string& text)
{
    static const QRegularExpression argument("%[s12]");
    return platform::toScreen(text).count(argument);
}

TextRow ParseRow(const QString& line)
{
    // A bar behind a backslash does not split; it stays in the cell until `TextOfCell` unescapes
    // it.
    static const QRegularExpression separator(R"(\s*(?<!\\)\|\s*)");
    static const QRegularExpression identifier("^[A-Z][A-Za-z0-9]*$");

    const QStringList cells = line.split(separator);
    const bool repeats = cells.size() == 3 && cells[2].startsWith('=');
    // Two cells only name an id, three with a leading "=" repeat another row, and five hold a text
    // per edition.
    Require(repeats || cells.size() == 2 || cells.size() == 2 + std::ssize(Editions), "wrong number of cells");
    TextRow row{cells[0].toUShort(), cells[1].toStdString(), {}};
    // `toUShort` gives 0 for text that is no number and for one out of range, such as 70000, so
    // one check covers both.
    Require(row.Id > 0, "the id is not a number from 1 to 65535");
    Require(identifier.match(cells[1]).hasMatch(), "the name is not in CamelCase");
    if (repeats) {
        row.SameAs = cells[2].sliced(1).toStdString();
        return row;
    }

    for (const QString& cell : cells.sliced(2)) {
        // Tested before the quotes come off, so a pair of empty quotes is accepted as an intended
        // empty text.
        Require(!cell.isEmpty(), "a language lacks its text");
        // A "=" repeats the first edition's text; in the first edition itself it is an ordinary
        // text.
        row.Texts.push_back(cell == "=" && !row.Texts.empty() ? row.Texts.front() : TextOfCell(cell));
        Require(ArgumentCount(row.Texts.back()) == ArgumentCount(row.Texts.front()), "the arguments differ");
        // The language library would join the next id's text to it, or show the "_" where there is none.
        Require(row.Texts.back().size() < 2 || !row.Texts.back().ends_with('_'),
                "a text ends in \"_\", which would run on into the next id");
    }
    return row;
}

/// The help contexts and the topic of a message's buttons lie in its block, so that an id there must stay free even
/// when no row names it. A block of the messages' range without a message at its 0 holds no row either: a message
/// placed off the 0 of its block could open the help topic of another message.
void RequireFreeMessageBlocks(std::span<const TextRow> rows)
{
    for (const TextRow& row : rows) {
        const int block = row.Id / MessageBlockSize * MessageBlockSize;
        // The message itself is exempt, and so is a block that does not lie wholly within the
        // range.
        if (row.Id == block || block < FirstMessageId || block + MessageBlockSize - 1 > LastMessageId)
            continue;
        // Needs rows sorted by id. It finds at least `row` itself, whose id is above `block`, so
        // the result can be dereferenced.
        const auto message = std::ranges::lower_bound(rows, block, {}, &TextRow::Id);
        const std::string intruder = row.Place + ": error: " + std::to_string(row.Id) + " " + row.Name;
        if (message->Id != block)
            throw std::runtime_error(intruder + " lies in the block " + std::to_string(block) + " of the messages (" +
                                     std::to_string(FirstMessageId) + " to " + std::to_string(LastMessageId) +
                                     "), which has no message at its 0; a message takes the id that ends in 0");
        throw std::runtime_error(intruder + " takes an id of the block of the message " + std::to_string(message->Id) +
                                 " " + message->Name + " (" + message->Place + ")");
    }
}

}  // namespace

std::vector<TextRow> ReadTextTables(std::span<const std::filesystem::path> tables)
{
    std::vector<TextRow> rows;
    // Both sets outlive the loop over the tables, so that a repeat in another table is caught too.
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& table : tables) {
        std::ifstream file(table);
        Require(file.is_open(), "cannot read " + table.string());
        int number = 1;
        // The count goes up for skipped lines as well, which keeps it equal to the line in the
        // file.
        for (std::string bytes; std::getline(file, bytes); ++number) {
            const QString line = QString::fromStdString(bytes).trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            try {
                TextRow& row = rows.emplace_back(ParseRow(line));
                row.Place = table.string() + ":" + std::to_string(number);
                Require(ids.insert(row.Id).second, "the id is taken");
                Require(names.insert(row.Name).second, "the name is taken");
            } catch (const std::runtime_error& fault) {
                throw std::runtime_error(table.string() + ":" + std::to_string(number) + ": error: " + fault.what());
            }
        }
    }
    std::ranges::sort(rows, {}, &TextRow::Id);
    RequireFreeMessageBlocks(rows);
    return rows;
}

const std::vector<std::string>& TextsOf(const TextRow& row, std::span<const TextRow> rows)
{
    if (row.SameAs.empty())
        return row.Texts;
    // The row found must hold texts of its own: repeating a row that itself repeats, or one that
    // only has a name, throws. The result refers into `rows`, which must outlive it.
    const auto repeated = std::ranges::find(rows, row.SameAs, &TextRow::Name);
    Require(repeated != rows.end() && !repeated->Texts.empty(), row.Name + ": no text is named " + row.SameAs);
    return repeated->Texts;
}

std::vector<std::pair<int, int>> FreeIds(std::span<const TextRow> rows, int size, int first, int last)
{
    std::vector<std::pair<int, int>> runs;
    // Rounds `first` up to a whole block: with a size of 10, 13005 starts at 13010. A block that
    // would pass `last` is left out.
    for (int block = (first + size - 1) / size * size; block + size - 1 <= last; block += size) {
        const auto taken = std::ranges::lower_bound(rows, block, {}, &TextRow::Id);
        if (taken != rows.end() && taken->Id < block + size)
            continue;
        // Adjoining free blocks grow into one run: from 13000 to 13039 with 13012 taken, the runs
        // are 13000-13009 and 13020-13039.
        if (!runs.empty() && runs.back().second + 1 == block)
            runs.back().second = block + size - 1;
        else
            runs.emplace_back(block, block + size - 1);
    }
    return runs;
}
