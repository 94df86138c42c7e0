// Monochrome screens as one or two bit planes, each coded as the lengths of alternating clear and set runs.
#include "kw47/img.h"
#include "libs/img/screen_blocks.h"
#include "platform/shield.h"

#include <algorithm>
#include <optional>

namespace img {
namespace {

constexpr int SizeOffset = 46;
constexpr int FirstPlaneOffset = 52;
constexpr int MostPlanes = 2;
constexpr int WidestRunLength = 8;

/// Each line of the dump is a column of the screen, from the bottom up.
struct Lines {
    int length = 0;
    int count = 0;
};

struct Plane {
    int size = 0;  ///< bytes up to the next plane
    int setBits = 0;
    int clearBits = 0;
    ByteView runs;
};

class BitReader {
public:
    explicit BitReader(ByteView bytes) : m_bytes(bytes) {}

    /// The highest bit comes first. Nothing at the end of the data.
    std::optional<int> read(int count)
    {
        if (m_position + count > m_bytes.size() * 8)
            return std::nullopt;
        int value = 0;
        for (; count > 0; --count, ++m_position)
            value = value << 1 | (m_bytes[m_position / 8] >> (7 - m_position % 8) & 1);
        return value;
    }

private:
    ByteView m_bytes;
    std::size_t m_position = 0;
};

std::optional<Plane> readPlane(ByteView dump, int offset)
{
    platform::ByteReader in(dump, std::endian::big);
    Plane plane;
    in.seek(offset + 2);
    plane.size = in.u16();
    in.skip(1);
    plane.setBits = in.u8();
    in.skip(2);
    plane.clearBits = in.u8();
    in.skip(2);
    plane.runs = in.takeRest();

    const auto usable = [](int bits) { return bits >= 1 && bits <= WidestRunLength; };
    if (!in.ok() || !usable(plane.setBits) || !usable(plane.clearBits))
        return std::nullopt;
    return plane;
}

/// Raises the pixels that the plane sets to at least `ink`. False when its data end early.
bool drawPlane(const Plane& plane, Lines lines, std::uint8_t ink, ByteArray& pixels)
{
    BitReader bits(plane.runs);
    const int total = lines.length * lines.count;
    bool set = false;
    for (int position = 0; position < total; set = !set) {
        const std::optional<int> run = bits.read(set ? plane.setBits : plane.clearBits);
        if (!run)
            return false;
        const int end = std::min(position + *run, total);
        for (; set && position < end; ++position) {
            const int row = ScreenImageHeight - 1 - position % lines.length;
            std::uint8_t& pixel = pixels[row * MonochromeScreenWidth + position / lines.length];
            pixel = std::max(pixel, ink);
        }
        position = end;
    }
    return true;
}

int convertDump(ByteView dump, ElemBlock& block)
{
    platform::ByteReader header(dump);
    header.seek(SizeOffset);
    const Lines lines{.length = header.u8(), .count = header.u8()};
    const int planeCount = std::min<int>(header.u8(), MostPlanes);
    if (planeCount == 0 || lines.length > ScreenImageHeight || lines.count > MonochromeScreenWidth)
        return 0;

    ByteArray pixels(MonochromePixelCount, Background);
    int offset = FirstPlaneOffset;
    for (int index = 0; index < planeCount; ++index) {
        const std::optional<Plane> plane = readPlane(dump, offset);
        if (!plane || !drawPlane(*plane, lines, index == 0 ? Foreground : Middle, pixels))
            return 0;
        offset += plane->size;
    }
    return storePixels(block, pixels) ? planeCount : 0;
}

}  // namespace
}  // namespace img

int ImgCompToKw(ByteView dump, ElemBlock& pixels)
{
    return platform::shielded(0, [&] { return img::convertDump(dump, pixels); });
}
