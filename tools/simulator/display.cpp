/*
 * Paints the instrument's screen as palette indexes into a Picture, straight from the model and
 * the simulated state. drawScreen lays down the frame first, then either one large reading in
 * meter mode or the grid with the traces over it. Everything passes through Canvas::fill, which
 * clips to the screen and reduces the pens for a screen without colour. Key presses recorded in
 * the state move and stretch the traces, so a test can see their effect in the picture.
 */
#include "tools/simulator/display.h"

#include "tools/simulator/fields.h"
#include "tools/simulator/traces.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace simulator {
namespace {

/// The palette indexes of a colour screen.
enum Pen : std::uint8_t { Paper, Grid, Ink, Bar, FirstInput };

// A colour's place in the list is its pen, so the entries from the fifth on belong to the inputs,
// counted from FirstInput.
constexpr Palette Colors = {0xFFFFFF, 0x9098A0, 0x101820, 0xD5DEE8, 0xD02020, 0x1850D0, 0x505050, 0x108830};
constexpr Palette Greys = {0xFFFFFF, 0x909090, 0x000000, 0xD8D8D8, 0x000000, 0x606060, 0x303030, 0x808080};

constexpr int Height = 240;
constexpr int GridTop = 20;
constexpr int GridHeight = 176;
constexpr int DivisionHeight = GridHeight / 8;
constexpr int SoftKeyTop = 218;

constexpr int MoveUpKey = 12;
constexpr int MoveDownKey = 6;
constexpr int SlowerKey = 13;
constexpr int FasterKey = 14;

/// Three by five dots: each octal digit is a row.
constexpr std::string_view Letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-./";
// Stands in the order of `Letters`, and the two must stay the same length. T is 072222: a full top
// row (7) above four rows with only the middle dot (2).
constexpr std::array Glyphs = {075557, 026227, 071747, 071717, 055711, 074717, 074757, 071122, 075757, 075717,
                               025755, 065656, 034443, 065556, 074647, 074644, 034553, 055755, 072227, 011152,
                               055655, 044447, 057755, 065555, 025552, 065644, 025573, 065655, 034216, 072222,
                               055557, 055552, 055775, 055255, 055222, 071247, 000700, 000002, 011244};

class Canvas {
public:
    explicit Canvas(bool color) : m_color(color)
    {
        m_picture.width = color ? 320 : 240;
        m_picture.height = Height;
        // The new pixels are zero, which is Paper, so no background has to be painted.
        m_picture.pixels.resize(static_cast<std::size_t>(m_picture.width) * Height);
        if (color)
            m_picture.palettes = {Colors, Greys};
    }

    int width() const { return m_picture.width; }
    const Picture& picture() const { return m_picture; }

    void fill(int left, int top, int columns, int rows, int pen)
    {
        // Without colour only pens 0 to 2 reach the pixels: the bars vanish into the paper and
        // every input is drawn in Ink.
        const int shade = m_color ? pen : pen == Bar ? Paper : std::min<int>(pen, Ink);
        for (int y = std::max(top, 0); y < std::min(top + rows, Height); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + columns, width()); ++x)
                m_picture.pixels[y * width() + x] = static_cast<std::uint8_t>(shade);
        }
    }

    // The highest of a glyph's 15 bits is its top left dot. A letter advances by four dots, three
    // for the glyph and one for the gap, so it takes 8 pixels at the default size; the layout
    // below counts on that.
    void write(int left, int top, std::string_view text, int pen, int dot = 2)
    {
        for (const char letter : text) {
            const std::size_t index = Letters.find(letter);
            // Letters without a glyph, such as the blank and lower case, leave an empty place of
            // the usual width.
            const int glyph = index == std::string_view::npos ? 0 : Glyphs.at(index);
            for (int bit = 0; bit < 15; ++bit) {
                if ((glyph >> (14 - bit) & 1) != 0)
                    fill(left + bit % 3 * dot, top + bit / 3 * dot, dot, dot, pen);
            }
            left += 4 * dot;
        }
    }

private:
    bool m_color;
    Picture m_picture;
};

/// How much more often one key of a rocker was pressed than the other.
int rockerPosition(const State& state, int upKey, int downKey)
{
    // The position follows from the whole key history: five presses up and one down make 4, which
    // is held at 3.
    const auto position = std::ranges::count(state.keys, upKey) - std::ranges::count(state.keys, downKey);
    return std::clamp(static_cast<int>(position), -3, 3);
}

void drawGrid(Canvas& canvas)
{
    // The step is 32 or 24 and a division is 22 rows. All are even, as the loops visit only even
    // pixels to get dotted lines.
    const int step = canvas.width() / 10;
    for (int y = 0; y <= GridHeight; y += 2) {
        for (int x = 0; x < canvas.width(); x += 2) {
            if (y % DivisionHeight == 0 || x % step == 0)
                canvas.fill(x, GridTop + y, 1, 1, Grid);
        }
    }
}

void drawTrace(Canvas& canvas, const State& state, int input, int memory)
{
    // Each net press of the slower key doubles the time across the screen, within 0.00625 to 0.4
    // seconds.
    const double span = std::ldexp(0.05, rockerPosition(state, SlowerKey, FasterKey));
    const int shift = input == 0 ? rockerPosition(state, MoveUpKey, MoveDownKey) : 0;
    const auto rowAt = [&](int x) {
        // Each memory number starts its trace a millisecond later.
        const double seconds = span * x / canvas.width() + 0.001 * memory;
        const double divisions = deflection(InputCodes.at(static_cast<std::size_t>(input)), seconds, state) + shift;
        // Zero lies in the middle of the grid: 4 divisions of 22 rows put it 88 below GridTop, and
        // a deflection of 1 puts it at 66.
        return GridTop + std::clamp(static_cast<int>(std::lround((4 - divisions) * DivisionHeight)), 0, GridHeight);
    };
    for (int x = 0; x < canvas.width(); ++x) {
        const int from = rowAt(x);
        const int to = rowAt(x + 1);
        // Filling from this column's row to the next one's keeps steep edges connected, and the
        // extra row keeps a flat trace visible.
        canvas.fill(x, std::min(from, to), 1, std::abs(to - from) + 1, FirstInput + input);
    }
}

std::string statusText(const State& state, int memory)
{
    // A stored screen names its memory even while the live one is held or replaying.
    if (memory != 0)
        return "MEMORY " + std::to_string(memory);
    if (state.replayPosition != 0)
        return "REPLAY " + std::to_string(state.replayPosition);
    return state.hold ? "HOLD" : "AUTO";
}

void drawFrame(Canvas& canvas, const Model& model, const State& state, int memory)
{
    const std::string status = statusText(state, memory);
    canvas.fill(0, 0, canvas.width(), GridTop - 2, Bar);
    canvas.write(4, 4, "BRASK " + std::string(model.name), Ink);
    // Right-aligned by 8 pixels a letter: "AUTO" starts at 286 on a screen 320 wide.
    canvas.write(canvas.width() - 2 - 8 * static_cast<int>(status.size()), 4, status, Ink);

    canvas.write(4, 203, "A 100V", FirstInput);
    canvas.write(64, 203, "B 2V", FirstInput + 1);
    if (!state.keys.empty()) {
        const std::string key = "KEY " + std::to_string(state.keys.back()) + '/' + std::to_string(state.keys.size());
        canvas.write(canvas.width() - 90, 203, key, Ink);
    }

    const int keyWidth = canvas.width() / 4;
    int left = 0;
    for (const std::string_view label : {"INPUT", "PROBE", "MATH", "MORE"}) {
        canvas.fill(left + 1, SoftKeyTop, keyWidth - 2, Height - SoftKeyTop - 1, Ink);
        // Leaves one pixel of the Ink below as an outline, which still shows where Bar turns into
        // Paper.
        canvas.fill(left + 2, SoftKeyTop + 1, keyWidth - 4, Height - SoftKeyTop - 3, Bar);
        canvas.write(left + keyWidth / 2 - 4 * static_cast<int>(label.size()), SoftKeyTop + 6, label, Ink);
        left += keyWidth;
    }
}

}  // namespace

Picture drawScreen(const Model& model, const State& state, int memory)
{
    Canvas canvas(model.hasColorScreen());
    drawFrame(canvas, model, state, memory);
    if (state.mode == Mode::Meter) {
        // Seven letters of 32 pixels less the last gap of 8 are 216 wide, so 108 to the left of
        // the middle centres them. The value follows the sweep count: sweep 13 reads "230.3 V".
        canvas.write(canvas.width() / 2 - 108, 85, fixed(230 + 0.1 * (state.sweep % 10), 1) + " V", Ink, 8);
    } else {
        drawGrid(canvas);
        // Goes from the last input to the first, so that the first lies on top where traces cross.
        for (int input = model.inputs - 1; input >= 0; --input)
            drawTrace(canvas, state, input, memory);
    }
    Picture picture = canvas.picture();
    picture.time = state.time;
    return picture;
}

}  // namespace simulator
