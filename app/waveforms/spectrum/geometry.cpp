/*
 * Converts distances, bars and values into coordinates of the picture. `BarGeometry` takes the
 * axis range and the largest bar once, in its constructor, so a change of scale or data calls for
 * a new object. The plot rectangle is read again at each call.
 */
#include "app/waveforms/spectrum/geometry.h"

#include "app/services/general.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "app/windows/window_table.h"
#include "platform/numbers.h"

int SpGapH(const SpLayoutRecord& layout, int pixels)
{
    return ScaleCount(pixels, layout.RenderRect.Right, WindowTable[layout.Window].DefGraphWidth);
}

int SpGapV(const SpLayoutRecord& layout, int pixels)
{
    return ScaleCount(pixels, layout.RenderRect.Bottom, WindowTable[layout.Window].DefGraphHeight);
}

int SpYLabelRight(const SpLayoutRecord& layout)
{
    return layout.RenderRect.Left + SpGapH(layout, GraphMargin) + layout.YLabelWidth;
}

int SpYTitleLeft(const SpLayoutRecord& layout)
{
    return SpYLabelRight(layout) + 2;
}

BarGeometry::BarGeometry(const Spectrum& spectrum)
    : m_spectrum(spectrum),
      m_first(SpScaleFirstShown(spectrum)),
      m_shown(SpScaleBarsShown(spectrum)),
      m_largestBar(SpLargestBar(spectrum)),
      m_bottomValue(SpScaleYLower(spectrum)),
      m_topValue(SpScaleYMax(spectrum))
{
}

int BarGeometry::SpBarX(int bar) const
{
    const Rect& plot = m_spectrum.Layout.PlotRect;
    // Multiplying before dividing keeps rounding errors from adding up: three bars in a plot from
    // 100 to 200 have their edges at 100, 133, 166 and 200.
    return plot.Left + (plot.Right - plot.Left) * (bar - m_first) / m_shown;
}

int BarGeometry::SpBarCentreX(int bar) const
{
    return (SpBarX(bar) + SpBarX(bar + 1)) / 2;
}

int BarGeometry::SpBarTopY(int bar) const
{
    const Rect& plot = m_spectrum.Layout.PlotRect;
    // The share of the plot height that lies above the bar. On an axis from 0 to 100, a value of
    // 75 gives 0.25, and 120 gives -0.2, which is above the plot.
    const double belowTop = (m_topValue - value(bar)) / (m_topValue - m_bottomValue);
    return platform::roundToInt<std::int16_t>(plot.Top + belowTop * (plot.Bottom - plot.Top));
}

double BarGeometry::value(int bar) const
{
    return SpScaleYValue(m_spectrum, SpBarMagnitude(m_spectrum, bar), m_largestBar);
}
