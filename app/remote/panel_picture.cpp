/*
 * Draws the instrument from back to front: sockets, case, printed words and finally the keys.
 * Everything is placed in the client pixels of the layout tables, and nothing is kept between
 * calls. The helpers share the painter's state: PaintPlate leaves its own brush and pen behind, so
 * whatever draws lettering or an arrow after it has to set the pen first.
 */
#include "app/remote/panel_picture.h"

#include "platform/device_context.h"
#include "platform/fonts.h"

#include <QPainter>

namespace {

constexpr QColor Bumper{0x1B, 0x7F, 0x8C};
constexpr QColor Face{0x2E, 0x36, 0x40};
constexpr QColor Glass{0x10, 0x14, 0x18};
constexpr QColor LightInk{0xF2, 0xF5, 0xF7};
constexpr QColor DarkInk{0x1A, 0x20, 0x26};

constexpr int BumperWidth = 20;

QColor KeyColor(KeyLook look)
{
    switch (look) {
    case KeyLook::Soft:
    case KeyLook::Arrow:
        return {0x5B, 0x69, 0x78};
    case KeyLook::Mode:
        return Bumper;
    case KeyLook::InputA:
        return {0xC8, 0x3C, 0x3C};
    case KeyLook::InputB:
        return {0x35, 0x6A, 0xC8};
    case KeyLook::InputC:
        return {0x78, 0x78, 0x80};
    case KeyLook::InputD:
        return {0x2F, 0x8F, 0x4E};
    case KeyLook::Power:
        return {0xD9, 0x72, 0x2B};
    default:
        return {0xD5, 0xDB, 0xE1};
    }
}

// Relies on InputA to InputD standing side by side in KeyLook; a look added between them would get
// a socket too.
bool IsInput(const PanelKey& key)
{
    return key.Look >= KeyLook::InputA && key.Look <= KeyLook::InputD;
}

QFont Lettering(int pixels)
{
    QFont font = platform::toQFont({.Bold = true});
    font.setHintingPreference(QFont::PreferNoHinting);
    // Pixels, not points, because the keys are measured in pixels too.
    font.setPixelSize(pixels);
    return font;
}

/// A rounded plate, lit from above.
void PaintPlate(QPainter& painter, const QRectF& area, double radius, const QColor& color)
{
    QLinearGradient light(area.topLeft(), area.bottomLeft());
    light.setColorAt(0, color.lighter(116));
    light.setColorAt(1, color.darker(112));
    painter.setBrush(light);
    painter.setPen(color.darker(170));
    painter.drawRoundedRect(area, radius, radius);
}

/// The input sockets stand out of the top edge, where the picture has room for them.
void PaintSockets(QPainter& painter, const PanelLayout& panel)
{
    constexpr QSizeF Socket{40, 40};
    const QRect& body = panel.Series.Body;
    // The 55x case begins at 6, which leaves no room for a socket of 40; the 540 case begins at
    // 62.
    if (body.top() < Socket.height())
        return;
    const auto count = static_cast<double>(std::ranges::count_if(panel.Keys, IsInput));
    // Sockets stand 80 apart, centred on the case: four of them start 120 left of the middle, two
    // start 40 left of it.
    double x = body.center().x() - (count - 1) * Socket.width();
    for (const PanelKey& key : panel.Keys) {
        if (!IsInput(key))
            continue;
        const double top = body.top() - Socket.height();
        PaintPlate(painter, {x - 14, top, 28, Socket.height()}, 3, {0xB4, 0xBC, 0xC4});
        // The cap reaches 20 pixels below the top of the case. PaintBody covers that part, so the
        // sockets have to be painted before it.
        PaintPlate(painter, {{x - Socket.width() / 2, top + 20}, Socket}, 5, KeyColor(key.Look));
        x += 2 * Socket.width();
    }
}

void PaintBody(QPainter& painter, const PanelLayout& panel)
{
    const QRectF body = panel.Series.Body;
    PaintPlate(painter, body, 46, Bumper);
    PaintPlate(painter, body.adjusted(BumperWidth, 10, -BumperWidth, -14), 28, Face);
    PaintPlate(painter, QRectF(panel.Screen).adjusted(-8, -8, 8, 8), 8, Glass);

    // The heading ends 12 pixels above the screen, which clears the 8 pixel rim of the glass.
    const QRectF heading(panel.Screen.left(), panel.Screen.top() - 36, panel.Screen.width(), 24);
    QFont maker = Lettering(15);
    maker.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(maker);
    painter.setPen(LightInk);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, "QUANDRELIX");
    painter.setFont(Lettering(12));
    painter.setPen(Bumper.lighter(165));
    painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, panel.Name);
}

// The turns count clockwise from up, which is the order of the arrows in the string that PaintKey
// searches; the two must agree.
void PaintArrow(QPainter& painter, const QPointF& centre, int quarterTurns)
{
    // The points are turned first and moved afterwards, so the triangle spins about its own
    // centre.
    const QTransform place = QTransform::fromTranslate(centre.x(), centre.y()).rotate(90.0 * quarterTurns);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(place.map(QPolygonF({{0, -4.5}, {5, 3.5}, {-5, 3.5}})));
}

void PaintPowerSign(QPainter& painter, const QPointF& centre)
{
    constexpr int Degree = 16;
    painter.setPen(QPen(LightInk, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. 290 degrees from
    // 125 leave a gap between 55 and 125, with the upright stroke in its middle.
    painter.drawArc(QRectF(centre - QPointF(7, 7), QSizeF(14, 14)), 125 * Degree, 290 * Degree);
    painter.drawLine(centre, centre - QPointF(0, 9));
}

/// In the largest lettering that the key has room for, narrowed where even the smallest is too wide.
void PaintLegend(QPainter& painter, const QRectF& cap, const QString& legend)
{
    const QSizeF room = cap.size() - QSizeF(4, 1);
    // Flag 0 respects line breaks, so a legend of two lines is measured with both.
    const auto extent = [&](int pixels) { return QFontMetricsF(Lettering(pixels)).size(0, legend); };
    int pixels = legend.size() <= 2 ? 13 : 10;
    while (pixels > 8 && (extent(pixels).width() > room.width() || extent(pixels).height() > room.height()))
        --pixels;

    painter.save();
    painter.setFont(Lettering(pixels));
    painter.translate(cap.center());
    // Only the width shrinks, and about the key's centre because the translation came first:
    // lettering 60 wide in a room of 45 is drawn at 0.75. The restore keeps this from the next
    // key.
    painter.scale(std::min(1.0, room.width() / extent(pixels).width()), 1);
    painter.drawText(QRectF(), Qt::AlignCenter | Qt::TextDontClip, legend);
    painter.restore();
}

void PaintKey(QPainter& painter, const PanelKey& key, bool pressed)
{
    const QRectF cap =
        QRectF(platform::toQRect(key.Area)).adjusted(0.5, 1.5, -0.5, -1.5).translated(0, pressed ? 1 : 0);
    const QColor color = KeyColor(key.Look).darker(pressed ? 140 : 100);
    PaintPlate(painter, cap, key.Look == KeyLook::Power ? cap.height() / 2 : 5, color);

    const QString legend = QString::fromUtf8(key.Legend);
    // Has to follow PaintPlate, which leaves the colour of the outline in the pen. PaintArrow and
    // PaintLegend draw with what is set here.
    painter.setPen(key.Look == KeyLook::Plain ? DarkInk : LightInk);
    if (key.Look == KeyLook::Power)
        PaintPowerSign(painter, cap.center());
    else if (const qsizetype turns = QStringView(u"↑→↓←").indexOf(legend); turns >= 0)
        PaintArrow(painter, cap.center(), static_cast<int>(turns));
    else
        PaintLegend(painter, cap, legend);
}

void PaintImprints(QPainter& painter, const PanelLayout& panel)
{
    painter.setFont(Lettering(8));
    painter.setPen(LightInk);
    for (const auto& [text, centre] : panel.Series.Imprints)
        painter.drawText(QRectF(centre, QSizeF(0, 0)), Qt::AlignCenter | Qt::TextDontClip, text);
}

}  // namespace

void PaintPanel(QPainter& painter, const PanelLayout& panel, const PanelKey* pressed)
{
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSockets(painter, panel);
    PaintBody(painter, panel);
    PaintImprints(painter, panel);
    for (const PanelKey& key : panel.Keys) {
        // Compared by code and not by pointer, so a press on a soft key's screen label pushes in
        // its button. Labels are left out because their places are screen units, not panel pixels.
        if (key.Look != KeyLook::Label)
            PaintKey(painter, key, pressed && pressed->Id == key.Id);
    }
}
