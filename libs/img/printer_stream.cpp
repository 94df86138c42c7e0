// Screens as the instrument would send them to a dot-matrix printer: bands of eight rows, one byte for each column,
// with the top row in the highest bit.
#include "kw47/img.h"
#include "libs/img/screen_blocks.h"
#include "platform/shield.h"

#include <algorithm>

namespace img {
namespace {

constexpr int BandRows = 8;
constexpr int BandBytes = MonochromeScreenWidth;

constexpr std::uint8_t Escape = 0x1B;
constexpr std::uint8_t ImageWithMode = '*';
constexpr std::uint8_t ImageWithoutMode = 'K';
constexpr std::uint8_t Reset = '@';

using Bands = std::array<std::uint8_t, EpsonBandCount * BandBytes>;

/// Returns how many bands the stream has, which may be more than are kept.
int extractBands(ByteView stream, Bands& bands)
{
    platform::ByteReader in(stream);
    int count = 0;
    while (!in.atEnd()) {
        if (in.u8() != Escape)
            continue;
        const std::uint8_t command = in.u8();
        if (command == Reset && count > 0)
            break;
        if (command != ImageWithMode && command != ImageWithoutMode)
            continue;

        if (command == ImageWithMode)
            in.skip(1);
        const int columns = in.u16();
        if (!in.ok())
            return 0;
        const ByteView data = in.take(std::min<std::int64_t>(columns, static_cast<std::int64_t>(in.remaining())));
        if (columns != BandBytes)
            continue;
        if (count < EpsonBandCount)
            std::ranges::copy(data, bands.begin() + count * BandBytes);
        ++count;
    }
    return count;
}

/// Adds `ink` to each pixel that the pass prints.
void addPass(ElemBlock pass, std::uint8_t ink, ByteArray& pixels)
{
    const LockedElems<std::uint8_t> bands(pass, EpsonBandCount * BandBytes);
    for (int index = 0; index < std::ssize(bands); ++index) {
        const int top = index / BandBytes * BandRows;
        for (int row = 0; row < BandRows; ++row) {
            if (bands[index] & 0x80 >> row)
                pixels[(top + row) * MonochromeScreenWidth + index % BandBytes] += ink;
        }
    }
}

}  // namespace
}  // namespace img

int ImgEpsonExtract(ByteView stream, ElemBlock& bands)
{
    img::Bands data{};
    const int count = img::extractBands(stream, data);
    if (count != EpsonBandCount) {
        GenElemsFree(bands);
        return count;
    }
    return img::storePixels(bands, data) ? count : 0;
}

bool ImgEpsBwToKw(ElemBlock bands, ElemBlock& pixels)
{
    return platform::shielded(false, [&] {
        ByteArray picture(img::MonochromePixelCount);
        img::addPass(bands, img::Foreground, picture);
        return img::storePixels(pixels, picture);
    });
}

int ImgEpsBgwToKw(ElemBlock firstPass, ElemBlock secondPass, ElemBlock& pixels)
{
    static_assert(img::Middle + img::Middle == img::Foreground);
    platform::shielded([&] {
        ByteArray picture(img::MonochromePixelCount);
        img::addPass(firstPass, img::Middle, picture);
        img::addPass(secondPass, img::Middle, picture);
        img::storePixels(pixels, picture);
    });
    return 0;
}
