/*
 * Keeps one row of description text with its anchor and caret, and turns Qt events into edits and
 * selections. Keys, composed text and mouse input enter through event(), which passes most of them
 * to the description editor's functions and handles only word movement itself. Changes of anchor
 * and caret end in select(), which limits both to the text, so painting and the word searches can
 * index without further checks. One byte of text is one column, and a column is a fixed number of
 * pixels wide, so positions convert by multiplying and dividing.
 */
#include "app/windows/description/line_box.h"

#include "app/services/guard.h"
#include "app/services/status.h"
#include "app/windows/description/description.h"
#include "app/windows/description/editor.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "platform/code_page.h"
#include "platform/fonts.h"
#include "platform/numbers.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QStyleHints>

#include <cctype>

namespace {

enum class CharClass { Blank, Word, Other };

// Bytes from 0x80 up count as word characters, so accented letters do not split a word. The
// unsigned cast is needed because std::isalnum is undefined for negative values.
CharClass ClassOf(char character)
{
    const auto code = static_cast<unsigned char>(character);
    if (code == ' ')
        return CharClass::Blank;
    return std::isalnum(code) || code == '_' || code >= 0x80 ? CharClass::Word : CharClass::Other;
}

bool IsWordKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::MoveToNextWord) || event.matches(QKeySequence::MoveToPreviousWord) ||
           event.matches(QKeySequence::SelectNextWord) || event.matches(QKeySequence::SelectPreviousWord);
}

}  // namespace

LineBox::LineBox(DocumentForm& form, int index) : QWidget(form.Client), m_form(form), m_index(index)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);  // for accents typed with dead keys
    // Moves must arrive without a pressed button too, since DescrMouseMove then shows a hint.
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    hide();
}

void LineBox::setText(std::string text)
{
    m_text = std::move(text);
    setCaret(0);
}

void LineBox::select(int anchor, int caret)
{
    // The order of the two ends is kept, as it tells which one moves. With 5 characters, select(9,
    // -1) gives anchor 5 and caret 0.
    m_anchor = std::clamp(anchor, 0, length());
    m_caret = std::clamp(caret, 0, length());
    showCaret();
}

int LineBox::columnAt(int x) const
{
    const int charWidth = std::max(DescrCharWidth(m_form.number()), 1);
    // Rounds to the nearest edge: at a width of 8, x = 11 gives column 1 and x = 13 gives column
    // 2.
    return std::clamp(platform::roundToInt(static_cast<double>(x) / charWidth), 0, length());
}

void LineBox::setColors(Color back, Color fore)
{
    m_back = back;
    m_fore = fore;
    update();
}

void LineBox::showCaret()
{
    // Each change of the caret shows it at once and restarts the timer, so it stays visible while
    // it is being moved. The flash time covers on and off together, hence the half; with 0 or less
    // the caret stays on without blinking.
    m_caretOn = hasFocus();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (m_caretOn && flashTime > 1)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void LineBox::timerEvent(QTimerEvent* /*event*/)
{
    m_caretOn = !m_caretOn;
    update();
}

bool LineBox::event(QEvent* event)
{
    const int window = m_form.number();
    if (window == 0)
        return QWidget::event(event);

    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Qt asks this before it tries shortcuts. Accepting makes the key come back as a KeyPress
        // instead of triggering a shortcut that uses the same keys.
        event->setAccepted(DescrTakesKey(*this, key) || IsWordKey(key));
        return true;
    }
    case QEvent::KeyPress:
        if (const auto& key = *static_cast<QKeyEvent*>(event); DescrTakesKey(*this, key)) {
            Guarded("DescrKeyDown", [&] { DescrKeyDown(window, m_index, key); });
            return true;
        } else if (lineKey(key)) {
            return true;
        }
        break;
    case QEvent::InputMethod:
        // Committed text takes the same path as typing, as a made-up key press that carries only
        // text. Unfinished compositions have an empty commit string and are dropped.
        if (const QString text = static_cast<QInputMethodEvent*>(event)->commitString(); !text.isEmpty()) {
            const QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            Guarded("DescrKeyDown", [&] { DescrKeyDown(window, m_index, key); });
        }
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        Guarded("DescrMouse", [&] { mouseEvent(*static_cast<QMouseEvent*>(event)); });
        return true;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        DescrMouseUp();  // the release will not arrive
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        showCaret();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool LineBox::lineKey(const QKeyEvent& event)
{
    if (!IsWordKey(event))
        return false;
    // Swallowed as the editor's own keys are.
    const int window = m_form.number();
    if (WinIsMinimized(window) || !StatIsReady() || DescrMouseSelecting())
        return true;
    const bool forward = event.matches(QKeySequence::MoveToNextWord) || event.matches(QKeySequence::SelectNextWord);
    // Counts from the moving end, so repeated Shift presses extend or shrink the same selection.
    const int column = forward ? nextWordStart(m_caret) : wordStart(m_caret);
    if (event.modifiers().testFlag(Qt::ShiftModifier))
        extendSelection(column);
    else
        setCaret(column);
    return true;
}

// Both loops look at the character left of the column. In "ab  cd", column 6 gives 4, and column 4
// skips the blanks and gives 0.
int LineBox::wordStart(int column) const
{
    while (column > 0 && ClassOf(m_text[column - 1]) == CharClass::Blank)
        --column;
    if (column == 0)
        return 0;
    const CharClass word = ClassOf(m_text[column - 1]);
    while (column > 0 && ClassOf(m_text[column - 1]) == word)
        --column;
    return column;
}

// Leaves the run under the column, then the blanks after it: in "ab  cd", 0 gives 4. In "a+b", 0
// gives 1, because "+" is a class of its own.
int LineBox::nextWordStart(int column) const
{
    if (column < length() && ClassOf(m_text[column]) != CharClass::Blank) {
        const CharClass word = ClassOf(m_text[column]);
        while (column < length() && ClassOf(m_text[column]) == word)
            ++column;
    }
    while (column < length() && ClassOf(m_text[column]) == CharClass::Blank)
        ++column;
    return column;
}

int LineBox::wordEnd(int column) const
{
    const CharClass word = ClassOf(m_text[column]);
    while (column < length() && ClassOf(m_text[column]) == word)
        ++column;
    return column;
}

void LineBox::mouseEvent(const QMouseEvent& event)
{
    const Point point{event.pos().x(), event.pos().y()};
    if (event.type() == QEvent::MouseButtonDblClick) {
        // This clears any selection and sets the caret, so it has to come before the word is
        // selected.
        DescrMouseDown(m_form.number(), m_index, point.X);
        // The word under the pointer, or the run of blanks there.
        const int charWidth = std::max(DescrCharWidth(m_form.number()), 1);
        // Division without rounding finds the character under the pointer, not the nearest edge:
        // at a width of 8, x = 13 hits column 1. Past the end the last character counts; an empty
        // line gives -1 and selects nothing.
        if (const int hit = std::min(std::max(point.X, 0) / charWidth, length() - 1); hit >= 0) {
            int start = hit;
            while (start > 0 && ClassOf(m_text[start - 1]) == ClassOf(m_text[hit]))
                --start;
            select(start, wordEnd(hit));
        }
        return;
    }
    if (event.isBeginEvent()) {
        DescrMouseDown(m_form.number(), m_index, point.X);
        return;
    }
    // Also ends a drag whose release was missed, before the move below could extend the selection.
    if (event.buttons() == Qt::NoButton)
        DescrMouseUp();
    if (event.type() == QEvent::MouseMove)
        DescrMouseMove(m_form.number(), m_index, point);
}

void LineBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor fore(platform::toRgb(m_fore));
    const int charWidth = DescrCharWidth(m_form.number());
    painter.fillRect(rect(), QColor(platform::toRgb(m_back)));
    painter.fillRect(start() * charWidth, 0, (end() - start()) * charWidth, height(), palette().highlight());

    // Character by character, so that columns and pixels agree at every size of the font.
    painter.setFont(platform::toQFont(m_form.Font));
    const int baseline = painter.fontMetrics().ascent();
    const QString shown = platform::toScreen(m_text);
    for (int column = 0; column < shown.size(); ++column) {
        const bool selected = column >= start() && column < end();
        painter.setPen(selected ? palette().highlightedText().color() : fore);
        painter.drawText(column * charWidth, baseline, shown.mid(column, 1));
    }
    // Drawn last, so that neither the selection nor a character covers it.
    if (m_caretOn)
        painter.fillRect(m_caret * charWidth, 0, 1, height(), fore);
}
