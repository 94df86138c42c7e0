// PCX images in memory, and their way from and to a device context.
#include "kw47/gen.h"
#include "kw47/pcx.h"
#include "libs/img/pcx_layout.h"
#include "platform/device_context.h"
#include "platform/shield.h"

#include <algorithm>

namespace img {
namespace {

constexpr auto StandardPalette = std::to_array<std::uint8_t>({
    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x80, 0x00,  // black, dark red, green and yellow
    0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80,  // dark blue, magenta and cyan, grey
    0xC0, 0xC0, 0xC0, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00,  // light grey, red, green, yellow
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // blue, magenta, cyan, white
});
static_assert(StandardPalette.size() == std::tuple_size_v<decltype(PcxHeader::Palette)>);

bool hasPixels(const PcxImage& image)
{
    // pixelOf and the copying loops index the scan lines without checks and rely on this. The
    // header can change after the memory was taken, hence the comparison.
    return isReadable(image) && image.Pixels.size() >= pixelBytes(image);
}

void countScanLine(int step, std::int32_t& progress)
{
    // A step of 0 turns off both the counting and the event handling. Otherwise handlers run after
    // every scan line, in the middle of the conversion, and must not change the image or its size.
    if (step == 0)
        return;
    progress += step;
    DoEvents();
}

QRgb pixelOf(const PcxHeader& header, ByteView scanLine, int x)
{
    const int plane = header.BytesPerLine;
    if (hasTrueColor(header))
        return qRgb(scanLine[x], scanLine[plane + x], scanLine[2 * plane + x]);

    int index = 0;
    // Each plane holds one bit of the index, plane 0 the lowest. For x = 10 that is bit 5 of byte
    // 1 in each plane. If it is set in planes 0 and 2 only, the index is 5 and the colour starts
    // at palette byte 15.
    for (int bit = 0; bit < header.Planes; ++bit)
        index |= (scanLine[bit * plane + x / 8] >> (7 - x % 8) & 1) << bit;
    const ByteView entry = ByteView(header.Palette).subspan(3 * index);
    return qRgb(entry[0], entry[1], entry[2]);
}

}  // namespace
}  // namespace img

void PCX_Construct(PcxImage& image)
{
    image = {};
}

void PCX_Destruct(PcxImage& image)
{
    PCX_FreeMemory(image);
}

bool PCX_GetMemory(PcxImage& image)
{
    return platform::shielded(false, [&] {
        // The size is worked out from the image, so its header has to be filled in first. Earlier
        // pixels are replaced by zeros.
        image.Pixels.assign(img::pixelBytes(image), 0);
        return true;
    });
}

void PCX_FreeMemory(PcxImage& image)
{
    image.Pixels = ByteArray();
}

bool PCX_InitHeader(PcxImage& image, int width, int height)
{
    if (std::min(width, height) < 1 || std::max(width, height) > img::LongestPcxSide)
        return false;
    // The limits are inclusive and the bytes per line even: a width of 5 gives XMax 4 and 6 bytes
    // for each plane, the last of them padding.
    image.Header = {.Manufacturer = img::PcxManufacturer,
                    .Version = 5,
                    .Encoding = 1,
                    .BitsPerPixel = 8,
                    .XMax = static_cast<std::uint16_t>(width - 1),
                    .YMax = static_cast<std::uint16_t>(height - 1),
                    .HorizontalResolution = 800,
                    .VerticalResolution = 600,
                    .Planes = 3,
                    .BytesPerLine = static_cast<std::uint16_t>(width + width % 2)};
    PCX_UpdateExtraFields(image);
    return PCX_GetMemory(image);
}

void PCX_UpdateExtraFields(PcxImage& image)
{
    // Both limits belong to the picture, so XMin 10 and XMax 19 make a width of 10. This has to
    // run again after a change to the limits.
    image.Width = static_cast<std::uint16_t>(image.Header.XMax - image.Header.XMin + 1);
    image.Height = static_cast<std::uint16_t>(image.Header.YMax - image.Header.YMin + 1);
}

void PCX_PicToMem(PcxImage& image, const platform::DeviceContext& context, int step, std::int32_t& progress)
{
    if (!img::hasPixels(image) || !img::hasTrueColor(image.Header))
        return;
    // A scan line holds its red bytes first, then the green and the blue ones, each group
    // BytesPerLine after the last. Padding bytes are not touched.
    const int plane = image.Header.BytesPerLine;
    for (int y = 0; y < image.Height; ++y) {
        const auto scanLine = std::span(image.Pixels).subspan(y * img::scanLineBytes(image.Header));
        for (int x = 0; x < image.Width; ++x) {
            const Color color = context.pixel(x, y);
            scanLine[x] = static_cast<std::uint8_t>(RedOf(color));
            scanLine[plane + x] = static_cast<std::uint8_t>(GreenOf(color));
            scanLine[2 * plane + x] = static_cast<std::uint8_t>(BlueOf(color));
        }
        img::countScanLine(step, progress);
    }
    // True colour pixels do not use the palette; pixelOf returns before it would read it.
    image.Header.Palette = img::StandardPalette;
}

void PCX_MemToPic(const PcxImage& image, platform::DeviceContext& context, int step, std::int32_t& progress)
{
    if (!img::hasPixels(image))
        return;
    platform::shielded([&] {
        for (int y = 0; y < image.Height; ++y) {
            const ByteView scanLine = ByteView(image.Pixels).subspan(y * img::scanLineBytes(image.Header));
            // Lines below the context get an empty row: nothing is drawn, but they still count, so
            // progress grows by Height times step whatever the size of the context.
            const std::span<QRgb> row = y < context.height() ? context.scanLine(y) : std::span<QRgb>();
            for (int x = 0; x < std::min<std::ptrdiff_t>(image.Width, std::ssize(row)); ++x)
                row[x] = img::pixelOf(image.Header, scanLine, x);
            img::countScanLine(step, progress);
        }
    });
}
