#include "app/screens/setup/text_editor.h"

#include "app/link/user_text.h"
#include "app/services/string_tools.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

/// It limits typing only, and leaves ten characters for the last of four lines of sixteen.
constexpr int LongestTypedText = 64;
constexpr int BlanksPerTab = 4;
constexpr int BreakSize = LineBreak.size();

bool IsControlCode(char character)
{
    return static_cast<unsigned char>(character) < ' ' || character == '\x7F';
}

/// Where the break behind line `line`, counted from 1, begins; `npos` when that is the last line or beyond it.
std::size_t BreakAfter(std::string_view text, int line)
{
    std::size_t position = text.find(LineBreak);
    for (; line > 1 && position != std::string_view::npos; --line)
        position = text.find(LineBreak, position + BreakSize);
    return position;
}

}  // namespace

void UserTextEditor::type(std::string_view characters)
{
    for (const char character : characters) {
        if (character == '\r' || character == '\n')
            goToNextLine();
        else if (character == '\t')
            type(std::string(BlanksPerTab, ' '));
        else if (!IsControlCode(character))
            insert(character);
    }
}

void UserTextEditor::reflow()
{
    std::string flowed;
    int column = 0;
    bool wrapped = false;  // the next break of the text has been made already
    int caret = Caret;
    for (int position = 0; position < std::ssize(Text);) {
        if (Text[position] != '\r') {
            flowed += Text[position++];
            ++column;
        } else {
            position += BreakSize;
            if (!std::exchange(wrapped, false)) {
                flowed += LineBreak;
                column = 0;
            }
        }

        if (column == LineLength) {
            flowed += LineBreak;
            column = 0;
            wrapped = true;
            if (caret == position + 1)  // it follows the character that has just been pushed over
                caret += BreakSize;
        }
    }

    Text = flowed.substr(0, BreakAfter(flowed, Lines));
    while (StrCountItems(Text, '\r') < Lines)
        Text += LineBreak;
    Caret = Anchor = std::min(caret, static_cast<int>(Text.size()));
}

void UserTextEditor::insert(char character)
{
    const int selected = std::abs(Caret - Anchor);
    if (std::ssize(Text) - selected >= LongestTypedText || (selected == 0 && !hasRoomFromCaret()))
        return;
    Caret = std::min(Caret, Anchor);
    Text.replace(Caret++, selected, 1, character);
    reflow();
}

void UserTextEditor::goToNextLine()
{
    const std::size_t lineEnd = BreakAfter(Text, caretLine());
    if (caretLine() < Lines && lineEnd != std::string::npos)
        Caret = Anchor = static_cast<int>(lineEnd) + BreakSize;
}

int UserTextEditor::caretLine() const
{
    return 1 + static_cast<int>(std::count(Text.begin(), Text.begin() + Caret, '\r'));
}

bool UserTextEditor::hasRoomFromCaret() const
{
    for (int line = caretLine(); line <= Lines; ++line) {
        if (std::ssize(SuTextPart(line, Text, '\r')) < LineLength)
            return true;
    }
    return false;
}
