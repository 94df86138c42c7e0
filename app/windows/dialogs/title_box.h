// A text box whose limit is for typing only: a longer title that it is given stays whole, and can be shortened.
#pragma once

#include <QLineEdit>

#include <optional>
#include <string>
#include <string_view>

class TitleBox : public QLineEdit {
public:
    explicit TitleBox(int limit);

    void showTitle(std::string_view title);

    /// The text, if the user has changed it since `showTitle`.
    std::optional<std::string> edit() const;

private:
    void limitTyping();

    int m_limit;
    QString m_shown;
    QString m_beforeInput;
};
