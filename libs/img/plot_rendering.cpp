#include "libs/img/plot_rendering.h"

#include "libs/img/plotter.h"
#include "platform/metafile.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace img {
namespace {

constexpr double InchesPerPlotterUnit = 0.00096;
constexpr double MetafileUnitsPerInch = 1000;
/// Of a plot that is a single point.
constexpr double PointPlotSide = 100;

/// The first pass: finds the extent of what is drawn, and the pens.
class Survey : public PlotPass {
public:
    void move(const PlotState& state) override { rest(state); }

    void rest(const PlotState& state) override
    {
        if (state.penDown)
            include(state.position, state);
    }

    void label(const PlotState& state, std::string_view /*text*/, double endX) override
    {
        // Even an empty label takes up the height of its cell.
        include(state.position, state);
        const double height = state.turned() ? -state.characterSize.y : state.characterSize.y;
        include({endX, state.position.y + height}, state);
    }

    /// The end of the base line also belongs to the plot.
    void labelEnd(const PlotState& state) override { include(state.position, state); }

    void selectPen(int pen) override { m_selected.set(pen); }
    bool heedsPaperSize() const override { return true; }

    const PlotArea& extent() const { return m_extent; }

    /// In ascending order of their numbers in the plot, which are folded onto the pens that there are.
    std::vector<int> pens() const
    {
        std::vector<int> pens;
        for (int pen = 1; pen <= HighestPenNumber && pens.size() < PlotPenCount; ++pen) {
            if (m_selected[pen])
                pens.push_back(pen % PlotPenCount);
        }
        return pens;
    }

private:
    void include(PlotPoint point, const PlotState& state)
    {
        const auto& [from, to] = state.window;
        if (point.x < from.x || point.x > to.x || point.y < std::min(from.y, to.y) || point.y > std::max(from.y, to.y))
            return;
        m_extent.from = {std::min(m_extent.from.x, point.x), std::min(m_extent.from.y, point.y)};
        m_extent.to = {std::max(m_extent.to.x, point.x), std::max(m_extent.to.y, point.y)};
    }

    PlotArea m_extent{{32767, 32767}, {-32768, -32768}};
    std::bitset<HighestPenNumber + 1> m_selected;
};

/// Where a plot lies in its metafile.
struct Sheet {
    int width = 0;
    int height = 0;
    Rect drawing;
    double shrink = 1;  ///< below 1 for a plot that would be too large for a metafile
};

Sheet layOut(PlotPoint plotSize, double margin)
{
    const auto side = [margin](double size) {
        return (size + margin * size) * InchesPerPlotterUnit * MetafileUnitsPerInch;
    };
    double width = side(plotSize.x);
    double height = side(plotSize.y);

    // A plot without width or height lies in the middle of a square.
    const double longest = std::max(width, height);
    if (std::min(width, height) < 1)
        width = height = longest < 1 ? PointPlotSide : longest;

    Sheet sheet;
    if (longest > platform::LargestMetafileExtent)
        sheet.shrink = platform::LargestMetafileExtent / longest;
    sheet.width = std::max(platform::truncateToInt(width * sheet.shrink), 1);
    sheet.height = std::max(platform::truncateToInt(height * sheet.shrink), 1);

    const int insetX = platform::truncateToInt((sheet.width + 1) * margin * 0.5);
    const int insetY = platform::truncateToInt((sheet.height + 1) * margin * 0.5);
    sheet.drawing = {insetX, insetY, sheet.width - insetX, sheet.height - insetY};
    return sheet;
}

/// The second pass.
class Drawing : public PlotPass {
public:
    Drawing(const Survey& survey, const Sheet& sheet, const ScreenWindowRecord& record, const PlotSettings& settings)
        : m_extent(survey.extent()),
          m_usedPens(survey.pens()),
          m_sheet(sheet),
          m_colors(record.ColPn),
          m_settings(settings),
          m_metafile(sheet.width, sheet.height, record.ColBg)
    {
        std::ranges::transform(m_colors, m_pens.begin(), [this](Color color) { return m_metafile.createPen(color); });
    }

    void move(const PlotState& state) override
    {
        const Point point = map(state.position, state);
        state.penDown ? m_metafile.lineTo(point) : m_metafile.moveTo(point);
    }

    void label(const PlotState& state, std::string_view text, double /*endX*/) override
    {
        if (text.empty())
            return;
        // The cell reaches below the base line.
        const double half = state.characterSize.y / 2;
        const double drop = !state.turned() ? -half : m_settings.WholeLabels ? half : 0;
        m_metafile.textOut(map({state.position.x, state.position.y + drop}, state), text);
    }

    /// The colours are handed out in reverse: the plot's lowest pen gets the last one.
    void selectPen(int pen) override
    {
        const auto found = std::ranges::find(m_usedPens, pen % PlotPenCount);
        if (found == m_usedPens.end())
            return;
        const auto index = m_usedPens.end() - found - 1;
        m_metafile.selectPen(m_pens[index]);
        m_metafile.setTextColor(m_colors[index]);
    }

    void changeCharacterSize(const PlotState& state) override
    {
        const auto fontSide = [this](double plotterUnits, int extraPercent) {
            return platform::truncateToInt(plotterUnits * InchesPerPlotterUnit * MetafileUnitsPerInch * m_sheet.shrink *
                                           (1 + extraPercent / 100.0));
        };
        const PlotPoint size = state.toPlotterUnits(state.characterSize);
        m_metafile.setFont({.height = fontSide(size.y, m_settings.ExtraHeight),
                            .width = fontSide(size.x, m_settings.ExtraWidth),
                            .weight = m_settings.Weight,
                            .face = m_settings.FaceName});
    }

    ByteArray finish() && { return std::move(m_metafile).finish(); }

private:
    /// How far into a side of the drawing rectangle a coordinate lies.
    static int offset(double distance, double extent, int side)
    {
        if (extent == 0)
            return side / 2;
        return std::min<int>(platform::truncateToInt<std::int16_t>(distance * side / extent + 0.5), side - 1);
    }

    Point map(PlotPoint point, const PlotState& state) const
    {
        const Rect& area = m_sheet.drawing;
        const int x = offset(point.x - m_extent.from.x, m_extent.width(), area.width());
        const int y = offset(point.y - m_extent.from.y, m_extent.height(), area.height());
        return {area.Left + x, state.turned() ? area.Top + y : area.Bottom - y};
    }

    PlotArea m_extent;
    std::vector<int> m_usedPens;
    Sheet m_sheet;
    std::array<Color, PlotPenCount> m_colors;
    std::array<int, PlotPenCount> m_pens{};
    const PlotSettings& m_settings;
    platform::MetafileWriter m_metafile;
};

void rotateTowardsFront(std::array<Color, PlotPenCount>& colors, int places)
{
    std::ranges::rotate(colors, colors.begin() + (places % PlotPenCount + PlotPenCount) % PlotPenCount);
}

}  // namespace

std::optional<ByteArray> renderPlot(std::string_view plot, ScreenWindowRecord& record, const PlotSettings& settings,
                                    int rotation)
{
    Plotter plotter(settings.WholeLabels);
    Survey survey;
    plotter.run(plot, survey);

    const PlotPoint size = plotter.state().toPlotterUnits({survey.extent().width(), survey.extent().height()});
    record.PlotWidth = size.x;
    record.PlotHeight = size.y;
    record.TextPen = static_cast<int>(survey.pens().size());
    if (rotation != 0)
        rotateTowardsFront(record.ColPn, rotation - record.TextPen);
    if (record.TextPen == 0)
        return std::nullopt;

    Drawing drawing(survey, layOut(size, settings.Margin / 100.0), record, settings);
    drawing.changeCharacterSize(plotter.state());  // for a plot that never chooses one
    plotter.run(plot, drawing);
    return std::move(drawing).finish();
}

}  // namespace img
