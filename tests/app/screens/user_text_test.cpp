/*
 * Checks the rules of the setup text without any window: typing into the line grid, and splitting,
 * showing and filtering stored text. Typed turns a compact notation into an editor, types the keys
 * and writes the result back in the same notation, so each table row reads as before, keys and
 * after.
 */
#include "app/link/user_text.h"

#include "app/link/models.h"
#include "app/screens/setup/text_editor.h"

#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

/// Here "/" is a line break, "|" the caret, and "[" the start of a selection that ends at the caret.
std::string Typed(int lines, int lineLength, std::string_view before, std::string_view keys)
{
    UserTextEditor editor{.Lines = lines, .LineLength = lineLength, .Anchor = -1};
    for (const char character : before) {
        // A line break takes two characters in the text, so "ab[cd/ef|gh" puts the anchor at 2 and
        // the caret at 8.
        if (character == '|' || character == '[')
            (character == '|' ? editor.Caret : editor.Anchor) = static_cast<int>(editor.Text.size());
        else
            editor.Text += character == '/' ? LineBreak : std::string_view(&character, 1);
    }
    if (editor.Anchor < 0)
        editor.Anchor = editor.Caret;

    editor.type(keys);
    // The caret mark goes in before the breaks are shortened to "/", because its index counts both
    // characters of a break.
    return QString::fromStdString(editor.Text.insert(editor.Caret, "|")).replace("\r\n", "/").toStdString();
}

TEST(UserText, StaysInsideItsGridWhileItIsTyped)
{
    // Overflow is pushed into the lines below, as "0" before "abcd/efgh/" gives "0abc/defg/h". If
    // the last line has no room for it, the key changes nothing.
    const std::array<std::string_view, 3> cases[] = {
        {"abc|//", "d", "abcd|//"},
        {"abcd|/xy/", "e", "abcd/e|xy/"},
        {"|abcd/efgh/", "0", "0|abc/defg/h"},
        {"abcd|/efgh/ijkl", "x", "abcd|/efgh/ijkl"},
        {"a/efgh/ijkl|", "x", "a/efgh/ijkl|"},
        {"ab[cd/ef|gh/ijkl", "x", "abx|g/hijk/l"},
        {"a|b/cd/", "\r", "ab/|cd/"},
        {"//a|b", "\n", "//a|b"},
        {"|//", "\tx", "    /x|/"},
        {"|//", "a\x16\b^\rb\rc\rdefgh", "a^/b/cdef|"},
    };
    for (const auto& [before, keys, after] : cases)
        EXPECT_EQ(Typed(3, 4, before, keys), after) << before << " + " << keys;
}

TEST(UserText, TypingEndsAtSixtyFourCharactersWithTheLineBreaks)
{
    const std::string line(16, 'x');
    // Three breaks use 6 of the 64 characters and leave 58: three lines of 16 and one of 10.
    EXPECT_EQ(Typed(4, 16, "|///", std::string(70, 'x')), line + '/' + line + '/' + line + '/' + line.substr(6) + '|');
    EXPECT_EQ(Typed(1, 11, "|/", std::string(70, 'x')), line.substr(5) + '|');
}

TEST(UserText, APartBeyondTheEndIsTheLastButAMissingLineIsShownEmpty)
{
    EXPECT_EQ(SuTextPart(1, "AB\0C"s, '\0'), "AB");
    EXPECT_EQ(SuTextPart(3, "AB\0C"s, '\0'), "C");
    // The closing NUL begins a second, empty part, so this is not a request beyond the end.
    EXPECT_EQ(SuTextPart(2, "AB\0"s, '\0'), "");
    EXPECT_EQ(SuTextPart(2, "AB\r\nC\r", '\r'), "C");
    EXPECT_THAT(SuShownLines("5 \xB5s\0C"s, InstrumentType::Brask557C), testing::ElementsAre("5 us", "C", "", ""));
    EXPECT_EQ(SuNameFilter("Z[_`a{\0\x1F\xE4 "s), "Za\0 "s);
}

}  // namespace
