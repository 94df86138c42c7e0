/*
 * An editable combo box that tells its owner when a text is to take effect and leaves the meaning
 * of the text to it. A mouse pick, a key in the open list and the loss of focus all end in apply,
 * which passes the cause to OnApply. Texts are converted to and from the screen's form at the
 * public methods, so the owner never handles a QString.
 */
#include "app/waveforms/forms/scale_field.h"

#include "app/services/guard.h"
#include "app/services/settings.h"
#include "platform/code_page.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

/// Nothing more can be typed into a longer text.
constexpr int LongestText = 12;

}  // namespace

std::string ScaleValueCharacters(std::string_view unit)
{
    // The hexadecimal escape ends at the m; a digit or a letter from a to f in that place would be
    // read as part of it.
    return std::string(" 0123456789afpnu\xB5mkKMGT") + IniThousandSep() + IniDecimalSep() + std::string(unit);
}

ScaleField::ScaleField()
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    setMinimumContentsLength(LongestText);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    // While the list is open its view gets the keys, so they have to be caught there.
    view()->installEventFilter(this);
    // Qt emits activated only for a choice by the user, so showText and setEntries do not set off
    // an apply.
    connect(this, &QComboBox::activated, this, [this] { apply(Cause::Mouse); });
}

std::string ScaleField::text() const
{
    return platform::fromScreen(currentText());
}

void ScaleField::showText(std::string_view text)
{
    const QString shown = platform::toScreen(text);
    // The index goes first, since setting it rewrites the edit text. A text that is not in the
    // list gives -1, which empties the edit line, and setEditText then fills it.
    if (const int entry = findText(shown); entry != currentIndex())
        setCurrentIndex(entry);
    if (shown != currentText())
        setEditText(shown);
}

void ScaleField::setEntries(std::span<const std::string> entries)
{
    const std::string kept = text();
    QStringList texts;
    for (const std::string& entry : entries) {
        if (QString shown = platform::toScreen(entry); texts.isEmpty() || shown != texts.last())
            texts.append(std::move(shown));
    }
    clear();
    addItems(texts);
    showText(kept);
}

void ScaleField::setAllowed(std::string_view characters)
{
    m_allowed = platform::toScreen(characters);
}

void ScaleField::keyPressEvent(QKeyEvent* event)
{
    if (const QString typed = event->text(); !typed.isEmpty() && typed.front().isPrint()) {
        // Selected characters count as free, because typing replaces them. A text of 12 characters
        // still takes a thirteenth; one of 13 takes no more.
        const bool hasRoom = currentText().size() - lineEdit()->selectionLength() <= LongestText;
        if (!hasRoom || !m_allowed.contains(typed.front()))
            return;
    }
    QComboBox::keyPressEvent(event);
}

void ScaleField::focusOutEvent(QFocusEvent* event)
{
    // The toolkit would pick the entry that matches the text, and so apply it even when the focus goes to Cancel.
    {
        const QSignalBlocker quiet(this);
        QComboBox::focusOutEvent(event);
    }
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        apply(Cause::FocusLost);
}

bool ScaleField::eventFilter(QObject* watched, QEvent* event)
{
    const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!isKey || watched != view())
        return QComboBox::eventFilter(watched, event);

    // The list would act on a key when it is first offered as a shortcut; it is served when it is pressed.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Alt && key != Qt::Key_Escape)
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress)
        serveListKey(key);
    return true;
}

void ScaleField::apply(Cause cause)
{
    Guarded("ScaleField", [&] { OnApply(cause); });
}

void ScaleField::serveListKey(int key)
{
    // The row is -1 when nothing is highlighted, and then no text is applied. Alt leaves the list
    // open, so several entries can be tried in turn.
    const int highlighted = view()->currentIndex().row();
    if (key != Qt::Key_Alt)
        hidePopup();
    if (key == Qt::Key_Escape) {
        Guarded("ScaleField", OnRevert);
    } else if (highlighted >= 0) {
        // The entry must be in the field before apply, because the owner reads it through text().
        showText(platform::fromScreen(itemText(highlighted)));
        apply(Cause::Keyboard);
    }
}
