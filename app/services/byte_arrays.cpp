#include "app/services/byte_arrays.h"

#include "app/services/string_tools.h"
#include "platform/numbers.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint8_t LowByte(int value)
{
    return static_cast<std::uint8_t>(value);
}

bool Inside(ByteView bytes, int index)
{
    return index >= 0 && index < BaLen(bytes);
}

std::uint32_t BigEndian(ByteView bytes, int index, int width)
{
    if (!Inside(bytes, index))
        return 0;
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes.subspan(index, std::min(width, BaLen(bytes) - index)))
        value = value << 8 | byte;
    return value;
}

std::optional<int> HexDigit(std::uint8_t character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return std::nullopt;
}

}  // namespace

ByteArray BaAlloc(int count)
{
    return ByteArray(std::max(count, 0));
}

int BaLen(ByteView bytes)
{
    return platform::saturate(bytes.size());
}

ByteArray BaOne(int value)
{
    return {LowByte(value)};
}

ByteArray BaFromIntBE(int value, int count)
{
    ByteArray bytes = BaAlloc(count);
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, value >>= 8)
        *byte = LowByte(value);
    return bytes;
}

ByteArray BaFromStr(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string BaToStr(ByteView bytes)
{
    return std::string(platform::asText(bytes));
}

ByteArray BaConcat(ByteArray head, ByteView tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

ByteArray BaSlice(ByteView bytes, int offset, int length)
{
    ByteView rest = bytes.subspan(std::clamp(offset, 0, BaLen(bytes)));
    if (length > 0 && length < BaLen(rest))
        rest = rest.first(length);
    return {rest.begin(), rest.end()};
}

ByteArray BaTrimLeft(ByteView bytes)
{
    return BaFromStr(StrTrimLeft(platform::asText(bytes)));
}

int BaByteAt(ByteView bytes, int index)
{
    return Inside(bytes, index) ? bytes[index] : 0;
}

bool BaByteIs(ByteView bytes, int index, int value)
{
    return Inside(bytes, index) && bytes[index] == LowByte(value);
}

int BaWordBE(ByteView bytes, int index)
{
    return static_cast<int>(BigEndian(bytes, index, 2));
}

std::int32_t BaLongBE(ByteView bytes, int index)
{
    return static_cast<std::int32_t>(BigEndian(bytes, index, 4));
}

int BaFind(int start, ByteView bytes, int value)
{
    if (!Inside(bytes, start))
        return -1;
    const auto found = std::find(bytes.begin() + start, bytes.end(), LowByte(value));
    return found == bytes.end() ? -1 : static_cast<int>(found - bytes.begin());
}

int BaDecPrefix(ByteView bytes)
{
    int value = 0;
    for (const char character : platform::asText(bytes)) {
        if (!IsDigitChar(character))
            break;
        value = platform::saturate(std::int64_t{value} * 10 + (character - '0'));
    }
    return value;
}

int HexDigitVal(int character)
{
    return HexDigit(LowByte(character)).value_or(0);
}

int BaHexDigitAt(ByteView bytes, int index)
{
    return HexDigitVal(BaByteAt(bytes, index));
}

int BaHexToInt(ByteView pair)
{
    if (pair.empty())
        return 0;
    const auto high = HexDigit(pair[0]);
    const auto low = HexDigit(LowByte(BaByteAt(pair, 1)));
    return high && low ? *high * 16 + *low : -1;
}
