/*
 * Interprets the commands of a plot and reports what they do to a pass. `execute` reads the
 * parameters, updates `m_state` and then calls the pass, which therefore sees the new state.
 * Commands with missing or unacceptable parameters leave the state as it was, except that moves
 * made before a missing coordinate stand. The paper and the window are never flat after
 * construction, which the divisions by their sides rely on.
 */
#include "libs/img/plotter.h"

#include "platform/numbers.h"

namespace img {
namespace {

constexpr PlotArea SmallPaper{{0, 0}, {10000, 7200}};
constexpr PlotArea LargePaper{{0, 0}, {15200, 10000}};
constexpr double FirstSmallPaperCode = 4;

// A character's cell is larger than the size that the plot names for the character itself.
constexpr double CellUnitsPerCentimetre = 600;
constexpr double CellSharePerPercent = 0.0128;
constexpr PlotPoint DefaultCharacterCentimetres{0.187, 0.269};

constexpr std::size_t LongestLabel = 100;

bool isFlat(const PlotArea& area)
{
    return area.width() == 0 || area.height() == 0;
}

bool isCharacterSize(double value)
{
    return value != 0 && value >= -128 && value < 128;
}

}  // namespace

Plotter::Plotter(bool wholeLabels) : m_wholeLabels(wholeLabels)
{
    initialize();
}

void Plotter::run(std::string_view plot, PlotPass& pass)
{
    PlotReader in(plot);
    while (const std::optional<std::string> command = in.nextCommand())
        execute(*command, in, pass);
}

void Plotter::execute(std::string_view command, PlotReader& in, PlotPass& pass)
{
    if (command == "IN") {
        initialize();
        // The pass has to be told here, as `initialize` also serves the constructor, which has no
        // pass.
        pass.changeCharacterSize(m_state);
    } else if (command == "IP" || command == "IW") {  // the instruments use the clipping window for scaling
        if (const auto corners = in.numbers<4>()) {
            const auto [left, bottom, right, top] = *corners;
            // This also resets the window, so a scaling given earlier is lost and SC has to follow
            // IP.
            setPaper({{left, bottom}, {right, top}});
        }
    } else if (command == "SC") {
        if (const auto limits = in.numbers<4>()) {
            // The order differs from that of IP: both x limits come first, then both y limits.
            const auto [left, right, bottom, top] = *limits;
            if (const PlotArea window{{left, bottom}, {right, top}}; !isFlat(window))
                m_state.window = window;
        }
    } else if (command == "PU" || command == "PD") {
        // Set before the moves, because a pass looks at it to tell a line from a mere change of
        // position.
        m_state.penDown = command == "PD";
        moveThrough(in, pass);
    } else if (command == "PA") {
        moveThrough(in, pass);
    } else if (command == "SP") {
        // The range is checked before truncation: 1.9 selects pen 1, but 16.5 is refused. Pen 0 is
        // ignored, and the pen selected before stays.
        if (const auto pen = in.numbers<1>(); pen && pen->front() >= 1 && pen->front() <= HighestPenNumber)
            pass.selectPen(platform::truncateToInt(pen->front()));
    } else if (command == "SI" || command == "SR") {
        setCharacterSize(in, command == "SR", pass);
    } else if (command == "RO") {
        if (const auto angle = in.numbers<1>(); angle && (angle->front() == 0 || angle->front() == 90))
            m_state.rotated = angle->front() == 90;
    } else if (command == "PS") {
        // The parameter is read in any case; a pass that does not heed it keeps the paper it has.
        if (const auto size = in.numbers<1>(); size && pass.heedsPaperSize())
            setPaper(size->front() >= FirstSmallPaperCode ? SmallPaper : LargePaper);
    } else if (command == "LB") {
        writeLabel(in.label(), pass);
    } else {
        in.skipCommand();
    }
}

void Plotter::initialize()
{
    m_state = {};
    // The paper comes before the characters, whose size is divided by its sides; in the fresh
    // state these are 0.
    setPaper(SmallPaper);
    setCharacterCentimetres(DefaultCharacterCentimetres);
}

void Plotter::setPaper(const PlotArea& paper)
{
    if (!isFlat(paper))
        m_state.paper = m_state.window = paper;
}

void Plotter::setCharacterCentimetres(PlotPoint size)
{
    // From centimetres to plotter units, then to user units. A width of 0.187 is 112.2 plotter
    // units; on paper 10000 wide with a window 100 wide, that makes 1.122.
    m_state.characterSize = {size.x * CellUnitsPerCentimetre / m_state.paper.width() * m_state.window.width(),
                             size.y * CellUnitsPerCentimetre / m_state.paper.height() * m_state.window.height()};
}

void Plotter::setCharacterSize(PlotReader& in, bool relative, PlotPass& pass)
{
    const auto size = in.numbers<2>();
    if (!size)
        return;
    const auto [width, height] = *size;
    if (!isCharacterSize(width) || !isCharacterSize(height))
        return;

    if (relative) {
        // A percentage of the window, enlarged to the cell: 2 percent of a window 100 wide gives
        // 2.56.
        m_state.characterSize = {width * CellSharePerPercent * m_state.window.width(),
                                 height * CellSharePerPercent * m_state.window.height()};
    } else {
        setCharacterCentimetres({width, height});
    }
    pass.changeCharacterSize(m_state);
}

void Plotter::moveThrough(PlotReader& in, PlotPass& pass)
{
    std::optional<double> x = in.number();
    if (!x)
        pass.rest(m_state);
    for (; x; x = in.number()) {
        const std::optional<double> y = in.number();
        // A coordinate without its partner is dropped: "PA1,2,3;" moves to 1,2 and stops there.
        if (!y)
            return in.skipCommand();
        m_state.position = {*x, *y};
        pass.move(m_state);
    }
}

void Plotter::writeLabel(std::string_view text, PlotPass& pass)
{
    const auto write = [&](std::string_view part) {
        // Three characters of width 112.2 end 336.6 to the right. The position moves on only after
        // the pass has seen the start.
        const double endX = m_state.position.x + static_cast<double>(part.size()) * m_state.characterSize.x;
        pass.label(m_state, part, endX);
        m_state.position.x = endX;
    };

    // A whole label is cut to its first 100 characters, and no `labelEnd` follows it.
    if (m_wholeLabels)
        return write(text.substr(0, LongestLabel));
    for (const char& character : text)
        write({&character, 1});
    pass.labelEnd(m_state);
}

}  // namespace img
