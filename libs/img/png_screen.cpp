// Colour screens as PNG pictures, whose palette is the screen's two palettes one after the other.
#include "kw47/gen.h"
#include "kw47/img.h"
#include "libs/img/screen_blocks.h"
#include "platform/shield.h"

#include <QByteArray>

#include <algorithm>
#include <csetjmp>
#include <optional>

#include <png.h>

namespace img {
namespace {

/// libpng makes room for a chunk before it finds out whether the data has that much.
bool hasWholeChunks(ByteView png)
{
    constexpr int SignatureBytes = 8;
    constexpr int TypeBytes = 4;
    constexpr int ChecksumBytes = 4;

    platform::ByteReader in(png, std::endian::big);
    in.skip(SignatureBytes);
    for (bool last = false; in.ok() && !last;) {
        // Held in 64 bits, so that adding the checksum to the largest 32-bit length cannot
        // overflow.
        const std::int64_t length = in.u32();
        last = in.takeText(TypeBytes) == "IEND";
        // A chunk that claims more than there is takes the reader past the end, which ends the
        // loop. An IEND chunk without data takes 12 bytes in all.
        in.skip(length + ChecksumBytes);
    }
    return in.ok();
}

// Owns the two libpng structures and the pixels. The pixels get their room in the constructor, so
// that `decode` need not allocate any between the jump point and a possible error.
class PngScreen {
public:
    explicit PngScreen(ByteView bytes)
        : m_input(bytes),
          m_pixels(ColorPixelCount),
          m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning)),
          m_info(png_create_info_struct(m_png))
    {
    }

    ~PngScreen() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    // A copy would destroy the same libpng structures a second time.
    PngScreen(const PngScreen&) = delete;
    PngScreen& operator=(const PngScreen&) = delete;

    /// libpng leaves an error by a long jump to here, so nothing in between may have a destructor.
    bool decode()
    {
        // One test covers both structures, for without the first libpng does not create the
        // second.
        if (!m_info)
            return false;
        // Gives 0 when the jump point is set, and 1 when `onError` jumps back here.
        if (setjmp(png_jmpbuf(m_png)) != 0)
            return false;

        png_set_read_fn(m_png, &m_input, onRead);
        png_read_info(m_png, m_info);
        // Must precede the rows: libpng writes as many bytes as the picture's own width and depth
        // require, while each row here has room for `ColorScreenWidth`.
        if (!isScreen())
            return false;
        for (int row = 0; row < ScreenImageHeight; ++row)
            png_read_row(m_png, &m_pixels[row * ColorScreenWidth], nullptr);
        // Reads on to the end of the PNG, so that texts behind the pixels are found and
        // `bytesConsumed` covers the whole picture.
        png_read_end(m_png, m_info);
        return true;
    }

    // After a successful `decode`.

    int bytesConsumed() const { return static_cast<int>(m_input.position()); }
    ByteView pixels() const { return m_pixels; }

    Palette palette(int index) const
    {
        Palette palette{};
        // Index 0 or 1. `isScreen` has made sure that there are exactly two palettes' worth of
        // colours, so the part lies within them.
        std::ranges::transform(colors().subspan(index * ScreenColorCount, ScreenColorCount), palette.begin(),
                               [](png_color color) { return RgbColor(color.red, color.green, color.blue); });
        return palette;
    }

    std::optional<double> creationTime() const
    {
        png_textp texts = nullptr;
        const int count = png_get_text(m_png, m_info, &texts, nullptr);
        for (const png_text& text : std::span(texts, count)) {
            // The first text with this key decides, in capitals or not.
            if (qstricmp(text.key, "Creation Time") == 0)
                return GenPngStrToDateC(text.text);
        }
        return std::nullopt;
    }

private:
    // libpng requires that an error handler does not return.
    static void onError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
    static void onWarning(png_structp /*png*/, png_const_charp /*message*/) {}

    static void onRead(png_structp png, png_bytep target, std::size_t count)
    {
        auto& input = *static_cast<platform::ByteReader*>(png_get_io_ptr(png));
        std::ranges::copy(input.take(static_cast<std::int64_t>(count)), target);
        // An error is the only way to tell libpng that it got fewer bytes than it asked for.
        if (!input.ok())
            png_error(png, "The data end early");
    }

    std::span<const png_color> colors() const
    {
        png_colorp entries = nullptr;
        int count = 0;
        // Without a palette both variables keep their values, and the empty result makes
        // `isScreen` fail.
        png_get_PLTE(m_png, m_info, &entries, &count);
        return {entries, static_cast<std::size_t>(count)};
    }

    /// libpng itself refuses any other method of compression or filtering.
    bool isScreen() const
    {
        return png_get_image_width(m_png, m_info) == ColorScreenWidth &&
               png_get_image_height(m_png, m_info) == ScreenImageHeight && png_get_bit_depth(m_png, m_info) == 8 &&
               png_get_color_type(m_png, m_info) == PNG_COLOR_TYPE_PALETTE &&
               png_get_interlace_type(m_png, m_info) == PNG_INTERLACE_NONE && colors().size() == 2 * ScreenColorCount;
    }

    platform::ByteReader m_input;
    ByteArray m_pixels;
    // Must stay before `m_info`, which is created from it: members are initialised in the order of
    // their declaration.
    png_structp m_png;
    png_infop m_info;
};

}  // namespace
}  // namespace img

int ImgPngToKw(ByteView png, ElemBlock& pixels, ElemBlock& palette1, ElemBlock& palette2, double& date)
{
    const int consumed = platform::shielded(0, [&] {
        img::PngScreen screen(png);
        // The order matters: the chunks are checked before libpng sees them, and nothing is stored
        // until the whole picture has been decoded.
        if (!img::hasWholeChunks(png) || !screen.decode() || !img::storePixels(pixels, screen.pixels()) ||
            !img::storePalette(palette1, screen.palette(0)) || !img::storePalette(palette2, screen.palette(1)))
            return 0;
        // A picture without a creation time leaves the caller's date unchanged.
        date = screen.creationTime().value_or(date);
        return screen.bytesConsumed();
    });
    // Storing may have failed halfway, so all three blocks are freed: the caller gets the complete
    // screen or none of it.
    if (consumed == 0) {
        GenElemsFree(pixels);
        GenElemsFree(palette1);
        GenElemsFree(palette2);
    }
    return consumed;
}
