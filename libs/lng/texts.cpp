/*
 * Answers requests for texts from one table built into the program. An id that is missing or has
 * an empty text yields the caller's fallback; otherwise the pieces are joined and, where asked
 * for, the arguments filled in.
 */
#include "kw47/lng.h"
#include "libs/lng/lookup.h"
#include "platform/shield.h"

#include <array>

namespace {

// The included rows must be sorted by id, because lookup bisects them.
constexpr lng::Row Texts[] = {
#include "texts/table.inc"
};

}  // namespace

std::string LngGetStr(int id, std::string_view fallback)
{
    return platform::shielded(
        {}, [&] { return lng::piece(Texts, id).empty() ? std::string(fallback) : lng::joinedText(Texts, id); });
}

std::string LngGetStr1Arg(int id, std::string_view fallback, std::string_view first)
{
    return LngGetStrArgs(id, fallback, std::array{first});
}

std::string LngGetStr2Arg(int id, std::string_view fallback, std::string_view first, std::string_view second)
{
    return LngGetStrArgs(id, fallback, std::array{first, second});
}

std::string LngGetStr3Arg(int id, std::string_view fallback, std::string_view first, std::string_view second,
                          std::string_view third)
{
    return LngGetStrArgs(id, fallback, std::array{first, second, third});
}

// The fallback is returned as it is: a "%s" in it is not replaced.
std::string LngGetStrArgs(int id, std::string_view fallback, std::span<const std::string_view> arguments)
{
    return platform::shielded({}, [&] {
        return lng::piece(Texts, id).empty() ? std::string(fallback)
                                             : lng::withArguments(lng::joinedText(Texts, id), arguments);
    });
}

// Reads a single row, without continuations. "10,20" sets x and y, leaves width and height alone
// and returns 2; a missing id returns 0.
int LngGetCtrlSize(int id, int& x, int& y, int& width, int& height)
{
    return lng::parseIntegers(lng::piece(Texts, id), std::array{&x, &y, &width, &height});
}
