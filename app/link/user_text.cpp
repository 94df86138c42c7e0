/*
 * Splits, pads and filters the user text of a setup, whose lines are separated by NUL; the size of
 * its grid comes from the model table.
 */
#include "app/link/user_text.h"

#include "app/link/models.h"
#include "app/services/string_tools.h"

#include <algorithm>

int SuTextLines(InstrumentType model)
{
    return InsModelInfo(model).Text.Lines;
}

int SuTextLineLen(InstrumentType model)
{
    return InsModelInfo(model).Text.LineLength;
}

std::string SuTextPart(int n, std::string_view text, char separator)
{
    const std::size_t separatorSize = separator == '\r' ? 2 : 1;
    for (int part = 1;; ++part) {
        const std::size_t end = text.find(separator);
        if (part == n || end == std::string_view::npos)
            return std::string(text.substr(0, end));
        // The limit matters when a CR is the last character: skipping two would go past the end.
        text.remove_prefix(std::min(end + separatorSize, text.size()));
    }
}

std::vector<std::string> SuShownLines(std::string_view userText, InstrumentType model)
{
    std::vector<std::string> lines;
    for (const std::string_view part : StrSplit(userText, '\0'))
        lines.push_back(StrAsciiOnly(part));
    // Surplus lines are dropped and absent ones become empty.
    lines.resize(SuTextLines(model));
    return lines;
}

std::string SuNameFilter(std::string_view text)
{
    std::string kept(text);
    // NUL has to survive, or the lines would run together.
    std::erase_if(kept, [](char c) { return c != '\0' && !(c >= ' ' && c <= 'Z') && !(c >= 'a' && c <= 'z'); });
    return kept;
}
