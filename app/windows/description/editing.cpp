// Changes of a description's text: wrapping, splitting and joining lines, and the clipboard.
#include "app/services/string_tools.h"
#include "app/windows/description/editor.h"
#include "platform/code_page.h"

#include <QApplication>
#include <QClipboard>

// Set by `DescrDropEmpty`. `DescrKeyDown` clears it at the next fresh press but not on
// auto-repeat, so it survives while the key is held.
bool DescrJustRemoved = false;

namespace {

// Typed and pasted tabs share these blanks, so both take the same room in a line.
constexpr std::string_view TabBlanks = "    ";

/// Replaces all lines. Every caret goes to the start of its line.
void SetLines(int window, const std::vector<std::string>& lines)
{
    // Boxes past the last line are emptied too, so no old text comes back when the count grows
    // again. Callers must read the caret's column before this and set it afterwards.
    for (int line = 0; line < MaxDescrLines; ++line)
        DescrBox(window, line).setText(line < std::ssize(lines) ? lines[line] : std::string());
    if (std::ssize(lines) != DescrLineCount(window))
        DescrSetLineCount(static_cast<int>(lines.size()), window);
}

/// No character fits into `line` or any line after it.
bool DescrIsFull(int window, int line)
{
    const std::vector<std::string> lines = DescrLines(window);
    return std::ssize(lines) == MaxDescrLines &&
           std::all_of(lines.begin() + line, lines.end(),
                       [&](const std::string& text) { return std::ssize(text) >= DescrLineLen(window); });
}

/// What is too much for a line goes in front of the next, and so on through all full lines.
void Wrap(std::vector<std::string>& lines, std::size_t line, std::size_t lineLength)
{
    // With a length of 5, "abcdefg" keeps "abcde" and "fg" goes in front of the next line, which
    // is then tested in turn. The last possible line has no next one and keeps its surplus, so
    // callers check `DescrIsFull` first.
    for (; line + 1 < MaxDescrLines && lines[line].size() > lineLength; ++line) {
        if (line + 1 == lines.size())
            lines.emplace_back();
        // The tail must be copied before the line is cut, or it would be lost.
        lines[line + 1].insert(0, lines[line], lineLength);
        lines[line].resize(lineLength);
    }
}

void EraseChar(LineBox& box, int column)
{
    box.setText(std::string(box.text()).erase(column, 1));
    // Setting the text has moved the caret, so it is put back where the character was.
    box.setCaret(column);
}

/// Removes the only line when it is empty, which hides the description.
bool DescrDropEmpty(int window)
{
    if (DescrLineCount(window) != 1 || DescrBox(window, 0).length() > 0)
        return false;
    DescrSetLineCount(0, window);
    DescrJustRemoved = true;
    return true;
}

/// Fills `line` up from the next one. The caret ends where they meet.
void DescrJoinNext(int window, int line)
{
    // There must be a line after `line`. With a length of 10, "abcdefg" has room for 3, so from
    // "hijkl" it takes "hij" and "kl" stays below. A full line takes nothing, and then only the
    // caret moves.
    std::vector<std::string> lines = DescrLines(window);
    const int length = DescrBox(window, line).length();
    // A negative room would turn into a huge count in `substr` and pull up the whole next line.
    const int room = std::max(DescrLineLen(window) - length, 0);
    lines[line] += lines[line + 1].substr(0, room);
    lines[line + 1].erase(0, room);
    if (lines[line + 1].empty())
        lines.erase(lines.begin() + line + 1);
    SetLines(window, lines);
    DescrSetCaret(window, line, length);
}

struct LineRange {
    int first;
    int last;
};

/// The lines with a selection, and the caret's line even when it has none.
LineRange DescrSelLines(int window)
{
    // The range starts at the caret's line and only widens, so it can include lines between two
    // selected ones.
    LineRange range{DescrFocusLine(window), DescrFocusLine(window)};
    for (int line = 0; line < DescrLineCount(window); ++line) {
        if (DescrBox(window, line).hasSelection())
            range = {std::min(range.first, line), std::max(range.last, line)};
    }
    return range;
}

void SetClipboardText(std::string_view text)
{
    QApplication::clipboard()->setText(platform::toScreen(text));
}

/// Line feeds are the only control characters left. Others must not be stored: files separate lines with them.
std::string PlainText(std::string_view text)
{
    // The pair is replaced first; otherwise each "\r\n" would become two line feeds.
    std::string plain = StrReplace(StrReplace(StrReplace(text, "\r\n", "\n"), "\r", "\n"), "\t", TabBlanks);
    std::erase_if(plain, [](char character) { return character != '\n' && !DescrIsPrintable(character); });
    return plain;
}

}  // namespace

bool DescrInsertChar(int window, char character)
{
    const int line = DescrFocusLine(window);
    if (DescrIsFull(window, line)) {
        QApplication::beep();
        return false;
    }
    // The column is read before `SetLines` resets the carets.
    const int column = DescrBox(window, line).start();
    const int lineLength = DescrLineLen(window);
    std::vector<std::string> lines = DescrLines(window);
    lines[line].insert(column, 1, character);
    Wrap(lines, line, lineLength);
    SetLines(window, lines);

    // At the end of a full line the new character itself wraps: with a length of 80 and the caret
    // at 80, it becomes the first of the next line, and the caret goes behind it, to column 1.
    if (column < lineLength)
        DescrSetCaret(window, line, column + 1);
    else
        DescrSetCaret(window, line + 1, 1);
    return true;
}

void DescrInsertTab(int window)
{
    for (const char blank : TabBlanks)
        DescrInsertChar(window, blank);
}

bool DescrInsertLine(int window, int line)
{
    if (line == MaxDescrLines - 1) {
        QApplication::beep();
        return false;
    }
    // With all lines in use nothing is split, but the caret still moves down. The false result
    // makes `DescrPaste` stop.
    const bool hasRoom = DescrLineCount(window) < MaxDescrLines;
    if (hasRoom) {
        const int column = DescrBox(window, line).start();
        std::vector<std::string> lines = DescrLines(window);
        // "abcdef" with the caret at 2 becomes "ab" and "cdef".
        lines.insert(lines.begin() + line + 1, lines[line].substr(column));
        lines[line].resize(column);
        SetLines(window, lines);
    }
    DescrSetCaret(window, line + 1, 0);
    return hasRoom;
}

void DescrBackspace(int window, int line)
{
    DescrSelClear(window);
    if (DescrDropEmpty(window))
        return;
    if (LineBox& box = DescrBox(window, line); box.start() > 0)
        EraseChar(box, box.start() - 1);
    else if (line > 0)
        DescrJoinNext(window, line - 1);
}

void DescrDelete(int window, int line)
{
    if (DescrDropEmpty(window))
        return;
    // At a line's end the next one is joined on. If this line is full nothing can move up, so the
    // next line loses its first character instead; an empty next line is still joined, which
    // removes it.
    LineBox& box = DescrBox(window, line);
    if (box.start() < box.length())
        EraseChar(box, box.start());
    else if (line + 1 == DescrLineCount(window))
        QApplication::beep();
    else if (LineBox& next = DescrBox(window, line + 1); box.length() >= DescrLineLen(window) && next.length() > 0)
        EraseChar(next, 0);
    else
        DescrJoinNext(window, line);
}

void DescrDeleteLine(int window, int line)
{
    DescrSelClear(window);
    const int column = DescrBox(window, line).start();
    std::vector<std::string> lines = DescrLines(window);
    lines.erase(lines.begin() + line);
    SetLines(window, lines);
    // Deleting the only line leaves no place for a caret. After the last of several, the caret
    // goes to the new last line.
    if (!lines.empty())
        DescrSetCaret(window, std::min(line, DescrLineCount(window) - 1), column);
}

void DescrCutSelection(int window, bool toClipboard)
{
    if (!DescrHasSelection(window))
        return;
    const auto [first, last] = DescrSelLines(window);
    const int column = DescrBox(window, first).start();

    std::vector<std::string> lines = DescrLines(window);
    std::string cut;
    for (int line = first; line <= last; ++line) {
        const LineBox& box = DescrBox(window, line);
        cut += (cut.empty() ? "" : "\n") + box.selectedText();
        lines[line].erase(box.start(), box.end() - box.start());
    }

    // Emptied lines go, but one stays where nothing else is left at either end. Remnants are not joined.
    const bool keepFirst = lines[first].empty() && lines[last].empty();
    const auto end = lines.begin() + last + 1;
    lines.erase(std::remove(lines.begin() + first + (keepFirst ? 1 : 0), end, std::string()), end);

    DescrSelClear(window);
    SetLines(window, lines);
    DescrSetCaret(window, std::min(first, DescrLineCount(window) - 1), column);
    if (toClipboard)
        SetClipboardText(cut);
}

void DescrCopySelection(int window)
{
    std::string text;
    for (int line = 0; line < DescrLineCount(window); ++line) {
        if (const LineBox& box = DescrBox(window, line); box.hasSelection())
            text += (text.empty() ? "" : "\n") + box.selectedText();
    }
    if (!text.empty())
        SetClipboardText(text);
}

void DescrPaste(int window)
{
    // The text is prepared before the selection is cut, so a clipboard without usable text leaves
    // the selection in place.
    const std::string text = PlainText(platform::fromScreen(QApplication::clipboard()->text()));
    if (text.empty())
        return;
    DescrCutSelection(window, false);
    for (const char character : text) {
        // The caret's line is asked for each time, since earlier characters may have wrapped it
        // further down.
        const bool inserted =
            character == '\n' ? DescrInsertLine(window, DescrFocusLine(window)) : DescrInsertChar(window, character);
        // What was inserted before the text ran out of room stays.
        if (!inserted)
            break;
    }
}
