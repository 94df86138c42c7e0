// The part of HPGL that the instruments use. A plot is run twice: once to measure it, and once to draw it.
#pragma once

#include "libs/img/plot_reader.h"

#include <cmath>
#include <string_view>

namespace img {

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotArea {
    PlotPoint from;
    PlotPoint to;

    double width() const { return std::abs(to.x - from.x); }
    double height() const { return std::abs(to.y - from.y); }
};

inline constexpr int HighestPenNumber = 16;

/// Positions and sizes are user units unless said otherwise.
struct PlotState {
    PlotArea paper;   ///< the scaling points P1 and P2, in plotter units
    PlotArea window;  ///< the user coordinates of these points. Neither area is ever flat.
    bool rotated = false;
    bool penDown = false;
    PlotPoint position;
    PlotPoint characterSize;

    /// Whether y grows downwards. Rotating the plot does no more than this.
    bool turned() const { return rotated || window.to.y < window.from.y; }

    PlotPoint toPlotterUnits(PlotPoint size) const
    {
        return {size.x / window.width() * paper.width(), size.y / window.height() * paper.height()};
    }
};

/// What a pass makes of the commands.
class PlotPass {
public:
    virtual ~PlotPass() = default;

    /// The pen has arrived at the state's position.
    virtual void move(const PlotState& state) = 0;
    /// A command that may move the pen has had no coordinates.
    virtual void rest(const PlotState& /*state*/) {}
    /// A label, or one character of it, starts at the state's position and ends at `endX`.
    virtual void label(const PlotState& state, std::string_view text, double endX) = 0;
    /// A label given character by character has ended at the state's position.
    virtual void labelEnd(const PlotState& /*state*/) {}
    /// From 1 to `HighestPenNumber`.
    virtual void selectPen(int pen) = 0;
    virtual void changeCharacterSize(const PlotState& /*state*/) {}
    virtual bool heedsPaperSize() const { return false; }
};

class Plotter {
public:
    /// Without `wholeLabels`, a pass gets each character of a label by itself.
    explicit Plotter(bool wholeLabels);

    /// A second run starts in the state that the first has left. Plots without an initialising command rely on that.
    void run(std::string_view plot, PlotPass& pass);

    const PlotState& state() const { return m_state; }

private:
    void execute(std::string_view command, PlotReader& in, PlotPass& pass);
    void initialize();
    void setPaper(const PlotArea& paper);
    void setCharacterCentimetres(PlotPoint size);
    void setCharacterSize(PlotReader& in, bool relative, PlotPass& pass);
    void moveThrough(PlotReader& in, PlotPass& pass);
    void writeLabel(std::string_view text, PlotPass& pass);

    bool m_wholeLabels;
    PlotState m_state;
};

}  // namespace img
