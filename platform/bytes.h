// Byte sequences, and the reading and writing of their fields.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

using ByteArray = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

namespace platform {

inline ByteView asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// An integer, a floating-point number or an enumeration: what a format stores in a fixed number of bytes.
template <typename T>
concept Field = (std::is_arithmetic_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool>;

/// Reads fields from bytes that nobody vouches for. A read beyond the end gives zero or nothing and marks the reader
/// as failed for good, so a parser can read a whole record and then ask `ok()` once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes, std::endian order = std::endian::little) : m_bytes(bytes), m_order(order) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return remaining() == 0; }
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }

    /// Whether `count` more bytes are there. Ask before allocating for a count that was read.
    bool has(std::int64_t count) const { return m_ok && count >= 0 && static_cast<std::size_t>(count) <= remaining(); }

    ByteView take(std::int64_t count)
    {
        if (!has(count)) {
            fail();
            return {};
        }
        const ByteView taken = m_bytes.subspan(m_position, static_cast<std::size_t>(count));
        m_position += taken.size();
        return taken;
    }

    ByteView takeRest() { return take(static_cast<std::int64_t>(remaining())); }
    std::string_view takeText(std::int64_t count) { return asText(take(count)); }
    void skip(std::int64_t count) { take(count); }

    void seek(std::int64_t position)
    {
        m_position = 0;
        skip(position);
    }

    template <Field T>
    T read()
    {
        std::uint8_t bytes[sizeof(T)] = {};
        std::ranges::copy(take(sizeof(T)), bytes);
        if (m_order != std::endian::native)
            std::ranges::reverse(bytes);
        return std::bit_cast<T>(bytes);
    }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::int8_t i8() { return read<std::int8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::int16_t i16() { return read<std::int16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }

    /// For a parser that finds a field which makes no sense.
    void fail()
    {
        m_ok = false;
        m_position = m_bytes.size();
    }

private:
    ByteView m_bytes;
    std::endian m_order;
    std::size_t m_position = 0;
    bool m_ok = true;
};

/// Puts a record together field by field. A value is cut to the width of its field.
class ByteWriter {
public:
    explicit ByteWriter(std::endian order = std::endian::little) : m_order(order) {}

    template <Field T>
    ByteWriter& write(T value)
    {
        zeros(sizeof(T));
        patch(size() - sizeof(T), value);
        return *this;
    }

    /// Replaces a field that was written before its value was known.
    template <Field T>
    void patch(std::size_t position, T value)
    {
        const auto field = std::span(m_bytes).subspan(position, sizeof(T));
        std::ranges::copy_n(reinterpret_cast<const std::uint8_t*>(&value), sizeof(T), field.begin());
        if (m_order != std::endian::native)
            std::ranges::reverse(field);
    }

    ByteWriter& u8(std::int64_t value) { return write(static_cast<std::uint8_t>(value)); }
    ByteWriter& u16(std::int64_t value) { return write(static_cast<std::uint16_t>(value)); }
    ByteWriter& u32(std::int64_t value) { return write(static_cast<std::uint32_t>(value)); }
    ByteWriter& f32(float value) { return write(value); }
    ByteWriter& f64(double value) { return write(value); }
    ByteWriter& text(std::string_view text) { return append(asBytes(text)); }

    ByteWriter& append(ByteView bytes)
    {
        const std::size_t start = size();
        zeros(bytes.size());
        std::ranges::copy(bytes, m_bytes.data() + start);
        return *this;
    }

    ByteWriter& zeros(std::size_t count)
    {
        m_bytes.resize(size() + count);
        return *this;
    }

    std::size_t size() const { return m_bytes.size(); }
    const ByteArray& bytes() const& { return m_bytes; }
    ByteArray bytes() && { return std::move(m_bytes); }

private:
    ByteArray m_bytes;
    std::endian m_order;
};

}  // namespace platform
