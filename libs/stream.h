// Bounded access to the stream that a `KwFile` stands in: a whole file, or one section of a container.
#pragma once

#include "kw47/gen.h"
#include "libs/failure.h"
#include "platform/bytes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace formats {

using Offset = std::int64_t;

/// Offsets are stored in 32 bits, and other readers take them as signed.
inline constexpr Offset LargestFile = std::numeric_limits<std::int32_t>::max();

/// Lives for one call of an export. Its operations fail with an `IoStatus`.
class Stream {
public:
    explicit Stream(KwFile& file) : m_file(file)
    {
        require(KwSeekFile(file, 0, SeekOrigin::End) == 0, IoStatus::SeekError);
        const Offset available = std::max<Offset>(KwTellFile(file) - file.SectionStart, 0);
        m_cut = file.SectionLength > available;
        m_size = file.SectionLength > 0 && !m_cut ? file.SectionLength : available;
    }

    Offset size() const { return m_size; }

    /// The container says that the stream is longer than what the file holds of it.
    bool isCut() const { return m_cut; }

    bool holds(Offset start, Offset count) const { return start >= 0 && count >= 0 && count <= m_size - start; }

    /// From now on reading fails after this many bytes. That ends a walk along pointers that lead to the same blocks
    /// again and again.
    void limitReading(Offset bytes) { m_allowance = bytes; }

    void read(Offset start, std::span<std::uint8_t> buffer)
    {
        m_allowance -= std::ssize(buffer);
        require(holds(start, std::ssize(buffer)) && m_allowance >= 0, IoStatus::ReadError);
        // A walk through a damaged stream reads a few hundred bytes at a time, and may go on for seconds.
        require(m_file.CutShort == nullptr || !m_file.CutShort(), IoStatus::ReadError);
        seek(start);
        require(ReadBytes(m_file, buffer) == KwStatus::Ok, IoStatus::ReadError);
    }

    ByteArray read(Offset start, Offset count)
    {
        require(holds(start, count), IoStatus::ReadError);
        ByteArray bytes(static_cast<std::size_t>(count));
        read(start, bytes);
        return bytes;
    }

    void write(Offset start, ByteView bytes)
    {
        const Offset end = start + std::ssize(bytes);
        require(m_file.SectionStart + end <= LargestFile, IoStatus::WriteError);
        seek(start);
        require(WriteBytes(m_file, bytes) == KwStatus::Ok && KwFlush(m_file) == KwStatus::Ok, IoStatus::WriteError);
        m_size = std::max(m_size, end);
    }

    void append(ByteView bytes) { write(m_size, bytes); }

private:
    void seek(Offset position) { require(KwSeek(m_file, position, SeekOrigin::Start) == 0, IoStatus::SeekError); }

    KwFile& m_file;
    Offset m_size = 0;
    bool m_cut = false;
    Offset m_allowance = std::numeric_limits<Offset>::max();
};

/// Reads one field after the other, through a small buffer. The end of the stream is a `ReadError`.
class FieldReader {
public:
    FieldReader(Stream& stream, Offset position) : m_stream(stream), m_position(position) {}

    Offset position() const { return m_position; }
    void skip(Offset count) { m_position += count; }

    /// Valid until the next read.
    ByteView take(Offset count)
    {
        if (m_position < m_bufferStart || m_position + count > m_bufferStart + std::ssize(m_buffer)) {
            m_buffer = m_stream.read(m_position, std::max(count, std::min(ReadAhead, m_stream.size() - m_position)));
            m_bufferStart = m_position;
        }
        const ByteView taken = ByteView(m_buffer).subspan(m_position - m_bufferStart, count);
        skip(count);
        return taken;
    }

    template <platform::Field T>
    T read()
    {
        return platform::ByteReader(take(sizeof(T))).read<T>();
    }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::int16_t i16() { return read<std::int16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); }
    double f64() { return read<double>(); }

    /// A length field, which promises that many bytes after it, up to `end`. A length beyond them, or beyond the
    /// `largest` that its record can have, is damage: it fails with `damaged` before anything is read for it.
    template <platform::Field T>
    Offset length(Offset largest, Offset end, auto damaged)
    {
        const Offset claimed = read<T>();
        require(claimed <= largest && claimed <= end - m_position, damaged);
        return claimed;
    }

    std::string text(Offset length) { return std::string(platform::asText(take(length))); }

    /// A 16-bit length and that many characters.
    std::string countedText() { return text(u16()); }

    /// A field of fixed width whose text ends at the first NUL, if there is one.
    std::string paddedText(Offset width)
    {
        const std::string field = text(width);
        return field.substr(0, field.find('\0'));
    }

private:
    static constexpr Offset ReadAhead = 256;

    Stream& m_stream;
    Offset m_position;
    ByteArray m_buffer;
    Offset m_bufferStart = 0;
};

/// The counterpart of `FieldReader::countedText`.
inline void putCountedText(platform::ByteWriter& out, std::string_view text)
{
    text = text.substr(0, std::numeric_limits<std::uint16_t>::max());
    out.u16(std::ssize(text)).text(text);
}

/// The counterpart of `FieldReader::paddedText`.
inline void putPaddedText(platform::ByteWriter& out, std::string_view text, std::size_t width)
{
    text = text.substr(0, width);
    out.text(text).zeros(width - text.size());
}

}  // namespace formats
