/*
 * Replays a placeable metafile onto a device context. playMetafile checks the key, takes the size
 * of the object table from the header, then cuts the rest into records and hands each to Player
 * with a reader confined to that record's parameters. Player holds what the records set up, namely
 * the scale, the object table and the current brush, font and text colour, and turns it into calls
 * on the context. A reader that has failed is the sign of damage, and it ends the playback.
 */
#include "platform/code_page.h"
#include "platform/device_context.h"
#include "platform/fonts.h"
#include "platform/metafile.h"
#include "platform/metafile_format.h"
#include "platform/numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <variant>

namespace platform {
namespace {

using wmf::Function;

constexpr int LightestBoldWeight = 600;
// Text that would be magnified beyond this, relative to the working font of size 48 in drawText,
// is not drawn.
constexpr double LargestTextScale = 1000;

struct Pen {
    Color color;
};

struct Brush {
    Color color;
};

using Object = std::variant<std::monostate, Pen, Brush, MetafileFont>;

// The order of the reads is the layout of the record. The face name has whatever bytes remain, and
// without a terminating zero it takes them all, because find then gives npos.
MetafileFont readFont(ByteReader& in)
{
    MetafileFont font;
    font.height = in.i16();
    font.width = in.i16();
    in.skip(4);
    font.weight = in.i16();
    in.skip(8);
    const std::string_view face = asText(in.takeRest());
    font.face = face.substr(0, face.find('\0'));
    return font;
}

Point readPoint(ByteReader& in)
{
    // The record holds y first, while a braced list is evaluated from left to right, x first. So y
    // has to be read beforehand.
    const int y = in.i16();
    return {in.i16(), y};
}

class Player {
public:
    // Members are initialised in the order of their declaration, so m_saved is built before the
    // body changes the context.
    Player(DeviceContext& context, int objectCount) : m_context(context), m_saved(context), m_objects(objectCount)
    {
        context.setForeColor(Black);
        context.setLineStyle(LineStyle::Solid);
        context.setDrawMode(DrawMode::Copy);
        context.moveTo(0, 0);
    }

    /// A record that makes no sense marks `in` as failed.
    void play(Function function, ByteReader& in)
    {
        switch (function) {
        case Function::SetWindowExtent:
            setExtent(readPoint(in), in);
            break;
        case Function::CreatePen:
            // Style and width are passed over; the constructor has already set solid lines.
            in.skip(6);
            create(Pen{in.u32()}, in);
            break;
        case Function::CreateBrush:
            in.skip(2);
            create(Brush{in.u32()}, in);
            break;
        case Function::CreateFont:
            create(readFont(in), in);
            break;
        case Function::SelectObject:
            if (const Object* object = readObject(in))
                select(*object);
            break;
        case Function::DeleteObject:
            // The emptied slot is available to the next create. What was selected from it stays in
            // effect, because select copies the values.
            if (Object* object = readObject(in))
                *object = {};
            break;
        case Function::SetTextColor:
            m_textColor = in.u32();
            break;
        case Function::FillWithBrush:
            fill(in);
            break;
        case Function::MoveTo:
        case Function::LineTo: {
            const Point point = toPixel(readPoint(in));
            function == Function::MoveTo ? m_context.moveTo(point.X, point.Y) : m_context.lineTo(point.X, point.Y);
            break;
        }
        case Function::TextOut:
            drawText(in);
            break;
        default:  // the other settings have only the values that the writer gives them
            break;
        }
    }

private:
    // Scales are pixels per logical unit. With a context 500 wide and an extent of 1000, x = 301
    // gives 150.5, which rounds to the even 150.
    Point toPixel(Point point) const { return {roundToInt(point.X * m_scaleX), roundToInt(point.Y * m_scaleY)}; }

    void setExtent(Point extent, ByteReader& in)
    {
        // Zero would be a divisor below, and a negative extent would mirror the picture.
        if (extent.X <= 0 || extent.Y <= 0)
            return in.fail();
        m_scaleX = static_cast<double>(m_context.width()) / extent.X;
        m_scaleY = static_cast<double>(m_context.height()) / extent.Y;
    }

    void create(Object object, ByteReader& in)
    {
        // The search from the front finds the lowest empty slot: with 0, 1 and 2 taken and 1
        // deleted, the next object becomes 1. A full table fails the record, since the header's
        // count has fixed its size.
        const auto free = std::ranges::find_if(m_objects, [](const Object& slot) { return slot.index() == 0; });
        if (free == m_objects.end())
            return in.fail();
        *free = std::move(object);
    }

    // The pointer leads into m_objects, which keeps its size after construction. Null comes with a
    // failed reader, so callers need not report it.
    Object* readObject(ByteReader& in)
    {
        const std::size_t number = in.u16();
        if (number < m_objects.size())
            return &m_objects[number];
        in.fail();
        return nullptr;
    }

    void select(const Object& object)
    {
        // An empty slot matches no branch, so selecting a deleted object changes nothing.
        if (const auto* pen = std::get_if<Pen>(&object))
            m_context.setForeColor(pen->color);
        else if (const auto* brush = std::get_if<Brush>(&object))
            m_brushColor = brush->color;
        else if (const auto* font = std::get_if<MetafileFont>(&object))
            m_font = *font;
    }

    void fill(ByteReader& in)
    {
        in.skip(4);
        const Point size = readPoint(in);
        const Point corner = readPoint(in);
        // Both corners are converted, not the size, so rectangles that adjoin in the file share an
        // edge after rounding. Taking 1 off the far corner names the last pixel: a width that
        // scales to 500 runs from 0 to 499.
        const Point from = toPixel(corner);
        const Point to = toPixel({corner.X + size.X, corner.Y + size.Y});
        m_context.fillRect({from.X, from.Y, to.X - 1, to.Y - 1}, m_brushColor);
    }

    /// The toolkit's fonts have one size for both directions, so one is drawn under a stretching transform.
    void drawText(ByteReader& in)
    {
        const int length = in.u16();
        const QString text = toScreen(in.takeText(length));
        // Text of odd length is padded to a whole word; 5 characters have one more byte before the
        // point.
        in.skip(length % 2);
        const Point origin = toPixel(readPoint(in));

        QFont font = toQFont({.Name = m_font.face.empty() ? "Courier New" : m_font.face,
                              .Size = 48,
                              .Bold = m_font.weight >= LightestBoldWeight});
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font);
        // The font's own size cancels out here. A height of 40 units at a vertical scale of 0.5 is
        // 20 pixels, so a font whose line measures 60 is scaled by 1/3.
        const double scaleY = std::abs(m_font.height) * m_scaleY / metrics.height();
        const double scaleX =
            m_font.width == 0 ? scaleY : std::abs(m_font.width) * m_scaleX / metrics.horizontalAdvance(u'0');
        // Before the first font is selected the height is 0, and no text appears.
        if (scaleY == 0 || std::max(scaleX, scaleY) > LargestTextScale)
            return;

        // As outlines, because the toolkit's glyph cache crashes on letters that are squeezed to nothing.
        QPainterPath letters;
        // Raising the baseline by the descent puts the bottom of the line at the origin, as the
        // writer's bottom alignment asks.
        letters.addText(0, -metrics.descent(), font, text);
        m_context.paint([&](QPainter& painter) {
            // Labels are often only a few pixels high, and unreadable without smoothing.
            painter.setRenderHint(QPainter::Antialiasing);
            // The origin is already in pixels, so it has to be applied before the scale, which
            // would multiply it.
            painter.translate(origin.X, origin.Y);
            painter.scale(scaleX, scaleY);
            painter.fillPath(letters, QColor(toRgb(m_textColor)));
        });
    }

    DeviceContext& m_context;
    DeviceContext::SavedState m_saved;
    std::vector<Object> m_objects;
    double m_scaleX = 1;
    double m_scaleY = 1;
    Color m_brushColor = White;
    Color m_textColor = Black;
    MetafileFont m_font;
};

}  // namespace

bool playMetafile(ByteView file, DeviceContext& context)
{
    // Three words and a double word precede the count: 3 * 2 + 4 = 10 bytes.
    constexpr int ObjectCountOffset = 10;

    ByteReader in(file);
    if (in.u32() != wmf::PlaceableKey)
        return false;
    in.seek(wmf::PlaceableHeaderBytes + ObjectCountOffset);
    Player player(context, in.u16());
    in.seek(wmf::PlaceableHeaderBytes + wmf::HeaderBytes);

    while (true) {
        // The size includes the record's head and is doubled in 64 bits, where it cannot overflow.
        // A LineTo record has size 5, which is 10 bytes: 6 of head and 4 of parameters.
        const std::int64_t size = std::int64_t{in.u32()} * 2;
        const auto function = in.read<Function>();
        ByteReader parameters(in.take(size - wmf::RecordHeadBytes));
        if (!in.ok() || function == Function::End)
            return in.ok();
        player.play(function, parameters);
        if (!parameters.ok())
            return false;
    }
}

}  // namespace platform
