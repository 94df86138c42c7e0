// The editor that makes the line boxes of a description behave as one text. Lines are counted from 0.
#pragma once

#include "app/windows/description/description.h"
#include "app/windows/description/line_box.h"
#include "app/windows/document_form.h"

/// What a key means to the editor.
enum class EditCode {
    None,
    Ignored,
    Copy,
    CopyTextOrPicture,

    // From `Type` to `Paste` they change the text.
    Type,
    Tab,
    Enter,
    Backspace,
    Delete,
    DeleteLine,
    Cut,
    Paste,

    // From `Left` on they move the caret.
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    TextStart,
    TextEnd,
};

constexpr bool DescrIsPrintable(char character)
{
    return static_cast<unsigned char>(character) >= ' ' && character != '\x7F';
}

// Keys (keys.cpp).

void DescrKeyDown(int window, int line, const QKeyEvent& event);

// The boxes (lines.cpp).

LineBox& DescrBox(int window, int line);
/// The line that has the keyboard focus, or gets it when its window does; 0 when none has.
int DescrFocusLine(int window);
void DescrFocus(int window, int line);
/// Also gives the line the focus.
void DescrSetCaret(int window, int line, int column);

// Changing the text (editing.cpp). Those without a line work at the caret.

/// False, after a beep, when the description is full from the caret on.
bool DescrInsertChar(int window, char character);
void DescrInsertTab(int window);
/// Splits a line at its caret, and moves to the start of the next. False when there is no room for another line.
bool DescrInsertLine(int window, int line);
void DescrBackspace(int window, int line);
void DescrDelete(int window, int line);
/// The caret stays in its column.
void DescrDeleteLine(int window, int line);
/// Removes what is selected, if anything.
void DescrCutSelection(int window, bool toClipboard);
void DescrPaste(int window);

// Selecting (selecting.cpp).

/// A movement of the caret with Shift held.
void DescrSelectKey(int window, int line, EditCode movement);

bool DescrMouseSelecting();
/// `x` and `point` are pixels of the box in which the button went down.
void DescrMouseDown(int window, int line, int x);
void DescrMouseMove(int window, int line, Point point);
void DescrMouseUp();
