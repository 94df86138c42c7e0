#include "kw47/gen.h"
#include "libs/number_format.h"
#include "platform/numbers.h"
#include "platform/shield.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// Reads the field at the start of `bytes`, filled up with zeros where they end too early.
auto fieldAtStart(ByteView bytes, auto read)
{
    std::array<std::uint8_t, 4> field{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    platform::ByteReader in(field);
    return read(in);
}

}  // namespace

int GetUnsigned1Byte(platform::ByteReader& in)
{
    return in.u8();
}

int GetSigned1Byte(platform::ByteReader& in)
{
    return in.i8();
}

int GetUnsigned2Byte(platform::ByteReader& in)
{
    return platform::ByteReader(in.take(2), std::endian::big).u16();
}

int GetSigned2Byte(platform::ByteReader& in)
{
    return static_cast<std::int16_t>(GetUnsigned2Byte(in));
}

std::uint32_t GetUnsigned4Byte(platform::ByteReader& in)
{
    return platform::ByteReader(in.take(4), std::endian::big).u32();
}

std::string GetFloatString(platform::ByteReader& in)
{
    const int mantissa = GetSigned2Byte(in);
    return std::to_string(mantissa) + 'E' + std::to_string(GetSigned1Byte(in));
}

double GetDouble(platform::ByteReader& in)
{
    // By way of the text, because a product with a power of ten is not always the nearest double.
    return platform::parseNumber(GetFloatString(in)).value_or(0);
}

std::string GetDigits(platform::ByteReader& in, int count)
{
    return platform::shielded({}, [&] { return std::string(in.takeText(std::max(count, 0))); });
}

void SetUnsigned1Byte(platform::ByteWriter& out, int value)
{
    platform::shielded([&] { out.u8(value); });
}

void SetUnsigned2Byte(platform::ByteWriter& out, int value)
{
    platform::shielded([&] { out.u8(value >> 8).u8(value); });
}

float GenBinStrToSingle(ByteView bytes)
{
    return static_cast<float>(fieldAtStart(bytes, GetDouble));
}

std::uint32_t GenBinStrToUlong(ByteView bytes)
{
    return fieldAtStart(bytes, GetUnsigned4Byte);
}

int GenBinStrToUint(ByteView bytes)
{
    return fieldAtStart(bytes, GetUnsigned2Byte);
}

int GenBinStrToByte(ByteView bytes)
{
    return fieldAtStart(bytes, GetUnsigned1Byte);
}

std::string GenDataFormat(double value, int exponent, char decimal)
{
    return platform::shielded({}, [&]() -> std::string {
        if (!std::isfinite(value))
            return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        return formats::NumberFormat(decimal, exponent)(value);
    });
}
