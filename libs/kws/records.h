// The state of an open window stream, and the records of its current section.
#pragma once

#include "kw47/kws.h"
#include "kw47/pcx.h"
#include "libs/stream.h"

#include <optional>

namespace kws {

using namespace formats;

inline constexpr int WrittenVersion = 4;

enum class Tag : std::uint8_t {
    ScreenSection = 0x10,
    ObsoleteSection = 0x11,
    PictureSection = 0x18,
    SetupSection = 0x19,
    Information = 0x20,
    FirstPass = 0x30,
    SecondPass = 0x31,
    Plot = 0x32,
    Frame = 0x33,
    Picture = 0x38,
    Setup = 0x39,
    OldWindow = 0x50,
    OldWindowSize = 0x51,
    Window = 0x52,
    Description = 0x60,
    End = 0x70,
};

/// A caption is kept in a field of this many bytes behind its length.
inline constexpr int CaptionWidth = 64;
inline constexpr Offset CaptionField = 2 + CaptionWidth;

// The records that a window holds once, each at the length that this library writes (information.cpp, window.cpp)
// or that version 0 wrote. Older versions wrote less.

/// Producer, instrument and source, and the date.
inline constexpr Offset InformationLength = 3 * 2 + 8;
/// Place and size of the graph, three colours, flags and caption.
inline constexpr Offset OldWindowLength = 4 * 2 + 3 * 4 + 2 + CaptionField;
/// Width and height.
inline constexpr Offset OldWindowSizeLength = 2 * 2;
/// Place, flags, graph sizes, colours, two palettes with their count and number, caption, frame and link.
inline constexpr Offset WindowLength =
    4 * 4 + 2 + 4 * 4 + Offset{std::tuple_size_v<KwsColors>} * 4 + 2 * 2 + 2 * PaletteSize * 4 + CaptionField + 2 * 2;

/// A section or a record.
struct Block {
    Tag Kind = Tag::End;
    Offset Body = 0;
    Offset Length = 0;

    Offset end() const { return Body + Length; }
};

struct KwsFileState {
    int Version = WrittenVersion;
    Offset FirstSection = 0;
    int SectionIndex = -1;  ///< -1 while there is no current section
    Block Section;
    std::optional<PcxImage> Picture;  ///< loaded, and not yet drawn
};

/// An open stream, for one call of an export.
class Records {
public:
    explicit Records(KwFile& file);

    KwsFileState& state() { return m_state; }
    Stream& stream() { return m_stream; }
    int version() const { return m_state.Version; }

    /// The block at `in`, which must end by `limit`. Leaves `in` behind it.
    Block readBlock(FieldReader& in, Offset limit) const;

    /// `number` counts the records of that tag in the current section.
    std::optional<Block> find(Tag tag, int number = 0);

    /// The same, failing with `Absent`.
    Block get(Tag tag, int number = 0);
    ByteArray read(Tag tag, int number = 0) { return bodyOf(get(tag, number)); }
    ByteArray bodyOf(const Block& record) { return m_stream.read(record.Body, record.Length); }

    /// Overwrites the record, or appends it.
    void write(Tag tag, ByteView body);
    void append(Tag tag, ByteView body);

private:
    KwsFileState& m_state;
    Stream m_stream;
};

/// The body of an export that works on an open stream.
KwsStatus withRecords(KwFile& file, auto&& work)
{
    return attempt<KwsStatus>([&] {
        Records records(file);
        work(records);
    });
}

KwsSection kindOfSection(Tag tag);

/// Makes a block of the caller's a copy of `bytes`.
void fillBlock(ElemBlock& block, ByteView bytes);

}  // namespace kws
