// The PCX codec of kw47img: pictures of 16 colours (1 bit, 4 planes) are read, those of 24 bits (8 bits, 3 planes) are
// read and written.
#pragma once

#include "kw47/export.h"
#include "platform/bytes.h"

#include <array>
#include <cstdint>

namespace platform {
class DeviceContext;
}

inline constexpr int PcxHeaderSize = 128;

/// The most pixels of a picture: a picture window holds it at 4 bytes a pixel, in 256 MiB at most.
inline constexpr std::int64_t LargestPicturePixels = std::int64_t{64} << 20;

/// The code of the largest picture at its longest: 24 bits a pixel, a pad byte to each line of a plane, and every byte
/// coded as a count and the byte.
inline constexpr std::int64_t PcxLargestCoded = PcxHeaderSize + 2 * 3 * (LargestPicturePixels + 0x8000);

/// In file order.
struct PcxHeader {
    std::uint8_t Manufacturer = 0;
    std::uint8_t Version = 0;
    std::uint8_t Encoding = 0;
    std::uint8_t BitsPerPixel = 0;  ///< in each plane
    std::uint16_t XMin = 0;
    std::uint16_t YMin = 0;
    std::uint16_t XMax = 0;
    std::uint16_t YMax = 0;
    std::uint16_t HorizontalResolution = 0;
    std::uint16_t VerticalResolution = 0;
    std::array<std::uint8_t, 48> Palette{};  ///< 16 times red, green, blue
    std::uint8_t Planes = 0;
    std::uint16_t BytesPerLine = 0;  ///< in each plane
    std::uint16_t PaletteInfo = 0;
};

struct PcxImage {
    PcxHeader Header;
    int Width = 0;
    int Height = 0;
    ByteArray Pixels;  ///< scan line after scan line from the top, and in each plane after plane
};

enum class PcxResult {
    Ok = 0,
    NoMemory = 1,
    NotWritten = 2,
    NotPcx = 3,      ///< also a file that cannot be opened, or ends inside its header
    Unreadable = 4,  ///< another pixel layout, a size that makes no sense, or too little data
};

// An image frees its pixels by itself. These serve for one that is used again.
KW47_EXPORT(img, PCX_Construct, void(PcxImage& image));
KW47_EXPORT(img, PCX_Destruct, void(PcxImage& image));

/// Zero-filled pixels of the size that the header gives; false when they cannot be had.
KW47_EXPORT(img, PCX_GetMemory, bool(PcxImage& image));
KW47_EXPORT(img, PCX_FreeMemory, void(PcxImage& image));

/// Makes a black 24-bit image. False for a side outside 1..32767, and without memory.
KW47_EXPORT(img, PCX_InitHeader, bool(PcxImage& image, int width, int height));
/// Derives `Width` and `Height` from the header.
KW47_EXPORT(img, PCX_UpdateExtraFields, void(PcxImage& image));

// Both work at the top left of the context. Unless `step` is 0, it is added to `progress` after each scan line, and
// pending events run.
KW47_EXPORT(img, PCX_PicToMem,
            void(PcxImage& image, const platform::DeviceContext& context, int step, std::int32_t& progress));
KW47_EXPORT(img, PCX_MemToPic,
            void(const PcxImage& image, platform::DeviceContext& context, int step, std::int32_t& progress));

// An image as the bytes of a file, or of a record in a stream.

/// Header and run-length data; false without memory.
KW47_EXPORT(img, PCX_Encode, bool(const PcxImage& image, ByteArray& bytes));
/// Fills header and size, unchecked; false when there are too few bytes.
KW47_EXPORT(img, PCX_DecodeHeader, bool(PcxImage& image, ByteView bytes));
/// Checks the header against the data before it allocates. Bytes behind the image are ignored. A failure leaves no
/// pixels.
KW47_EXPORT(img, PCX_Decode, PcxResult(PcxImage& image, ByteView bytes));
