// Texts are Windows-1252 in records, in files and on the wire, and Unicode on the screen. They are converted here.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

QString toScreen(std::string_view text);

/// A character that the code page lacks becomes "?".
std::string fromScreen(QStringView text);

/// Paths keep every character: they never pass through the code page.
QString pathToScreen(const std::filesystem::path& path);
std::filesystem::path pathFromScreen(const QString& text);

/// A parameter that is only shown to the user, and so accepts every kind of text.
class ScreenText : public QString {
public:
    ScreenText() = default;
    ScreenText(QString text) : QString(std::move(text)) {}
    ScreenText(const char* text) : QString(toScreen(text)) {}
    ScreenText(std::string_view text) : QString(toScreen(text)) {}
    ScreenText(const std::string& text) : QString(toScreen(text)) {}
    ScreenText(const std::filesystem::path& path) : QString(pathToScreen(path)) {}
};

}  // namespace platform
