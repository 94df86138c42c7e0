// What the header of a PCX image says about its pixels.
#pragma once

#include "kw47/pcx.h"

#include <cstddef>

namespace img {

inline constexpr std::uint8_t PcxManufacturer = 10;
inline constexpr int LongestPcxSide = 32767;

inline bool hasSixteenColors(const PcxHeader& header)
{
    return header.BitsPerPixel == 1 && header.Planes == 4;
}

inline bool hasTrueColor(const PcxHeader& header)
{
    return header.BitsPerPixel == 8 && header.Planes == 3;
}

/// Of all planes together.
inline std::size_t scanLineBytes(const PcxHeader& header)
{
    return std::size_t{header.BytesPerLine} * header.Planes;
}

inline std::size_t pixelBytes(const PcxImage& image)
{
    return scanLineBytes(image.Header) * static_cast<std::size_t>(image.Height);
}

/// The layout is one of ours, and each plane of a scan line has room for the image's width.
inline bool isReadable(const PcxImage& image)
{
    const PcxHeader& header = image.Header;
    const auto sideFits = [](int side) { return side >= 1 && side <= LongestPcxSide; };
    return (hasSixteenColors(header) || hasTrueColor(header)) && header.XMax >= header.XMin &&
           header.YMax >= header.YMin && sideFits(image.Width) && sideFits(image.Height) &&
           header.BytesPerLine * 8 >= image.Width * header.BitsPerPixel;
}

}  // namespace img
