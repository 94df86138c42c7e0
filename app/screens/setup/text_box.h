// The text box of a setup window. Whatever the user puts into it, by keys, pasting, dropping or an input method, obeys
// the rules of `UserTextEditor` and is stored in the window's record.
#pragma once

#include "platform/graphics.h"

#include <QPlainTextEdit>

#include <span>
#include <string>
#include <string_view>

class DocumentForm;
struct UserTextEditor;

class SetupTextBox : public QPlainTextEdit {
public:
    explicit SetupTextBox(DocumentForm& form);

    void setColors(Color back, Color text);

    /// With its present font. The toolkit sets lines a little further apart than a device context does.
    int lineHeight() const;

    /// While the program is idle, the lines are also fitted into the grid and stored. That is no change by the user.
    void showLines(std::span<const std::string> lines);

    /// With CR LF between the lines.
    std::string text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    UserTextEditor editor() const;
    void display(const UserTextEditor& editor);
    /// Types the characters, if there are any, and stores the outcome.
    void edit(std::string_view typed);

    DocumentForm& m_form;
    std::string m_displayed;  ///< the text that the user's next change starts from
};
