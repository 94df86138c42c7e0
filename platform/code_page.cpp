#include "platform/code_page.h"

#include <QFile>

namespace platform {
namespace {

// The code page is Latin-1 but for these 32 codes. Its five unused codes keep their values, so that every byte comes
// back from the screen as it went there.
constexpr unsigned FirstSpecial = 0x80;
constexpr std::u16string_view Specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(Specials.size() == 32);

bool isSpecial(unsigned code)
{
    return code >= FirstSpecial && code < FirstSpecial + Specials.size();
}

char encode(char16_t character)
{
    if (character <= 0xFF && !isSpecial(character))
        return static_cast<char>(character);
    const auto place = Specials.find(character);
    return place == std::u16string_view::npos ? '?' : static_cast<char>(FirstSpecial + place);
}

}  // namespace

QString toScreen(std::string_view text)
{
    QString result = QString::fromLatin1(QByteArrayView(text));
    for (QChar& character : result) {
        if (isSpecial(character.unicode()))
            character = Specials[character.unicode() - FirstSpecial];
    }
    return result;
}

std::string fromScreen(QStringView text)
{
    std::string result;
    result.reserve(text.size());
    for (const QChar character : text) {
        if (!character.isLowSurrogate())
            result += encode(character.unicode());
    }
    return result;
}

QString pathToScreen(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

std::filesystem::path pathFromScreen(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

}  // namespace platform
