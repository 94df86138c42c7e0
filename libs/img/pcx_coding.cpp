// PCX images as bytes: the header, and the scan lines in run-length code.
#include "kw47/pcx.h"
#include "libs/img/pcx_layout.h"
#include "platform/shield.h"

#include <algorithm>

namespace img {
namespace {

/// A byte from this value on is a count, in its low bits, of the byte that follows.
constexpr int CountMark = 0xC0;
// The mark leaves six bits for the count, and 0xC0 + 63 is 0xFF.
constexpr std::size_t LongestRun = 63;

// The writer has to be empty at the start, because the last zeros fill up to PcxHeaderSize from
// its total size. The single zero byte before Planes is the one that readHeader skips.
void writeHeader(platform::ByteWriter& out, const PcxHeader& header)
{
    out.u8(header.Manufacturer).u8(header.Version).u8(header.Encoding).u8(header.BitsPerPixel);
    out.u16(header.XMin).u16(header.YMin).u16(header.XMax).u16(header.YMax);
    out.u16(header.HorizontalResolution).u16(header.VerticalResolution);
    out.append(header.Palette).zeros(1).u8(header.Planes).u16(header.BytesPerLine).u16(header.PaletteInfo);
    out.zeros(PcxHeaderSize - out.size());
}

PcxHeader readHeader(platform::ByteReader& in)
{
    // Braced initializers are evaluated from left to right, so the order here is the order of the
    // bytes in the file.
    PcxHeader header{.Manufacturer = in.u8(),
                     .Version = in.u8(),
                     .Encoding = in.u8(),
                     .BitsPerPixel = in.u8(),
                     .XMin = in.u16(),
                     .YMin = in.u16(),
                     .XMax = in.u16(),
                     .YMax = in.u16(),
                     .HorizontalResolution = in.u16(),
                     .VerticalResolution = in.u16()};
    std::ranges::copy(in.take(std::ssize(header.Palette)), header.Palette.begin());
    in.skip(1);
    header.Planes = in.u8();
    header.BytesPerLine = in.u16();
    header.PaletteInfo = in.u16();
    return header;
}

/// Runs go on from plane to plane.
void writeScanLine(platform::ByteWriter& out, ByteView line)
{
    while (!line.empty()) {
        const std::uint8_t value = line.front();
        std::size_t run = 1;
        // A longer run is split: 70 bytes of value 5 become 0xFF 0x05 and 0xC7 0x05.
        while (run < std::min(line.size(), LongestRun) && line[run] == value)
            ++run;
        // A lone value from 0xC0 on needs a count as well, or it would be read as one: 0xC1 goes
        // out as 0xC1 0xC1.
        if (run > 1 || value >= CountMark)
            out.u8(CountMark + static_cast<int>(run));
        out.u8(value);
        line = line.subspan(run);
    }
}

bool readPixels(ByteView code, std::span<std::uint8_t> pixels)
{
    platform::ByteReader in(code);
    while (!pixels.empty() && in.ok()) {
        std::uint8_t value = in.u8();
        std::size_t run = 1;
        if (value >= CountMark) {
            // Limited to what is left, so that a run that is too long cannot write past the
            // pixels. A count of 0 uses up its value byte and fills nothing.
            run = std::min<std::size_t>(value - CountMark, pixels.size());
            value = in.u8();
        }
        std::ranges::fill(pixels.first(run), value);
        pixels = pixels.subspan(run);
    }
    return in.ok();
}

/// The most that a code of this size can stand for.
std::size_t largestYield(std::size_t codeBytes)
{
    // Each pair of bytes gives at most 63 and an odd byte gives 1, so 5 bytes can give 127.
    return codeBytes / 2 * LongestRun + codeBytes % 2;
}

}  // namespace
}  // namespace img

bool PCX_Encode(const PcxImage& image, ByteArray& bytes)
{
    return platform::shielded(false, [&] {
        platform::ByteWriter out;
        img::writeHeader(out, image.Header);
        const std::size_t lineBytes = img::scanLineBytes(image.Header);
        // Only whole scan lines are coded, and a shorter rest is dropped. Without the check for 0
        // the loop would never end.
        for (ByteView rest = image.Pixels; lineBytes > 0 && rest.size() >= lineBytes; rest = rest.subspan(lineBytes))
            img::writeScanLine(out, rest.first(lineBytes));
        bytes = std::move(out).bytes();
        return true;
    });
}

bool PCX_DecodeHeader(PcxImage& image, ByteView bytes)
{
    if (bytes.size() < PcxHeaderSize)
        return false;
    // The manufacturer is not looked at here; PCX_Decode does that after this call.
    platform::ByteReader in(bytes);
    image.Header = img::readHeader(in);
    PCX_UpdateExtraFields(image);
    return true;
}

PcxResult PCX_Decode(PcxImage& image, ByteView bytes)
{
    PCX_Construct(image);
    if (!PCX_DecodeHeader(image, bytes) || image.Header.Manufacturer != img::PcxManufacturer)
        return PcxResult::NotPcx;

    const ByteView code = bytes.subspan(PcxHeaderSize);
    // Compared before memory is taken, so that a short file whose header claims a huge picture
    // does not get any.
    if (!img::isReadable(image) || std::int64_t{image.Width} * image.Height > LargestPicturePixels ||
        img::pixelBytes(image) > img::largestYield(code.size()))
        return PcxResult::Unreadable;
    if (!PCX_GetMemory(image))
        return PcxResult::NoMemory;
    if (!img::readPixels(code, image.Pixels)) {
        PCX_FreeMemory(image);
        return PcxResult::Unreadable;
    }
    return PcxResult::Ok;
}
