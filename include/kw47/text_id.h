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

/// A dialog's Help button, and a message's, opens the topic of its id plus this.
inline constexpr int HelpTopicOffset = 7;

/// Messages have their ids between these two, in blocks of ten. The text of a message stands at the id that ends in 0,
/// its buttons' help contexts at the id plus 1 to 6 and its help topic at the id plus `HelpTopicOffset`, so no other
/// text may take an id of its block. The text generator refuses one that does. Dialogs lie outside this range.
inline constexpr int FirstMessageId = 12500;
inline constexpr int LastMessageId = 14299;
inline constexpr int MessageBlockSize = 10;
