// Colour screens as a date, two palettes, and a code of single pixels, runs and copies from the rows above.
#include "kw47/gen.h"
#include "kw47/img.h"
#include "libs/img/screen_blocks.h"
#include "platform/shield.h"

#include <algorithm>
#include <optional>

namespace img {
namespace {

constexpr std::string_view Signature{"QBRLE2D\0", 8};

// Smaller codes are single pixels. The larger ones are followed by a length, less the shortest.
constexpr int FirstRunCode = 0x80;
constexpr int FirstCopyCode = 0xE0;
constexpr int ShortestRun = 2;

double readDate(platform::ByteReader& in)
{
    const CalendarTime time{in.u16(), in.u8(), in.u8(), in.u8(), in.u8(), in.u8()};
    return CDTTD(time.Day, time.Month, time.Year, time.Hour, time.Minute, time.Second);
}

Palette readPalette(platform::ByteReader& in)
{
    Palette palette{};
    for (Color& color : std::span(palette).first(ScreenColorCount)) {
        const int blue = in.u8();
        const int green = in.u8();
        color = RgbColor(in.u8(), green, blue);
    }
    return palette;
}

std::optional<ByteArray> readPixels(platform::ByteReader& in)
{
    ByteArray pixels(ColorPixelCount);
    for (int position = 0; position < ColorPixelCount && in.ok();) {
        const int code = in.u8();
        if (code < FirstRunCode) {
            pixels[position++] = static_cast<std::uint8_t>(code);
            continue;
        }

        const int length = std::min(in.u8() + ShortestRun, ColorPixelCount - position);
        if (code < FirstCopyCode) {
            std::fill_n(pixels.begin() + position, length, code - FirstRunCode);
        } else {
            // Even the longest copy is shorter than a row, so it never overlaps its source.
            const int source = position - (0x100 - code) * ColorScreenWidth;
            if (source < 0)
                return std::nullopt;
            std::copy_n(pixels.begin() + source, length, pixels.begin() + position);
        }
        position += length;
    }
    return in.ok() ? std::optional(std::move(pixels)) : std::nullopt;
}

}  // namespace
}  // namespace img

bool ImgRleToKw(ByteView record, ElemBlock& pixels, ElemBlock& palette1, ElemBlock& palette2, double& date)
{
    return platform::shielded(false, [&] {
        platform::ByteReader in(record, std::endian::big);
        if (in.takeText(std::ssize(img::Signature)) != img::Signature)
            return false;
        const double taken = img::readDate(in);
        const img::Palette first = img::readPalette(in);
        const img::Palette second = img::readPalette(in);
        const std::optional<ByteArray> picture = img::readPixels(in);
        if (!picture || !img::storePalette(palette1, first) || !img::storePalette(palette2, second) ||
            !img::storePixels(pixels, *picture))
            return false;
        date = taken;
        return true;
    });
}
