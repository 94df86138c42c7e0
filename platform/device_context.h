// The drawing surface of graphs, pictures, the clipboard and printed pages: a persistent 32-bit image with a pen and a
// font. Every pixel is exact; nothing is smoothed.
#pragma once

#include "platform/graphics.h"

#include <QImage>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

class QPainter;

namespace platform {

/// The opaque pixel value of a colour, looking up theme colours; and the way back.
QRgb toRgb(Color color);
Color fromRgb(QRgb pixel);

QRect toQRect(const Rect& rect);
Rect fromQRect(const QRect& rect);

enum class LineStyle { Solid, Dash, Dot };

/// How the pen meets what is there. Drawing the same thing twice in any mode but `Copy` restores every pixel.
enum class DrawMode { Copy, Xor, NotXor, Invert };

class DeviceContext {
    struct State {
        Color foreColor = Black;
        Color backColor = White;
        LineStyle lineStyle = LineStyle::Solid;
        DrawMode drawMode = DrawMode::Copy;
        FontSpec font;
        std::optional<Rect> clip;
    };

public:
    /// Puts colours, line style, draw mode, font and clipping back when it goes out of scope.
    class SavedState {
    public:
        explicit SavedState(DeviceContext& context) : m_context(context), m_state(context.m_state) {}
        ~SavedState() { m_context.m_state = std::move(m_state); }
        SavedState(const SavedState&) = delete;
        SavedState& operator=(const SavedState&) = delete;

    private:
        DeviceContext& m_context;
        State m_state;
    };

    /// White all over. Like `resize`, it makes each side at least 1 and throws `std::bad_alloc` for an absurd size.
    explicit DeviceContext(int width = 1, int height = 1);
    /// Its image is kept for the next surface of its size, unless something else still shares it.
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = default;
    DeviceContext& operator=(const DeviceContext&) = default;

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    Rect bounds() const { return {0, 0, width() - 1, height() - 1}; }

    /// Keeps the pixels that still fit; new ones get the back colour.
    void resize(int width, int height);

    const QImage& image() const { return m_image; }

    /// Takes over the picture and its size.
    void setImage(const QImage& picture);

    /// One row, for code that works on whole scan lines. Pixels must stay opaque; clipping does not apply.
    std::span<QRgb> scanLine(int y);

    /// `handler` is called at the first change after `markShown`, which is how a widget learns to repaint.
    void onChange(std::function<void()> handler) { m_onChange = std::move(handler); }
    void markShown() { m_changed = false; }

    Color foreColor() const { return m_state.foreColor; }
    Color backColor() const { return m_state.backColor; }
    void setForeColor(Color color) { m_state.foreColor = color; }
    /// Changes no pixel; `clear` does.
    void setBackColor(Color color) { m_state.backColor = color; }
    void setLineStyle(LineStyle style) { m_state.lineStyle = style; }
    void setDrawMode(DrawMode mode) { m_state.drawMode = mode; }

    void setClip(const Rect& rect) { m_state.clip = rect; }
    /// The pixels that drawing can reach.
    Rect clip() const { return m_state.clip ? m_state.clip->intersected(bounds()) : bounds(); }

    /// Fills the whole surface with the back colour.
    void clear();

    /// `NoColor` outside the surface.
    Color pixel(int x, int y) const;

    // These use the draw mode.
    void setPixel(int x, int y, Color color);
    void fillRect(const Rect& rect, Color color);

    // These use the fore colour, the line style and the draw mode. A line leaves out its end pixel.
    void line(Point from, Point to);
    void moveTo(int x, int y) { m_position = {x, y}; }
    void lineTo(int x, int y);
    void polyline(std::span<const Point> points);
    /// The outermost pixels of `rect`, each once.
    void frameRect(const Rect& rect);
    /// Filled by the even-odd rule, and outlined.
    void fillPolygon(std::span<const Point> corners);

    /// Its size is the effective one.
    const FontSpec& font() const { return m_state.font; }
    void setFont(const FontSpec& font);
    void setFontSize(float size);

    /// Draws one line of Windows-1252 text in the fore colour, with its top left corner at (x, y) and no background.
    void textOut(int x, int y, std::string_view text);
    int textWidth(std::string_view text) const;
    /// The height of a line, whatever it holds.
    int textHeight() const;

    void drawImage(int x, int y, const QImage& picture);
    /// Stretches `source` of the picture over `target`, taking the nearest pixel.
    void drawImage(const Rect& target, const QImage& picture, const Rect& source);

    /// For what only the toolkit can draw, such as turned text. The painter is clipped and has our colour and font.
    void paint(const std::function<void(QPainter&)>& draw);

private:
    class Plotter;

    void touch();

    QImage m_image;
    State m_state;
    Point m_position;
    std::function<void()> m_onChange;
    bool m_changed = false;
};

}  // namespace platform
