// What the keys do in a description.
#include "app/services/status.h"
#include "app/windows/commands.h"
#include "app/windows/description/editor.h"
#include "app/windows/form_state.h"
#include "app/windows/window_table.h"
#include "platform/code_page.h"

namespace {

// One key with its modifiers, and what it means. `BoundCode` takes the first entry that matches
// exactly.
struct KeyBinding {
    QKeyCombination keys;
    EditCode code;
};

/// With Shift, the movements select.
constexpr KeyBinding Bindings[] = {
    {Qt::Key_Left, EditCode::Left},
    {Qt::Key_Right, EditCode::Right},
    {Qt::Key_Up, EditCode::Up},
    {Qt::Key_Down, EditCode::Down},
    {Qt::Key_Home, EditCode::Home},
    {Qt::Key_End, EditCode::End},
    {Qt::CTRL | Qt::Key_Home, EditCode::TextStart},
    {Qt::CTRL | Qt::Key_End, EditCode::TextEnd},
    {Qt::Key_Tab, EditCode::Tab},
    {Qt::Key_Return, EditCode::Enter},
    {Qt::Key_Enter, EditCode::Enter},
    {Qt::Key_Backspace, EditCode::Backspace},
    {Qt::Key_Delete, EditCode::Delete},
    {Qt::CTRL | Qt::Key_Y, EditCode::DeleteLine},
    {Qt::CTRL | Qt::Key_X, EditCode::Cut},
    {Qt::SHIFT | Qt::Key_Delete, EditCode::Cut},
    {Qt::CTRL | Qt::Key_C, EditCode::CopyTextOrPicture},
    {Qt::CTRL | Qt::Key_Insert, EditCode::Copy},
    {Qt::CTRL | Qt::Key_V, EditCode::Paste},
    {Qt::SHIFT | Qt::Key_Insert, EditCode::Paste},
    {Qt::Key_Escape, EditCode::Ignored},
    {Qt::CTRL | Qt::Key_Return, EditCode::Ignored},
    {Qt::Key_PageUp, EditCode::Ignored},
    {Qt::Key_PageDown, EditCode::Ignored},
};

EditCode BoundCode(Qt::KeyboardModifiers modifiers, int key)
{
    // Keys of the numeric keypad carry an extra modifier, which would keep them from matching the
    // table.
    const QKeyCombination keys(modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(key));
    const auto* binding = std::ranges::find(Bindings, keys, &KeyBinding::keys);
    return binding == std::end(Bindings) ? EditCode::None : binding->code;
}

std::string TypedText(const QKeyEvent& event)
{
    // With these modifiers a key is a shortcut, not text, even if the event carries a character.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    std::string text = platform::fromScreen(event.text());
    // Return, Escape and the like deliver control characters, which must not count as typing.
    std::erase_if(text, [](char character) { return !DescrIsPrintable(character); });
    return text;
}

EditCode CodeOf(const QKeyEvent& event)
{
    // The exact combination comes first, so Shift+Delete is found as `Cut`. Shift+Left has no
    // entry of its own and is found as `Left` in the second search, without Shift. Only a key
    // unknown to both can be `Type`.
    EditCode code = BoundCode(event.modifiers(), event.key());
    if (code == EditCode::None)
        code = BoundCode(event.modifiers() & ~Qt::ShiftModifier, event.key());
    return code == EditCode::None && !TypedText(event).empty() ? EditCode::Type : code;
}

bool IsMovement(EditCode code)
{
    // This rests on the order of `EditCode`: a value added after `Left` counts as a movement, and
    // in `MoveCaret` it would act like `TextEnd` until it gets its own case.
    return code >= EditCode::Left;
}

bool ChangesText(EditCode code)
{
    // Also bound to the order of the enumeration; a new code that edits text belongs between these
    // two, or the window is not marked as modified.
    return code >= EditCode::Type && code <= EditCode::Paste;
}

void MoveCaret(int window, int line, EditCode movement)
{
    DescrSelClear(window);
    const LineBox& box = DescrBox(window, line);
    const int lastLine = DescrLineCount(window) - 1;
    const int lineEnd = DescrLineLen(window);
    // The column may lie outside the text: Left at the very start asks for -1, and `End` asks for
    // the full line length however short the text is. `DescrSetCaret` has to cope with both.
    const auto moveTo = [window](int toLine, int column) { DescrSetCaret(window, toLine, column); };

    switch (movement) {
    case EditCode::Left:
        // From the start of a line the caret goes to the end of the one above.
        return box.start() == 0 && line > 0 ? moveTo(line - 1, lineEnd) : moveTo(line, box.start() - 1);
    case EditCode::Right:
        return box.start() == box.length() && line < lastLine ? moveTo(line + 1, 0) : moveTo(line, box.start() + 1);
    case EditCode::Up:
        // In the first line Up stays there, as Down does in the last.
        return moveTo(std::max(line - 1, 0), box.start());
    case EditCode::Down:
        return moveTo(std::min(line + 1, lastLine), box.start());
    case EditCode::Home:
        return moveTo(line, 0);
    case EditCode::End:
        return moveTo(line, lineEnd);
    case EditCode::TextStart:
        return moveTo(0, 0);
    default:
        return moveTo(lastLine, lineEnd);
    }
}

void DescrKeyCode(int window, int line, EditCode code, std::string_view typed)
{
    // Read before any case changes the text, as Backspace and `Delete` remove either the selection
    // or a single character, not both.
    const bool selected = DescrHasSelection(window);
    switch (code) {
    case EditCode::Type:
        DescrCutSelection(window, false);
        for (const char character : typed)
            DescrInsertChar(window, character);
        return;
    case EditCode::Tab:
        DescrCutSelection(window, false);
        return DescrInsertTab(window);
    case EditCode::Enter:
        DescrCutSelection(window, false);
        // The cut can have moved the caret to another line, so `line` may be out of date here.
        DescrInsertLine(window, DescrFocusLine(window));
        return;
    case EditCode::Backspace:
        return selected ? DescrCutSelection(window, false) : DescrBackspace(window, line);
    case EditCode::Delete:
        return selected ? DescrCutSelection(window, false) : DescrDelete(window, line);
    case EditCode::DeleteLine:
        return DescrDeleteLine(window, line);
    case EditCode::Cut:
        return DescrCutSelection(window, true);
    case EditCode::Paste:
        return DescrPaste(window);
    case EditCode::Copy:
        return DescrCopySelection(window);
    case EditCode::CopyTextOrPicture:
        // Without selected text the command for the whole window runs, which copies a picture.
        return selected ? DescrCopySelection(window) : WinCmdCopy();
    default:
        return;
    }
}

}  // namespace

bool DescrTakesKey(const QWidget& receiver, const QKeyEvent& event)
{
    // `Ignored` counts as taken: Escape or Page Up then does nothing here, but does not reach a
    // menu either.
    return dynamic_cast<const LineBox*>(&receiver) && CodeOf(event) != EditCode::None;
}

void DescrKeyDown(int window, int line, const QKeyEvent& event)
{
    // This comes before the tests below, so even a key that is then refused ends the mark of an
    // earlier removal.
    if (!event.isAutoRepeat())
        DescrJustRemoved = false;
    // Keys are dropped while the program is busy or the mouse is selecting, so they cannot change
    // lines under a selection in progress.
    if (WinIsMinimized(window) || !StatIsReady() || DescrMouseSelecting())
        return;

    const EditCode code = CodeOf(event);
    if (ChangesText(code))
        WinSetModified(true, window);
    if (!IsMovement(code))
        DescrKeyCode(window, line, code, TypedText(event));
    else if (event.modifiers().testFlag(Qt::ShiftModifier))
        DescrSelectKey(window, line, code);
    else
        MoveCaret(window, line, code);

    // The command may have closed the window. The line is asked for again because most keys can
    // move the caret.
    if (WinInUse(window))
        DescrScrollIntoView(window, DescrFocusLine(window));
}
