/*
 * Finds texts by id in a sorted table, and works on what it finds: it joins texts that run over
 * several rows, puts arguments into placeholders and reads lists of integers. The parsing helpers
 * share one string_view and shorten it from the front as they go. Nothing is kept between calls.
 */
#include "libs/lng/lookup.h"

#include "platform/numbers.h"

#include <algorithm>
#include <optional>

namespace lng {
namespace {

/// A single character stands for an empty text: it is neither continued nor appended.
constexpr std::size_t ShortestPiece = 2;

void skipWhiteSpace(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
}

// The characters are consumed even if they make no number, as with a lone sign. "-12,5" gives -12
// and leaves ",5"; a number too large for int is saturated.
std::optional<int> takeInteger(std::string_view& text)
{
    skipWhiteSpace(text);
    const std::size_t signLength = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    const std::string_view number = text.substr(0, text.find_first_not_of("0123456789", signLength));
    text.remove_prefix(number.size());
    const auto value = platform::parseInteger(number);
    return value ? std::optional(platform::saturate(*value)) : std::nullopt;
}

bool takeComma(std::string_view& text)
{
    skipWhiteSpace(text);
    if (!text.starts_with(','))
        return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string_view piece(Table table, int id)
{
    const auto row = std::ranges::lower_bound(table, id, {}, &Row::id);
    return row != table.end() && row->id == id ? row->text : std::string_view();
}

std::string joinedText(Table table, int id)
{
    std::string text(piece(table, id));
    if (text.size() < ShortestPiece)
        return text;
    // "ab_" followed by "cd" under the next id gives "abcd". If that id is missing, the underscore
    // stays.
    while (text.ends_with('_')) {
        const std::string_view next = piece(table, ++id);
        if (next.empty())
            break;
        text.pop_back();
        if (next.size() >= ShortestPiece)
            text += next;
    }
    return text;
}

std::string withArguments(std::string_view pattern, std::span<const std::string_view> arguments)
{
    std::string text;
    auto argument = arguments.begin();
    while (!pattern.empty()) {
        const bool placeholder = pattern.starts_with("%s");
        if (!placeholder)
            text += pattern.front();
        else if (argument != arguments.end())
            text += *argument++;
        // "%%" loses two characters after one was copied, which leaves a single "%". A "%s"
        // without an argument left vanishes. Inserted arguments are not searched for placeholders.
        pattern.remove_prefix(placeholder || pattern.starts_with("%%") ? 2 : 1);
    }
    return text;
}

int parseIntegers(std::string_view text, std::span<int* const> values)
{
    int count = 0;
    for (int* const value : values) {
        // The first number needs no comma before it. "1, 2,,4" stores 1 and 2 and returns 2; the
        // remaining values are untouched.
        const std::optional<int> number = count == 0 || takeComma(text) ? takeInteger(text) : std::nullopt;
        if (!number)
            break;
        *value = *number;
        ++count;
    }
    return count;
}

}  // namespace lng
