// Appends the blocks of a stream, and makes earlier pointers lead to them.
#pragma once

#include "libs/stream.h"
#include "platform/bytes.h"

namespace cur {

/// Fields are collected in memory, where most pointers can be set, and reach the file at `flush`.
class BlockWriter : public platform::ByteWriter {
public:
    explicit BlockWriter(formats::Stream& stream) : m_stream(stream) {}

    /// Where the next field goes.
    formats::Offset position() const { return m_stream.size() + static_cast<formats::Offset>(size()); }

    /// Writes a pointer that leads nowhere yet, and returns its place.
    [[nodiscard]] formats::Offset pointer()
    {
        const formats::Offset place = position();
        u32(0);
        return place;
    }

    /// Makes the pointer at `place` lead to what is written next.
    BlockWriter& at(formats::Offset place)
    {
        const auto target = static_cast<std::uint32_t>(position());
        if (place >= m_stream.size())
            patch(static_cast<std::size_t>(place - m_stream.size()), target);
        else
            fill(place, ByteWriter().u32(target));
        return *this;
    }

    /// Overwrites a place that was reserved earlier.
    void fill(formats::Offset place, const ByteWriter& fields)
    {
        flush();
        m_stream.write(place, fields.bytes());
    }

    /// Writes a large block without copying it.
    void appendDirectly(ByteView block)
    {
        flush();
        m_stream.append(block);
    }

    void flush()
    {
        m_stream.append(bytes());
        ByteWriter::operator=(ByteWriter());
    }

private:
    formats::Stream& m_stream;
};

}  // namespace cur
