#include "app/services/string_tools.h"

#include "app/services/language.h"
#include "texts/units.h"

#include <algorithm>

std::string_view StrTrim(std::string_view text)
{
    return StrTrimRight(StrTrimLeft(text));
}

std::string_view StrTrimLeft(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view StrTrimRight(std::string_view text)
{
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

std::string StrUpper(std::string_view text)
{
    std::string upper(text);
    for (char& character : upper) {
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
    }
    return upper;
}

std::string StrReplace(std::string_view text, std::string_view find, std::string_view replacement)
{
    if (find.empty())
        return std::string(text);
    std::string result;
    for (auto found = text.find(find); found != std::string_view::npos; found = text.find(find)) {
        result.append(text.substr(0, found)).append(replacement);
        text.remove_prefix(found + find.size());
    }
    return result.append(text);
}

std::string StrQuote(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

std::string StrBracketText(std::string_view text)
{
    return LangStr(Text::UnitBracketOpen).append(text).append(LangStr(Text::UnitBracketClose));
}

std::string StrUnitToArg(std::string_view label, std::string_view unit)
{
    return StrReplace(label, StrBracketText(unit), StrBracketText("%s"));
}

int StrCountItems(std::string_view text, char separator)
{
    return text.empty() ? 0 : 1 + static_cast<int>(std::ranges::count(text, separator));
}

std::vector<std::string_view> StrSplit(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (auto found = text.find(separator); found != std::string_view::npos; found = text.find(separator)) {
        parts.push_back(text.substr(0, found));
        text.remove_prefix(found + 1);
    }
    parts.push_back(text);
    return parts;
}

std::vector<std::string> StrSplitLines(std::string_view text)
{
    const auto lines = StrSplit(text, '\n');
    return {lines.begin(), lines.end()};
}

std::string StrAsciiOnly(std::string_view text)
{
    std::string ascii(text);
    for (char& character : ascii) {
        if (character == MicroSign)
            character = 'u';
        else if (character < ' ' || character > '~')
            character = ' ';
    }
    return ascii;
}

std::filesystem::path StrDirWithSlash(const std::filesystem::path& folder)
{
    return folder.native().ends_with('/') ? folder : std::filesystem::path(folder.native() + '/');
}

std::filesystem::path StrDirNoSlash(const std::filesystem::path& folder)
{
    return folder.has_filename() ? folder : folder.parent_path();
}
