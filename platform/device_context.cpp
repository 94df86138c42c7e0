/*
 * Drawing reaches the one 32-bit image by two routes. `Plotter` computes the pixels of points,
 * lines and filled shapes itself, under the draw mode; `paint` lends a QPainter for text and
 * pictures, which knows neither draw mode nor line style. Both keep to `clip()` and call `touch`
 * first, which reports a change once until `markShown`. Images come from `makeImage` and are
 * offered to `keepSpare` when replaced or destroyed, so each thread holds at most one spare.
 */
#include "platform/device_context.h"

#include "platform/code_page.h"
#include "platform/fonts.h"
#include "platform/numbers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace platform {
namespace {

constexpr QRgb Opaque = 0xFF000000;
constexpr QRgb ColorBits = 0x00FFFFFF;
constexpr Color ThemeFlag = 0x80000000;

/// Further out than this, coordinates only serve to overflow the arithmetic.
constexpr int Reach = 1 << 28;

// The position in this table is the theme colour's number, so the order must stay as it is.
constexpr QPalette::ColorRole ThemeRoles[] = {
    QPalette::Mid,              // scroll bar
    QPalette::Dark,             // desktop
    QPalette::Highlight,        // active title bar
    QPalette::Mid,              // inactive title bar
    QPalette::Window,           // menu
    QPalette::Base,             // window
    QPalette::Shadow,           // window frame
    QPalette::WindowText,       // menu text
    QPalette::Text,             // window text
    QPalette::HighlightedText,  // title text
    QPalette::Window,           // active border
    QPalette::Window,           // inactive border
    QPalette::Dark,             // workspace
    QPalette::Highlight,        // selection
    QPalette::HighlightedText,  // selected text
    QPalette::Window,           // button face
    QPalette::Dark,             // button shadow
    QPalette::PlaceholderText,  // grey text
    QPalette::ButtonText,       // button text
    QPalette::WindowText,       // inactive title text
    QPalette::Light,            // button highlight
    QPalette::Shadow,           // dark shadow
    QPalette::Midlight,         // light edge
    QPalette::ToolTipText,      // tooltip text
    QPalette::ToolTipBase,      // tooltip
};

/// The image of a surface that has gone or grown, kept for the next surface of its size. A window that closes and one
/// that opens, as one document after another is opened, then draw on the same memory, which the system would otherwise
/// fault in and clear anew for each: some milliseconds for a graph.
QImage& spareImage()
{
    thread_local QImage spare;
    return spare;
}

/// Only one that nothing else shares, and large enough to be worth it. Each byte.
void keepSpare(QImage&& image)
{
    // At 4 bytes a pixel this is 65,536 pixels, say 256 by 256. A null image has 0 bytes and so
    // cannot displace the spare.
    constexpr qsizetype WorthKeeping = qsizetype{1} << 18;
    if (image.sizeInBytes() >= WorthKeeping && image.isDetached())
        spareImage() = std::move(image);
}

/// Its pixels are as they were left: every caller clears them.
QImage makeImage(int width, int height)
{
    constexpr std::int64_t MostPixels = std::int64_t{1} << 28;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Only an exact match in size will do. The spare is exchanged for a null image, so that two
    // surfaces cannot end up on the same memory.
    if (QImage& spare = spareImage(); spare.size() == QSize(width, height) && spare.isDetached())
        return std::exchange(spare, QImage());
    // The product is taken in 64 bits, as 65,536 by 65,536 would already overflow an `int`.
    QImage image = std::int64_t{width} * height > MostPixels ? QImage() : QImage(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

// `step` counts from the start of the line, not from the clip's edge, so clipping does not shift
// the pattern. A dash is 18 pixels on and 6 off, a dot 3 on and 3 off.
bool inked(LineStyle style, std::int64_t step)
{
    switch (style) {
    case LineStyle::Dash:
        return step % 24 < 18;
    case LineStyle::Dot:
        return step % 6 < 3;
    case LineStyle::Solid:
        break;
    }
    return true;
}

// Two clamped coordinates differ by at most 2^29, which fits an `int`, and twice the product of
// two such differences is at most 2^59, which fits the 64-bit sums in `walk`.
Point withinReach(Point point)
{
    return {std::clamp(point.X, -Reach, Reach), std::clamp(point.Y, -Reach, Reach)};
}

}  // namespace

QRgb toRgb(Color color)
{
    // The exclusive or leaves a small index only if the flag was set: 0x80000005 gives 5,
    // `QPalette::Base`, while the plain 0x000000FF gives 0x800000FF, far past the table.
    if (const Color index = color ^ ThemeFlag; index < std::size(ThemeRoles))
        return QGuiApplication::palette().color(ThemeRoles[index]).rgb();
    return qRgb(RedOf(color), GreenOf(color), BlueOf(color));
}

Color fromRgb(QRgb pixel)
{
    return RgbColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Both types count the right and bottom edges as inside, so Left 0 and Right 9 make a width of 10
// either way.
QRect toQRect(const Rect& rect)
{
    return {QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom)};
}

Rect fromQRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

/// Sets the pixels of one drawing operation. Every draw mode is `(pixel & keep) ^ flip`.
class DeviceContext::Plotter {
public:
    // `bits` first gives the context its own copy of the pixels if a copied context or image
    // shares them. The pointer and clip are taken once, so a plotter must not be used after the
    // context's image is replaced. The stride is the width because 32-bit rows have no padding.
    Plotter(DeviceContext& context, Color color)
        : m_pixels(reinterpret_cast<QRgb*>(context.m_image.bits())),
          m_stride(context.width()),
          m_clip(context.clip()),
          m_style(context.m_state.lineStyle),
          m_flip(toRgb(color))
    {
        context.touch();
        const DrawMode mode = context.m_state.drawMode;
        if (mode != DrawMode::Copy) {
            m_keep = Opaque | ColorBits;
            // The flip leaves out the alpha bits, so pixels stay opaque. `NotXor` with white flips
            // nothing and with black inverts, as `Invert` does with every colour. For `Copy`, the
            // default keep of 0 drops the old pixel and the flip is the colour itself.
            m_flip = ColorBits & (mode == DrawMode::Xor ? m_flip : mode == DrawMode::NotXor ? ~m_flip : ColorBits);
        }
    }

    void fill(const Rect& rect)
    {
        const Rect area = rect.intersected(m_clip);
        if (area.empty())
            return;
        const QRgb keep = m_keep;
        const QRgb flip = m_flip;
        for (QRgb* row = at(area.Left, area.Top); row <= at(area.Left, area.Bottom); row += m_stride) {
            for (QRgb& pixel : std::span(row, area.width()))
                pixel = (pixel & keep) ^ flip;
        }
    }

    void line(Point from, Point to)
    {
        from = withinReach(from);
        to = withinReach(to);
        if (from == to)
            return;
        if (m_style == LineStyle::Solid && (from.X == to.X || from.Y == to.Y)) {
            // One step back from the end, which a line leaves out: from x = 2 to 6 this fills 2 to
            // 5, and from 6 to 2 it fills 6 down to 3. Only solid lines can go this way, as `fill`
            // knows no pattern.
            const Point last{to.X - sign(to.X - from.X), to.Y - sign(to.Y - from.Y)};
            fill({std::min(from.X, last.X), std::min(from.Y, last.Y), std::max(from.X, last.X),
                  std::max(from.Y, last.Y)});
        } else if (std::abs(to.X - from.X) >= std::abs(to.Y - from.Y)) {
            walk(from.X, to.X, from.Y, to.Y, m_clip.Left, m_clip.Right, [this](int x, int y) { set(x, y); });
        } else {
            // Here y is the longer axis, so the two coordinates swap roles, and the callback
            // receives y first.
            walk(from.Y, to.Y, from.X, to.X, m_clip.Top, m_clip.Bottom, [this](int y, int x) { set(x, y); });
        }
    }

    void set(int x, int y)
    {
        if (m_clip.contains({x, y}))
            *at(x, y) = (*at(x, y) & m_keep) ^ m_flip;
    }

private:
    static int sign(int value) { return (value > 0) - (value < 0); }

    QRgb* at(int x, int y) const { return m_pixels + y * m_stride + x; }

    /// Bresenham's walk along the line's longer axis, limited to the steps that lie between `low` and `high` on it.
    void walk(int start, int end, int sideStart, int sideEnd, int low, int high, auto plot) const
    {
        // `length` is at least 1, because `line` has returned for equal points and passes the
        // longer axis first; the divisions below rely on that.
        const int direction = sign(end - start);
        const int sideDirection = sign(sideEnd - sideStart);
        const std::int64_t length = std::abs(end - start);
        const std::int64_t rise = std::abs(sideEnd - sideStart);
        // Steps before the clip are skipped by arithmetic, not walked: a line starting at x =
        // -1000 with the clip at 0 begins with step 1000. The last step is at most `length - 1`,
        // which leaves out the end pixel.
        const std::int64_t first = std::max(0, direction > 0 ? low - start : start - high);
        const std::int64_t last = std::min<std::int64_t>(length - 1, direction > 0 ? high - start : start - low);

        // A tie goes to the lower coordinate, so that a line has the same pixels in both directions.
        std::int64_t error = 2 * first * rise + length - (sideDirection > 0 ? 1 : 0);
        // Side and error start as if the skipped steps had been walked. From (0, 0) to (4, 2) with
        // the clip's left at 3, the error is 2 * 3 * 2 + 4 - 1 = 15; divided by 8 that gives side
        // 1 and leaves 7, just what three steps of the loop would reach.
        int side = sideStart + sideDirection * static_cast<int>(error / (2 * length));
        error %= 2 * length;
        for (std::int64_t step = first; step <= last; ++step) {
            if (inked(m_style, step))
                plot(start + direction * static_cast<int>(step), side);
            error += 2 * rise;
            if (error >= 2 * length) {
                error -= 2 * length;
                side += sideDirection;
            }
        }
    }

    QRgb* m_pixels;
    std::ptrdiff_t m_stride;
    Rect m_clip;
    LineStyle m_style;
    QRgb m_keep = 0;
    QRgb m_flip;
};

DeviceContext::DeviceContext(int width, int height) : m_image(makeImage(width, height))
{
    clear();
}

DeviceContext::~DeviceContext()
{
    keepSpare(std::move(m_image));
}

void DeviceContext::resize(int width, int height)
{
    if (m_image.size() == QSize(width, height))
        return;
    // The new image is made before the old one is let go, so if `makeImage` throws, the surface is
    // unchanged.
    QImage old = std::exchange(m_image, makeImage(width, height));
    // A reused image still holds old pixels, so it has to be cleared before the kept ones are
    // copied in.
    clear();
    // Both are of one format, so the pixels that still fit are copied as they are, row by row.
    const auto kept = static_cast<std::size_t>(std::min(old.width(), m_image.width()));
    for (int y = 0; y < std::min(old.height(), m_image.height()); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(old.constScanLine(y)), kept,
                    reinterpret_cast<QRgb*>(m_image.scanLine(y)));
    keepSpare(std::move(old));
}

void DeviceContext::setImage(const QImage& picture)
{
    keepSpare(std::exchange(m_image, makeImage(picture.width(), picture.height())));
    clear();
    // The picture is blended over the back colour, which shows through where the picture is
    // transparent. An empty picture leaves a single pixel of back colour.
    QPainter(&m_image).drawImage(m_image.rect(), picture);
}

std::span<QRgb> DeviceContext::scanLine(int y)
{
    // The caller writes after this returns, so the change is reported in advance.
    touch();
    return {reinterpret_cast<QRgb*>(m_image.scanLine(y)), static_cast<std::size_t>(width())};
}

void DeviceContext::touch()
{
    // The flag is set before the handler runs, so a handler that draws here does not call itself
    // again. It is set even without a handler; one installed later hears nothing until
    // `markShown`.
    if (!std::exchange(m_changed, true) && m_onChange)
        m_onChange();
}

void DeviceContext::clear()
{
    touch();
    // Neither the clip nor the draw mode applies here.
    m_image.fill(toRgb(m_state.backColor));
}

Color DeviceContext::pixel(int x, int y) const
{
    return m_image.valid(x, y) ? fromRgb(m_image.pixel(x, y)) : NoColor;
}

void DeviceContext::setPixel(int x, int y, Color color)
{
    Plotter(*this, color).set(x, y);
}

void DeviceContext::fillRect(const Rect& rect, Color color)
{
    Plotter(*this, color).fill(rect);
}

void DeviceContext::line(Point from, Point to)
{
    Plotter(*this, foreColor()).line(from, to);
    // The end pixel was left out, so a following `lineTo` draws the joint once; drawn twice, it
    // would vanish in the `Xor` mode.
    m_position = to;
}

void DeviceContext::lineTo(int x, int y)
{
    line(m_position, {x, y});
}

void DeviceContext::polyline(std::span<const Point> points)
{
    // Does not move the pen position. A dash pattern starts afresh at each corner.
    Plotter plotter(*this, foreColor());
    for (std::size_t i = 1; i < points.size(); ++i)
        plotter.line(points[i - 1], points[i]);
}

void DeviceContext::frameRect(const Rect& rect)
{
    // The edges may be given in either order.
    const auto [left, right] = std::minmax(rect.Left, rect.Right);
    const auto [top, bottom] = std::minmax(rect.Top, rect.Bottom);
    // Without this case, the outline of a one-pixel-wide rectangle would run down and back up over
    // the same pixels, which cancel out in `Xor`, and a single pixel would not be drawn.
    if (left == right || top == bottom) {
        fillRect({left, top, right, bottom}, foreColor());
        return;
    }
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    polyline(corners);
}

void DeviceContext::fillPolygon(std::span<const Point> corners)
{
    if (corners.empty())
        return;
    Plotter plotter(*this, foreColor());
    const auto forEachEdge = [corners](auto visit) {
        Point previous = withinReach(corners.back());
        for (const Point corner : corners) {
            visit(previous, withinReach(corner));
            previous = withinReach(corner);
        }
    };

    const auto [highest, lowest] = std::ranges::minmax(corners, {}, &Point::Y);
    const int lastRow = std::min(lowest.Y, clip().Bottom);
    QVarLengthArray<int> crossings;
    for (int y = std::max(highest.Y, clip().Top); y <= lastRow; ++y) {
        crossings.clear();
        forEachEdge([&](Point a, Point b) {
            // An edge counts from its upper end up to, but not including, its lower one: Y from 2
            // to 6 covers rows 2 to 5. A corner passed on the way down is thus counted once, and a
            // level edge not at all, so the division is never by zero. The edge (0, 0) to (10, 5)
            // meets row 2 at x = 4.
            if ((a.Y <= y) != (b.Y <= y))
                crossings.append(a.X + roundToInt(static_cast<double>(y - a.Y) * (b.X - a.X) / (b.Y - a.Y)));
        });
        // Edges come in corner order, but the filling needs pairs from left to right: 2, 5, 9, 12
        // fills 2 to 5 and 9 to 12 and leaves the gap.
        std::ranges::sort(crossings);
        for (qsizetype i = 1; i < crossings.size(); i += 2)
            plotter.fill({crossings[i - 1], y, crossings[i], y});
    }
    // Also draws what the rows above miss, such as a level bottom edge, whose row has no
    // crossings.
    forEachEdge([&](Point a, Point b) { plotter.line(a, b); });
}

void DeviceContext::setFont(const FontSpec& font)
{
    m_state.font = font;
    // Has to come after the whole font is stored, which would put the requested size back.
    setFontSize(font.Size);
}

void DeviceContext::setFontSize(float size)
{
    m_state.font.Size = effectiveFontSize(size);
}

void DeviceContext::textOut(int x, int y, std::string_view text)
{
    const Point corner = withinReach({x, y});
    paint([&](QPainter& painter) {
        // `drawText` wants the baseline, so the ascent is added to the top edge.
        painter.drawText(corner.X, corner.Y + drawingFont(font()).metrics.ascent(), toScreen(text));
    });
}

int DeviceContext::textWidth(std::string_view text) const
{
    return drawingFont(font()).metrics.horizontalAdvance(toScreen(text));
}

int DeviceContext::textHeight() const
{
    return drawingFont(font()).metrics.height();
}

void DeviceContext::drawImage(int x, int y, const QImage& picture)
{
    paint([&](QPainter& painter) { painter.drawImage(x, y, picture); });
}

void DeviceContext::drawImage(const Rect& target, const QImage& picture, const Rect& source)
{
    if (!target.empty() && !source.empty())
        paint([&](QPainter& painter) { painter.drawImage(toQRect(target), picture, toQRect(source)); });
}

void DeviceContext::paint(const std::function<void(QPainter&)>& draw)
{
    // Nothing can be drawn, so no change is reported either.
    if (clip().empty())
        return;
    touch();
    QPainter painter(&m_image);
    painter.setClipRect(toQRect(clip()));
    painter.setPen(QColor(toRgb(foreColor())));
    painter.setFont(drawingFont(font()).font);
    draw(painter);
}

}  // namespace platform
