/*
 * Lets the user edit a setup's text inside the fixed grid of lines that the model allows. Typed,
 * pasted, dropped and composed characters all pass through one edit step, which applies the grid
 * rules, stores the lines in the window's record, marks the window modified and shows the result.
 * Deletions are made by the toolkit first and then go through the same step. The text last
 * displayed is remembered, and comparing with it tells a real change from a mere move of the caret
 * or from the program's own update.
 */
#include "app/screens/setup/text_box.h"

#include "app/link/user_text.h"
#include "app/screens/setup/setup_window.h"
#include "app/screens/setup/text_editor.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/project.h"
#include "app/services/string_tools.h"
#include "app/windows/document_form.h"
#include "platform/code_page.h"
#include "texts/setups.h"

#include <QFontMetricsF>
#include <QMimeData>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

namespace {

/// With a lone CR for each CR LF.
std::string SuClipText(const QMimeData& source)
{
    // UserTextEditor::type() goes down a line for CR and again for LF, so a pair left as it is
    // would skip a line.
    return StrReplace(platform::fromScreen(source.text()), LineBreak, "\r");
}

void SuStoreText(int window, std::string_view text)
{
    std::string& stored = SuRecord(window).UserText;
    stored.clear();
    // Each line adds at least its NUL, so even a blank text is stored as a string that is not
    // empty. Other code takes an empty UserText to mean that the name in the setup stays
    // untouched.
    for (int line = 1; line <= SuTextLines(WinModel(window)); ++line)
        stored += SuTextPart(line, text, '\r') + '\0';
}

/// What a key types: nothing for the keys that move, delete or copy.
std::string TypedBy(const QKeyEvent& event)
{
    const QString text = event.text();
    const bool isCommand = event.modifiers().testFlag(Qt::ControlModifier) || event.modifiers() == Qt::AltModifier;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return "\r";
    // Backspace and Delete may carry a control character as their text; the test for printable
    // characters sends them to the toolkit.
    if (text.isEmpty() || isCommand || !(text.front().isPrint() || text.front() == u'\t'))
        return {};
    return platform::fromScreen(text);
}

}  // namespace

SetupTextBox::SetupTextBox(DocumentForm& form) : QPlainTextEdit(form.PbGraph), m_form(form)
{
    // SetupView draws the frame itself and gives the box an exact number of lines as its height,
    // so the box adds no frame, scroll bars or margin of its own.
    setFrameShape(NoFrame);
    setLineWrapMode(NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    HlpAttach(*this, Text::SetupWindowTopic, Text::SetupTextHint);
    hide();

    // Deleting is left to the toolkit. The text must not change under its hands, so it is reflowed afterwards.
    connect(
        this, &QPlainTextEdit::textChanged, this,
        [this] {
            // display() also raises this signal. By the time the queued call arrives, both texts
            // are equal again, which keeps the two from calling each other endlessly.
            if (text() != m_displayed)
                edit({});
        },
        Qt::QueuedConnection);
}

void SetupTextBox::setColors(Color back, Color text)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, platform::toRgb(back));
    colors.setColor(QPalette::Text, platform::toRgb(text));
    setPalette(colors);
}

int SetupTextBox::lineHeight() const
{
    // Rounded up, so that a spacing of 14.2 gives 15 and the last line is not cut off.
    return qCeil(QFontMetricsF(font()).lineSpacing());
}

void SetupTextBox::showLines(std::span<const std::string> lines)
{
    UserTextEditor shown = editor();
    std::string joined;
    for (const std::string& line : lines)
        joined += (&line == lines.data() ? "" : std::string(LineBreak)) + line;
    // An unchanged text keeps caret and selection through a redraw; a new one starts with the
    // caret at 0.
    if (joined != shown.Text)
        shown = {.Lines = shown.Lines, .LineLength = shown.LineLength, .Text = joined};

    // An empty text stays empty, because that leaves the name in the setup as it is.
    if (PrjIsIdle() && !SuRecord(m_form.number()).UserText.empty()) {
        shown.reflow();
        SuStoreText(m_form.number(), shown.Text);
    }
    display(shown);
}

std::string SetupTextBox::text() const
{
    return StrReplace(platform::fromScreen(toPlainText()), "\n", LineBreak);
}

void SetupTextBox::keyPressEvent(QKeyEvent* event)
{
    if (!PrjIsIdle() || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
        return;
    const std::string typed = TypedBy(*event);
    if (typed.empty())
        QPlainTextEdit::keyPressEvent(event);
    // After a deletion by the toolkit, the text differs from the one displayed and is reflowed at
    // once. Moving the caret leaves them equal, and nothing is stored.
    if (!typed.empty() || text() != m_displayed)
        edit(typed);
}

void SetupTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Text still being composed is not shown; only the committed string enters the box.
    if (!event->commitString().isEmpty())
        edit(platform::fromScreen(event->commitString()));
}

void SetupTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        edit(SuClipText(*source));
}

void SetupTextBox::dropEvent(QDropEvent* event)
{
    // The base class's drop handling is bypassed, so its drag state is ended by hand. Reporting a
    // copy keeps the source of the drag from deleting its text.
    QDragLeaveEvent leave;
    dragLeaveEvent(&leave);
    setTextCursor(cursorForPosition(event->position().toPoint()));
    insertFromMimeData(event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void SetupTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (PrjIsIdle())
        QPlainTextEdit::contextMenuEvent(event);
}

UserTextEditor SetupTextBox::editor() const
{
    const QString plain = toPlainText();
    // The toolkit counts a line break as one character, the editor as two. In AB, break, CD, the
    // position before C is 3 here and 4 in the editor.
    const auto offset = [&](int position) { return position + static_cast<int>(plain.left(position).count(u'\n')); };
    const InstrumentType model = WinModel(m_form.number());
    return {.Lines = SuTextLines(model),
            .LineLength = SuTextLineLen(model),
            .Text = text(),
            .Caret = offset(textCursor().position()),
            .Anchor = offset(textCursor().anchor())};
}

void SetupTextBox::display(const UserTextEditor& editor)
{
    m_displayed = editor.Text;
    if (editor.Text != text())
        setPlainText(platform::toScreen(StrReplace(editor.Text, LineBreak, "\n")));

    // The reverse of the conversion in editor(): one is taken off for each CR before the offset,
    // so 4 becomes 3 again.
    const auto position = [&](int offset) {
        return offset - static_cast<int>(std::count(editor.Text.begin(), editor.Text.begin() + offset, '\r'));
    };
    QTextCursor cursor = textCursor();
    cursor.setPosition(position(editor.Anchor));
    cursor.setPosition(position(editor.Caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // Setting the cursor may scroll the box, and the grid has to start with its first line.
    verticalScrollBar()->setValue(0);
}

void SetupTextBox::edit(std::string_view typed)
{
    const int window = m_form.number();
    if (!PrjIsIdle() || window == 0)
        return;
    Guarded("TbSetup_Change", [&] {
        UserTextEditor edited = editor();
        edited.type(typed);
        // With nothing typed, the text can still differ because the toolkit has deleted something.
        if (edited.Text != m_displayed)
            edited.reflow();
        // Compared again, because reflowing can undo the change: a deleted break at the end is
        // added back to fill the grid. Nothing is then stored or marked as modified, but display()
        // still restores the box.
        if (edited.Text != m_displayed) {
            SuStoreText(window, edited.Text);
            WinSetModified(true, window);
        }
        display(edited);
    });
}
