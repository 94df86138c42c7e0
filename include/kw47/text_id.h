// The number of a text in the language library. The build makes the named constants from resources/texts.
#pragma once

#include <cstdint>

/// Also serves as help context. `TextId{}` is no text.
enum class TextId : std::int32_t {};

/// The id `offset` places further in a run of related texts.
constexpr TextId operator+(TextId id, int offset)
{
    return TextId{static_cast<std::int32_t>(id) + offset};
}

constexpr std::int32_t TextNumber(TextId id)
{
    return static_cast<std::int32_t>(id);
}
