#include "app/link/user_text.h"

#include "app/link/models.h"
#include "app/services/string_tools.h"

#include <algorithm>

namespace {

struct ModelGrid {
    InstrumentType First;
    InstrumentType Last;
    int Lines;
    int LineLength;
};

constexpr ModelGrid Grids[] = {
    {InstrumentType::Brask311, InstrumentType::Brask312, 6, 9},
    {InstrumentType::Brask313, InstrumentType::Brask313, 1, 16},
    {InstrumentType::Brask551B, InstrumentType::Brask557Vexa, 4, 16},
    {InstrumentType::Brask731C, InstrumentType::Brask742C, 1, 16},
    {InstrumentType::Brask540_329, InstrumentType::Brask540_347, 1, 11},
};

ModelGrid GridOf(InstrumentType model)
{
    const auto* grid =
        std::ranges::find_if(Grids, [&](const ModelGrid& row) { return InsIsBetween(model, row.First, row.Last); });
    return grid == std::end(Grids) ? ModelGrid{model, model, 0, 0} : *grid;
}

}  // namespace

int SuTextLines(InstrumentType model)
{
    return GridOf(model).Lines;
}

int SuTextLineLen(InstrumentType model)
{
    return GridOf(model).LineLength;
}

std::string SuTextPart(int n, std::string_view text, char separator)
{
    const std::size_t separatorSize = separator == '\r' ? 2 : 1;
    for (int part = 1;; ++part) {
        const std::size_t end = text.find(separator);
        if (part == n || end == std::string_view::npos)
            return std::string(text.substr(0, end));
        text.remove_prefix(std::min(end + separatorSize, text.size()));
    }
}

std::vector<std::string> SuShownLines(std::string_view userText, InstrumentType model)
{
    std::vector<std::string> lines;
    for (const std::string_view part : StrSplit(userText, '\0'))
        lines.push_back(StrAsciiOnly(part));
    lines.resize(SuTextLines(model));
    return lines;
}

std::string SuNameFilter(std::string_view text)
{
    std::string kept(text);
    std::erase_if(kept, [](char c) { return c != '\0' && !(c >= ' ' && c <= 'Z') && !(c >= 'a' && c <= 'z'); });
    return kept;
}
