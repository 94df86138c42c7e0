/*
 * Finds fonts and rectangles by trial: the picture is laid out and measured, and a font shrinks
 * before the next attempt. The height is settled first, starting from the default font; the width
 * then starts from the fonts this leaves. Both passes write into the layout record itself, so
 * later measurements build on earlier ones. The tables get their places last, when the plot no
 * longer changes.
 */
#include "app/waveforms/spectrum/layout.h"

#include "app/link/result_code.h"
#include "app/services/drawing.h"
#include "app/services/string_tools.h"
#include "app/waveforms/graph/cursor_marks.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/geometry.h"
#include "app/waveforms/spectrum/side_panel.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "app/windows/view.h"

#include <algorithm>

using platform::DeviceContext;

namespace {

// In pixels. It keeps the plot's width and height above zero, even if the plot then reaches into
// the margins of a tiny picture.
constexpr int SmallestPlot = 10;

// Holds references into the spectrum's own layout record, so each step takes effect there at once.
// The y title and the error lines are fetched once, as they do not depend on the fonts.
// `fitHeight` has to run before `fitWidth`.
class Fitter {
public:
    Fitter(DeviceContext& box, Spectrum& spectrum)
        : m_box(box),
          m_spectrum(spectrum),
          m_layout(spectrum.Layout),
          m_fonts(m_layout.Fonts),
          m_yTitle(SpScaleYTitle(spectrum)),
          m_errorLines(SpErrorLines(spectrum.Data.ErrorCode))
    {
    }

    void fitHeight()
    {
        PbDefaultFont(m_box);
        m_fonts.Graph = m_box.font();
        // The x scale borrows the graph font for now, since its own depends on the plot width,
        // which is known only in `fitWidth`.
        do {
            m_fonts.XScale = m_fonts.Graph;
            placeTopAndBottom();
        } while (!highEnough() && PbShrinkFontSpec(m_box, m_fonts.Graph));

        // The tables start from the graph font, and the graph then takes over the font they end up
        // with.
        m_fonts.Table = m_fonts.Graph;
        SpFitTables(m_box, m_spectrum);
        m_fonts.Graph = m_fonts.Table;

        // The y scale gets the smaller of two fonts: the one found for its divisions in this
        // height, and the graph font.
        PbFontForHeight(m_box, m_layout.RenderRect.height() - 1, SpYDivisions);
        m_fonts.YScale = m_box.font().Size < m_fonts.Graph.Size ? m_box.font() : m_fonts.Graph;
    }

    void fitWidth()
    {
        // The order matters: the x scale font depends on the plot width, and the plot height on
        // the x scale font. All three steps are repeated because any shrunk font can move the
        // edges.
        do {
            placeLeftAndRight();
            fitXScaleFont();
            placeTopAndBottom();
        } while (!wideEnough() && shrinkOneFont());
    }

private:
    // Returns the one shared box. A reference kept from an earlier call measures in the new font
    // after the next call.
    const DeviceContext& inFont(const FontSpec& font)
    {
        PbSetFont(m_box, font);
        return m_box;
    }

    int plotWidth() const { return m_layout.PlotRect.Right - m_layout.PlotRect.Left; }

    void placeTopAndBottom()
    {
        const int titleBand = inFont(m_fonts.Graph).textHeight() + SpGapV(m_layout, GraphMargin);
        const int clearance = SpGapV(m_layout, SpPlotClearance);
        // Cursor heads stand above the plot and need more room than the plain clearance.
        const int headroom =
            WinCursorsShown(m_layout.Window) ? CursorHeadroom(SpGapV(m_layout, CursorHeadSize)) : clearance;
        m_layout.XLabelHeight = inFont(m_fonts.XScale).textHeight();
        Rect& plot = m_layout.PlotRect;
        plot.Top = m_layout.RenderRect.Top + titleBand + headroom;
        // The band at the bottom is for the x title. With a picture from 0 to 400, a band of 20, a
        // clearance of 5, labels 12 high and no cursors, the plot runs from 25 to 358; that
        // distance is odd, so the bottom moves to 359.
        plot.Bottom = m_layout.RenderRect.Bottom - titleBand - 2 * clearance - m_layout.XLabelHeight;
        plot.Bottom = std::max(plot.Bottom, plot.Top + SmallestPlot);
        // The middle grid line needs a row of its own.
        plot.Bottom += (plot.Bottom - plot.Top) % 2;
    }

    void placeLeftAndRight()
    {
        const auto labelWidth = [this](double value) {
            return inFont(m_fonts.YScale).textWidth(SpScaleYText(m_spectrum, value, YTextForm::Axis).Number);
        };
        // Only the labels at both ends of the axis are measured. The width must be stored before
        // `SpYTitleLeft` is called below, which reads it.
        m_layout.YLabelWidth = std::max(labelWidth(SpScaleYMax(m_spectrum)), labelWidth(SpScaleYLower(m_spectrum)));

        const DeviceContext& box = inFont(m_fonts.Graph);
        // A vertical title takes up one line height of the width, and its text length counts in
        // `highEnough` instead.
        const int titleWidth = m_spectrum.View.VertYLabel ? box.textHeight() : box.textWidth(m_yTitle);
        const int panel = m_layout.PanelWidth != 0 ? m_layout.PanelWidth + SpGapH(m_layout, ColumnGap) : 0;
        Rect& plot = m_layout.PlotRect;
        plot.Left = SpYTitleLeft(m_layout) + titleWidth + SpGapH(m_layout, ColumnGap);
        plot.Right =
            std::max(m_layout.RenderRect.Right - SpGapH(m_layout, GraphMargin) - panel, plot.Left + SmallestPlot);
    }

    /// The font shrinks only when not even every fourth bar has room for its label.
    void fitXScaleFont()
    {
        // 40 bars need room for 10 labels. With fewer than 4 bars the division gives 0, so one
        // label is the least.
        const int labels = std::max(m_spectrum.View.BarsShown / 4, 1);
        // Starts again from the graph font each round, as that may have shrunk since the last.
        m_fonts.XScale = m_fonts.Graph;
        while (SpXLabelWidth(inFont(m_fonts.XScale), m_spectrum) * labels > plotWidth()) {
            if (!PbShrinkFontSpec(m_box, m_fonts.XScale))
                break;
        }
    }

    bool highEnough()
    {
        const DeviceContext& box = inFont(m_fonts.Graph);
        const int titleHeight = m_spectrum.View.VertYLabel ? box.textWidth(m_yTitle) : box.textHeight();
        const int errorHeight = PbTextLinesHeight(box, m_errorLines) + box.textHeight();
        // For a height of 401 the plot has to exceed 300, or more if the title or the error text
        // needs it.
        const int share = (m_layout.RenderRect.height() - 1) * 3 / 4;
        return m_layout.PlotRect.height() > std::max({titleHeight, errorHeight, share});
    }

    bool wideEnough()
    {
        const DeviceContext& box = inFont(m_fonts.Graph);
        // Ten bars or more get half of the picture, and a single one an eleventh.
        const int share = (m_layout.RenderRect.width() - 1) / std::max(12 - m_spectrum.View.BarsShown, 2);
        return plotWidth() >=
               std::max({share, box.textWidth(SpScaleXTitle(m_spectrum)), box.textWidth(m_spectrum.View.GraphTitle),
                         PbTextLinesWidth(box, m_errorLines) + box.textWidth("  ")});
    }

    /// The largest goes first.
    bool shrinkOneFont()
    {
        const bool tableIsLargest = m_fonts.Table.Size > std::max(m_fonts.Graph.Size, m_fonts.YScale.Size);
        // Another table font changes the panel, so the tables are fitted again before the next
        // round. If the table font cannot shrink, one of the others is tried.
        if (m_layout.PanelWidth != 0 && tableIsLargest && PbShrinkFontSpec(m_box, m_fonts.Table)) {
            SpFitTables(m_box, m_spectrum);
            return true;
        }
        // At equal sizes the graph font shrinks first, and the y scale follows once it is the
        // larger.
        return PbShrinkFontSpec(m_box, m_fonts.YScale.Size > m_fonts.Graph.Size ? m_fonts.YScale : m_fonts.Graph);
    }

    // Members are initialised in this order, and `m_fonts` refers into `m_layout`, so it has to
    // come after it.
    DeviceContext& m_box;
    Spectrum& m_spectrum;
    SpLayoutRecord& m_layout;
    SpFonts& m_fonts;
    const std::string m_yTitle;
    const std::vector<std::string> m_errorLines;
};

}  // namespace

void SpLayoutFit(DeviceContext& box, Spectrum& spectrum)
{
    Fitter fitter(box, spectrum);
    fitter.fitHeight();
    fitter.fitWidth();
    SpPlaceTables(box, spectrum.Layout);
}

int SpXLabelWidth(const DeviceContext& box, const Spectrum& spectrum)
{
    // The label of the last bar shown stands for all of them. The blanks keep neighbouring labels
    // apart.
    return box.textWidth(' ' + SpScalePosText(spectrum, SpScaleLastShown(spectrum)).Number + ' ');
}

std::vector<std::string> SpErrorLines(SpError error)
{
    if (error == SpError::None)
        return {};
    // The cast needs the values of `SpError` to be result codes as well.
    return StrSplitLines(ErrTextOf(static_cast<ResultCode>(error)).Text);
}
