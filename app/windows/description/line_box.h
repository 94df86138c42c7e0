// One line of a description. It holds text, caret and selection and paints them; the editor decides what keys and the
// mouse do to them.
#pragma once

#include "platform/graphics.h"

#include <QBasicTimer>
#include <QWidget>

#include <algorithm>
#include <string>

class DocumentForm;

class LineBox : public QWidget {
public:
    /// Line `index` of the form's description, hidden.
    LineBox(DocumentForm& form, int index);

    const std::string& text() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    /// Puts the caret at the start.
    void setText(std::string text);

    /// The caret's column, or with a selection its lower end.
    int start() const { return std::min(m_anchor, m_caret); }
    int end() const { return std::max(m_anchor, m_caret); }
    /// The end of the selection that moves.
    int caret() const { return m_caret; }
    bool hasSelection() const { return m_anchor != m_caret; }
    std::string selectedText() const { return m_text.substr(start(), end() - start()); }

    // Columns are limited to the text.
    void select(int anchor, int caret);
    void setCaret(int column) { select(column, column); }
    void extendSelection(int caret) { select(m_anchor, caret); }

    /// The column whose left edge is nearest to `x`.
    int columnAt(int x) const;

    void setColors(Color back, Color fore);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void showCaret();
    void mouseEvent(const QMouseEvent& event);
    /// The keys that the editor leaves to the line: moving and selecting by words. False for others.
    bool lineKey(const QKeyEvent& event);
    int wordStart(int column) const;
    int nextWordStart(int column) const;
    int wordEnd(int column) const;

    DocumentForm& m_form;
    int m_index;
    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    Color m_back = White;
    Color m_fore = Black;
    QBasicTimer m_blink;
    bool m_caretOn = false;
};
