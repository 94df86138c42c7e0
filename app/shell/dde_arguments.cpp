/*
 * Takes command texts apart and turns their arguments into the numbers that the commands work
 * with. The parts of a command are views into the caller's text, which must outlive them. Both
 * list parsers go through `Items`, and each reports a list that names nothing usable by an empty
 * result.
 */
#include "app/shell/dde_arguments.h"

#include "app/services/number_text.h"
#include "app/services/string_tools.h"
#include "platform/numbers.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t MostReadings = 32;
constexpr int ReadingOfInput1 = 11;
constexpr int ReadingOfInput2 = 21;

/// The items between commas, without their blanks. The last of `most` items takes all the rest.
std::vector<std::string_view> Items(std::string_view list, std::size_t most)
{
    std::vector<std::string_view> items = StrSplit(list, ',');
    if (items.size() > most) {
        items.resize(most);
        // The pieces point into `list`, so their offset shows where the rest begins: with `most`
        // 2, "A,B,C" becomes "A" and "B,C".
        items.back() = list.substr(items.back().data() - list.data());
    }
    std::ranges::transform(items, items.begin(), StrTrim);
    return items;
}

}  // namespace

DdeCommand DdeSplit(std::string_view text)
{
    return {StrLeftOfSep(text, " "), StrTrim(StrRightOfSep(text, " "))};
}

std::vector<int> DdeParseTraces(std::string_view argument)
{
    const auto items = Items(argument, 2);
    std::vector<int> sources;
    // Going by name and not by item keeps the order ascending and drops repeats: "B,A" gives 0 and
    // 1, "A,A" just 0.
    for (const auto& [source, name] : {std::pair(0, "A"), std::pair(1, "B")}) {
        if (std::ranges::count(items, name) > 0)
            sources.push_back(source);
    }
    return sources;
}

std::optional<ReadingRequest> DdeParseReadings(std::string_view argument)
{
    const auto option = argument.find("NoClip");
    ReadingRequest request{.ToClipboard = option == std::string_view::npos};
    // An unknown item keeps its place as 0, so "1,x,2" gives 11, 0, 21.
    for (const std::string_view item : Items(argument.substr(0, option), MostReadings))
        request.Codes.push_back(item == "1" ? ReadingOfInput1 : item == "2" ? ReadingOfInput2 : 0);
    if (std::ranges::all_of(request.Codes, [](int code) { return code == 0; }))
        return std::nullopt;
    return request;
}

std::optional<std::int16_t> DdeParseErrorCode(const DdeCommand& command)
{
    constexpr std::string_view Word = "Error";
    // The word must begin with "Error", as `substr` throws on one shorter than five characters.
    const std::string_view text = command.Argument.empty() ? command.Word.substr(Word.size()) : command.Argument;
    if (text.empty())
        return 0;  // the value of an empty text
    const auto number = platform::parseNumber(text);
    // The range, -32768 to 32767, is checked on the rounded number, before it is narrowed.
    if (!number || !std::in_range<std::int16_t>(platform::roundToInt(*number)))
        return std::nullopt;
    return platform::roundToInt<std::int16_t>(*number);
}
