// Draws a frame at any size. Each target pixel is the mean of the source area that it covers, measured in 64ths of a
// source pixel. The mean is taken down the columns first, and then along the row.
#include "kw47/img.h"
#include "libs/img/screen_blocks.h"
#include "platform/device_context.h"
#include "platform/numbers.h"
#include "platform/shield.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace img {
namespace {

constexpr std::int64_t Parts = 64;

using PixelValues = std::array<QRgb, PaletteSize>;

/// What one target row or column covers of the source.
class Coverage {
public:
    /// Beyond an enlargement by `Parts` that is less than one part, and the nearest one stands in.
    Coverage(std::int64_t index, int sourceSize, int targetSize)
        : m_begin(index * sourceSize * Parts / targetSize),
          m_end(std::max((index + 1) * sourceSize * Parts / targetSize, m_begin + 1))
    {
    }

    int first() const { return static_cast<int>(m_begin / Parts); }
    // The end is exclusive: coverage that stops at part 128 ends in pixel 1, not in pixel 2.
    int last() const { return static_cast<int>((m_end - 1) / Parts); }
    bool single() const { return first() == last(); }
    std::int64_t length() const { return m_end - m_begin; }

    // The pixel has to lie between first() and last(). With three source columns on two target
    // columns, target column 1 covers parts 96 to 192, which is 32 parts of pixel 1 and all 64 of
    // pixel 2.
    std::int64_t share(int pixel) const
    {
        return std::min(m_end, (pixel + 1) * Parts) - std::max(m_begin, pixel * Parts);
    }

private:
    // Has to stay declared before m_end, whose initial value is worked out from it.
    std::int64_t m_begin;
    std::int64_t m_end;
};

struct ColorSum {
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;

    void add(const ColorSum& other, std::int64_t weight)
    {
        red += other.red * weight;
        green += other.green * weight;
        blue += other.blue * weight;
    }

    /// Rounded down. A double holds such sums exactly, and is divided much faster.
    QRgb mean(std::int64_t weight) const
    {
        const auto part = [weight](std::int64_t sum) {
            return static_cast<int>(static_cast<double>(sum) / static_cast<double>(weight));
        };
        return qRgb(part(red), part(green), part(blue));
    }
};

// Makes target rows one at a time from pixels and values that it only refers to, so both must
// outlive it. Every row sums the full source width, even where few target columns are wanted. The
// sums are cleared each time, so rows can be made in any order.
class Scaler {
public:
    /// Makes the target's columns `firstColumn` to `lastColumn`.
    Scaler(ByteView pixels, int width, const PixelValues& values, int targetWidth, int firstColumn, int lastColumn)
        : m_pixels(pixels), m_values(values), m_sums(width), m_means(width)
    {
        for (int column = firstColumn; column <= lastColumn; ++column)
            m_columns.emplace_back(column, width, targetWidth);
    }

    void makeRow(const Coverage& rows, QRgb* target)
    {
        sumColumns(rows);
        for (const Coverage& columns : m_columns) {
            // Here the share of the one column equals the whole length and would cancel out, so
            // its mean is already the result.
            if (columns.single()) {
                *target++ = m_means[columns.first()];
                continue;
            }
            // Works on the sums and not on the means, so that rounding happens just once.
            ColorSum sum;
            for (int column = columns.first(); column <= columns.last(); ++column)
                sum.add(m_sums[column], columns.share(column));
            *target++ = sum.mean(columns.length() * rows.length());
        }
    }

private:
    void sumColumns(const Coverage& rows)
    {
        const std::size_t width = m_sums.size();
        std::ranges::fill(m_sums, ColorSum());
        for (int row = rows.first(); row <= rows.last(); ++row) {
            const ByteView line = m_pixels.subspan(row * width, width);
            const std::int64_t share = rows.share(row);
            for (std::size_t column = 0; column < width; ++column) {
                const QRgb value = m_values[line[column]];
                m_sums[column].add({qRed(value), qGreen(value), qBlue(value)}, share);
            }
        }
        std::ranges::transform(m_sums, m_means.begin(), [&](const ColorSum& sum) { return sum.mean(rows.length()); });
    }

    ByteView m_pixels;
    const PixelValues& m_values;
    std::vector<Coverage> m_columns;
    std::vector<ColorSum> m_sums;  ///< for each source column, over the rows of the present target row
    std::vector<QRgb> m_means;
};

// Gives the colour for each pixel value. Without a palette only Background, Middle and Foreground
// get colours of their own, and other values stay black. With a palette, PalNr 0 picks the first
// block and other numbers the second. If that block is empty there is no result, and drawFrame
// draws nothing.
std::optional<PixelValues> pixelValues(const ScreenWindowRecord& record, Color background)
{
    PixelValues values;
    values.fill(platform::toRgb(Black));
    if (record.PaletteCount == 0) {
        values[Background] = platform::toRgb(background);
        values[Middle] = platform::toRgb(record.ColMg);
        values[Foreground] = platform::toRgb(record.ColFg);
        return values;
    }

    const LockedElems<Color> palette(record.PalNr == 0 ? record.PaletteBlock1 : record.PaletteBlock2, PaletteSize);
    if (palette.empty())
        return std::nullopt;
    std::ranges::transform(palette, values.begin(), [](Color color) { return platform::toRgb(color & White); });
    return values;
}

void drawFrame(platform::DeviceContext& context, Point corner, int width, int height, const ScreenWindowRecord& record,
               const KwImage& frame)
{
    const LockedElems<std::uint8_t> pixels(frame.ImageBlock);
    // The background pixel has to be read before the first row is drawn, since the frame may cover
    // it.
    const std::optional<PixelValues> values = pixelValues(record, context.pixel(width / 4, height / 4));
    // Edges are inclusive, hence the - 1: a corner at 10 and a width of 5 end at 14. The sums are
    // made in 64 bits and then limited, so that a far corner cannot overflow.
    const Rect visible =
        context.clip().intersected({corner.X, corner.Y, platform::saturate(std::int64_t{corner.X} + width - 1),
                                    platform::saturate(std::int64_t{corner.Y} + height - 1)});
    // The pixel count is compared here because Scaler reads Width * Height pixels without checks
    // of its own.
    if (!values || visible.empty() || frame.Width <= 0 || frame.Height <= 0 ||
        std::ssize(pixels) < std::int64_t{frame.Width} * frame.Height)
        return;

    // Columns count from the corner: with the corner at -20 and a visible left edge of 0, work
    // starts at target column 20.
    Scaler scaler(pixels.span(), frame.Width, *values, width, visible.Left - corner.X, visible.Right - corner.X);
    const auto targetRow = [&](int y) { return context.scanLine(y).subspan(visible.Left, visible.width()); };
    std::optional<int> onlyRowAbove;
    for (int y = visible.Top; y <= visible.Bottom; ++y) {
        const Coverage rows(y - corner.Y, frame.Height, height);
        const std::optional<int> onlyRow = rows.single() ? std::optional(rows.first()) : std::nullopt;
        // In an enlargement most rows repeat the one above.
        if (onlyRow && onlyRow == onlyRowAbove)
            std::ranges::copy(targetRow(y - 1), targetRow(y).begin());
        else
            scaler.makeRow(rows, targetRow(y).data());
        // Becomes empty after a row that mixes several source rows, so the next one is not copied
        // from it. It is empty at the first visible row too, so a row is copied only from one that
        // this loop has made.
        onlyRowAbove = onlyRow;
    }
}

}  // namespace
}  // namespace img

void ImgKwToDC(platform::DeviceContext& context, int x, int y, int width, int height, const ScreenWindowRecord& record,
               int slot)
{
    if (width > 0 && height > 0 && slot >= 0 && slot < MaxScreenFrames)
        platform::shielded([&] { img::drawFrame(context, {x, y}, width, height, record, record.Frames[slot]); });
}
