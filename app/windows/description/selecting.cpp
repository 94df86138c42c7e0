// One selection across lines, made of the selections of the line boxes.
#include "app/services/status.h"
#include "app/windows/description/editor.h"
#include "texts/windows.h"

#include <optional>
#include <span>

namespace {

/// From the anchor, where a selection began, to its moving end.
enum class Direction { None, Forward, Backward };

// The boxes hold the selected ranges; this remembers where the selection began and which way it
// runs, which decides whether a key extends or shrinks it.
struct DescrEditState {
    int window = 0;
    Direction direction = Direction::None;
    int anchorLine = 0;
    int anchorColumn = 0;
    bool mouseSelecting = false;
};

/// Only one description is edited at a time.
DescrEditState State;

// Collapses to the lower end, which need not be where the caret was.
void Deselect(LineBox& box)
{
    box.setCaret(box.start());
}

// Replaces the whole state, so mouseSelecting becomes false as well. The anchor is taken from the
// box, whose caret must already be in place.
void Begin(int window, int line, Direction direction)
{
    State = {window, direction, line, DescrBox(window, line).start()};
}

/// Selects from the anchor to a column of `toLine`, which gets the focus, and nothing else.
void SelectTo(int window, int toLine, int toColumn)
{
    const bool forward = toLine >= State.anchorLine;
    const auto [first, last] = std::minmax(State.anchorLine, toLine);
    for (int line = 0; line < DescrLineCount(window); ++line) {
        LineBox& box = DescrBox(window, line);
        const int entry = forward ? 0 : box.length();
        const int exit = forward ? box.length() : 0;
        if (line < first || line > last)
            Deselect(box);
        else
            box.select(line == State.anchorLine ? State.anchorColumn : entry, line == toLine ? toColumn : exit);
    }
    DescrFocus(window, toLine);
}

/// The line with the moving end, and its neighbours. At the top and the bottom it is its own neighbour.
struct Place {
    // The line must be within the count. With a single line, all three references name the same
    // box, which is why the tests below compare addresses.
    Place(int window, int line)
        : above(DescrBox(window, std::max(line - 1, 0))),
          box(DescrBox(window, line)),
          below(DescrBox(window, std::min(line + 1, DescrLineCount(window) - 1)))
    {
    }

    bool isFirst() const { return &above == &box; }
    bool isLast() const { return &below == &box; }

    LineBox& above;
    LineBox& box;
    LineBox& below;
};

// Going backward, column 0 hands the focus to the end of the line above, and the next key selects
// there. In a forward selection the key shrinks it, and from column 0 the focus returns to the
// line above, which is still selected. The final step to the left is harmless at column 0, because
// select() limits it.
void SelectLeft(const Place& at)
{
    if (State.direction == Direction::Backward) {
        if (at.box.start() == 0 && !at.isFirst()) {
            at.above.setCaret(at.above.length());
            at.above.setFocus();
        }
    } else if (!at.above.hasSelection() && !at.box.hasSelection()) {
        State.direction = Direction::None;
    } else if (at.box.end() == 0) {
        at.above.setFocus();
    }
    at.box.extendSelection(at.box.caret() - 1);
}

// The counterpart of SelectLeft. A backward selection shrinks until this box has none left; then
// the focus moves to a selected line below, or, if there is none, the selection turns forward from
// here.
void SelectRight(const Place& at)
{
    if (State.direction == Direction::Forward) {
        if (at.box.end() == at.box.length() && !at.isLast()) {
            at.below.setCaret(0);
            at.below.setFocus();
        }
    } else if (!at.box.hasSelection()) {
        if (at.below.hasSelection())
            at.below.setFocus();
        else
            State.direction = Direction::Forward;
    }
    at.box.extendSelection(at.box.caret() + 1);
}

void SelectUp(const Place& at)
{
    // Both ends are read first, because the calls below change them.
    const int start = at.box.start();
    const int end = at.box.end();
    if (State.direction == Direction::Backward) {
        at.box.select(end, 0);
        if (!at.isFirst()) {
            // The column is carried over: from column 5 without a selection, this line is selected
            // from 5 to 0 and the one above from its end to 5.
            at.above.select(at.above.length(), start);
            at.above.setFocus();
        }
        return;
    }
    Deselect(at.box);
    if (at.above.hasSelection()) {
        // Takes back one line of a forward selection. If it began at column 3 above and reached
        // column 7 here, 3 to 7 stays selected above; if it reached only column 2, nothing does.
        at.above.select(std::min(at.above.start(), end), end);
        at.above.setFocus();
    } else {
        State.direction = Direction::None;
    }
}

void SelectDown(const Place& at)
{
    const int start = at.box.start();
    const int end = at.box.end();
    if (State.direction == Direction::Forward) {
        at.box.select(start, at.box.length());
        if (!at.isLast()) {
            at.below.select(0, end);
            at.below.setFocus();
        }
    } else if (at.below.hasSelection()) {
        Deselect(at.box);
        // The upper end of the range below is the fixed one, so it stays the anchor while the
        // caret goes to this line's column.
        at.below.select(std::max(at.below.end(), start), start);
        at.below.setFocus();
    } else {
        State.direction = Direction::None;
        // The selection lay in this line alone, so it collapses to the column where it began.
        at.box.setCaret(State.anchorColumn);
    }
}

bool LeadsBackward(EditCode movement)
{
    return movement == EditCode::Left || movement == EditCode::Up || movement == EditCode::Home ||
           movement == EditCode::TextStart;
}

/// `point` is in the form's inner area.
std::optional<int> LineAt(int window, QPoint point)
{
    for (int line = 0; line < DescrLineCount(window); ++line) {
        if (DescrBox(window, line).geometry().contains(point))
            return line;
    }
    return std::nullopt;
}

}  // namespace

bool DescrHasSelection(int window)
{
    const DocumentForm* form = WinForm(window);
    // Only lines within the count are asked; a selection left in a box beyond it does not count.
    return form && std::ranges::any_of(std::span(form->TbDescr).first(DescrLineCount(window)), &LineBox::hasSelection);
}

// Clears all boxes, also those beyond the count. Without a direction, the next selecting key
// starts afresh with a new anchor.
void DescrSelClear(int window)
{
    if (const DocumentForm* form = WinForm(window)) {
        for (LineBox* box : form->TbDescr)
            Deselect(*box);
    }
    State.direction = Direction::None;
}

void DescrSelectKey(int window, int line, EditCode movement)
{
    // The first key fixes the direction; later keys are judged against it until it is reset. State
    // left by another window counts as no selection.
    if (State.direction == Direction::None || State.window != window)
        Begin(window, line, LeadsBackward(movement) ? Direction::Backward : Direction::Forward);

    const Place at(window, line);
    switch (movement) {
    case EditCode::Left:
        return SelectLeft(at);
    case EditCode::Right:
        return SelectRight(at);
    case EditCode::Up:
        return SelectUp(at);
    case EditCode::Down:
        return SelectDown(at);
    case EditCode::Home:
        // With nothing selected above, the selection did not come down from there, so going to
        // column 0 makes it run backward.
        if (!at.above.hasSelection())
            State.direction = Direction::Backward;
        return at.box.extendSelection(0);
    case EditCode::End:
        return at.box.extendSelection(at.box.length());
    case EditCode::TextStart:
        if (State.direction == Direction::Backward)
            SelectTo(window, 0, 0);
        return;
    default:
        // The line length only serves as a far column; select() limits it to the end of the last
        // line.
        if (State.direction == Direction::Forward)
            SelectTo(window, DescrLineCount(window) - 1, DescrLineLen(window));
        return;
    }
}

bool DescrMouseSelecting()
{
    return State.mouseSelecting;
}

// The order matters: Begin reads the anchor from the caret just set and resets the state, so the
// mouse flag can only be raised after it.
void DescrMouseDown(int window, int line, int x)
{
    DescrSelClear(window);
    DescrSetCaret(window, line, DescrBox(window, line).columnAt(x));
    Begin(window, line, Direction::None);
    State.mouseSelecting = true;
    DescrScrollIntoView(window, line);
}

void DescrMouseMove(int window, int line, Point point)
{
    if (!State.mouseSelecting) {
        StatShowId(Text::DescriptionHint);
        return;
    }
    LineBox& pressed = DescrBox(window, line);
    // While a button is held, Qt sends moves to the box that was pressed, so the point is relative
    // to that box and must be converted before the line under it can be found.
    const std::optional<int> hit = LineAt(window, pressed.mapToParent(QPoint(point.X, point.Y)));
    // Outside all lines, the pointer still selects within the pressed line, but a selection that
    // already spans lines stays as it is.
    if (!hit) {
        if (State.direction == Direction::None)
            pressed.extendSelection(pressed.columnAt(point.X));
        return;
    }
    State.direction = *hit == line ? Direction::None : *hit > line ? Direction::Forward : Direction::Backward;
    // Uses the pressed box's x for the other line, which relies on the boxes sharing their left
    // edge.
    SelectTo(window, *hit, DescrBox(window, *hit).columnAt(point.X));
    DescrScrollIntoView(window, *hit);
}

void DescrMouseUp()
{
    State.mouseSelecting = false;
}
