/*
 * Caps typed input at the limit, and tells through edit whether the text still equals what
 * showTitle last put in.
 */
#include "app/windows/dialogs/title_box.h"

#include "platform/code_page.h"

#include <algorithm>

namespace {

constexpr int BoxWidth = 320;

}  // namespace

TitleBox::TitleBox(int limit) : m_limit(limit)
{
    setMinimumWidth(BoxWidth);
    connect(this, &QLineEdit::textEdited, this, [this] { limitTyping(); });
}

void TitleBox::showTitle(std::string_view title)
{
    m_shown = m_beforeInput = platform::toScreen(title);
    if (text() != m_shown)
        setText(m_shown);
}

std::optional<std::string> TitleBox::edit() const
{
    return text() != m_shown ? std::optional(platform::fromScreen(text())) : std::nullopt;
}

/// Takes back as much of the new input, which ends at the caret, as is too much.
void TitleBox::limitTyping()
{
    // A text already over the limit sets its own ceiling: with limit 40 and 50 characters, typing
    // 3 gives 53 - 50 = 3, and the 3 before the caret are cut. setText does not emit textEdited,
    // so the cut does not lead back here.
    const auto excess = static_cast<int>(text().size() - std::max<qsizetype>(m_limit, m_beforeInput.size()));
    if (const int column = cursorPosition() - excess; excess > 0 && column >= 0) {
        setText(text().remove(column, excess));
        setCursorPosition(column);
    }
    m_beforeInput = text();
}
