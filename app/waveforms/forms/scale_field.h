// A field of a scale dialog: a list of values in which the user may also type one.
#pragma once

#include <QComboBox>

#include <functional>
#include <span>
#include <string>
#include <string_view>

/// Blank, digits, the user's separators, the unit prefixes, and the characters of `unit`.
std::string ScaleValueCharacters(std::string_view unit);

class ScaleField : public QComboBox {
public:
    ScaleField();

    enum class Cause {
        Mouse,     ///< an entry was picked
        Keyboard,  ///< an entry of the open list was taken with Enter or Alt
        FocusLost,
    };

    /// The text is to take effect. Opening the list, or another window taking the focus, does not call it.
    std::function<void(Cause)> OnApply = [](Cause) {};
    /// The open list was left with Esc.
    std::function<void()> OnRevert = [] {};

    std::string text() const;
    void showText(std::string_view text);

    /// Keeps the text. An entry that repeats the one before it is left out.
    void setEntries(std::span<const std::string> entries);

    /// The characters that can be typed.
    void setAllowed(std::string_view characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(Cause cause);
    void serveListKey(int key);

    QString m_allowed;
};
