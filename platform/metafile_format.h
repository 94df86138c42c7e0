// What the writer and the player of metafiles agree on. All fields are little-endian, and sizes count 16-bit words.
#pragma once

#include <cstdint>

namespace platform::wmf {

inline constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
inline constexpr int PlaceableHeaderBytes = 22;
inline constexpr int HeaderBytes = 18;
/// A record begins with its size and its function.
inline constexpr int RecordHeadBytes = 6;
inline constexpr int FaceNameBytes = 32;

/// Records hold a point as y, then x.
enum class Function : std::uint16_t {
    End = 0x0000,
    SetBackMode = 0x0102,
    SetMapMode = 0x0103,
    SetCharacterSpacing = 0x0108,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBackColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    TextOut = 0x0521,
    FillWithBrush = 0x061D,
};

}  // namespace platform::wmf
