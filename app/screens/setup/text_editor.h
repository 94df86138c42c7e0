// The rules that keep a setup's user text inside its grid while it is typed. Lines are separated by CR LF, which counts
// as two characters in every position and limit.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view LineBreak = "\r\n";

struct UserTextEditor {
    int Lines = 0;
    int LineLength = 0;

    std::string Text = {};
    int Caret = 0;
    int Anchor = 0;  ///< the other end of the selection; at the caret when there is none

    /// Types each character. Enter goes to the next line and Tab is four blanks; other control codes are ignored, and
    /// so is a character for which there is no room.
    void type(std::string_view characters);

    /// Moves what overflows a line to the start of the next, and cuts or pads the text to the grid's lines.
    void reflow();

private:
    void insert(char character);
    void goToNextLine();
    int caretLine() const;
    bool hasRoomFromCaret() const;
};
