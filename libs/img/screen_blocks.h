// The converters decode into memory of their own. This hands the results over to the caller's blocks.
#pragma once

#include "kw47/elements.h"
#include "kw47/screen_record.h"

#include <array>
#include <span>

namespace img {

// The pixel values of a monochrome screen.
inline constexpr std::uint8_t Background = 0;
inline constexpr std::uint8_t Middle = 1;
inline constexpr std::uint8_t Foreground = 2;

inline constexpr int MonochromePixelCount = MonochromeScreenWidth * ScreenImageHeight;
inline constexpr int ColorPixelCount = ColorScreenWidth * ScreenImageHeight;

/// A colour screen brings two palettes of this many entries. The rest of a palette block is black.
inline constexpr int ScreenColorCount = 96;

using Palette = std::array<Color, PaletteSize>;

/// False without memory.
inline bool storePixels(ElemBlock& block, ByteView pixels)
{
    return GenElemsAssign(block, pixels) == 0;
}

inline bool storePalette(ElemBlock& block, const Palette& palette)
{
    return GenElemsAssign(block, {reinterpret_cast<const std::uint8_t*>(palette.data()), sizeof palette}) == 0;
}

}  // namespace img
