// Where things lie in the picture of a spectrum.
#pragma once

#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/spectrum/spectrum.h"

/// Above and below the plot. The other distances are those of a waveform graph.
inline constexpr int SpPlotClearance = 5;

// A distance of `pixels` at the window's default size. It shrinks with a smaller picture, and never grows.
int SpGapH(const SpLayoutRecord& layout, int pixels);
int SpGapV(const SpLayoutRecord& layout, int pixels);

// The labels of the y scale end at the first, and its title begins at the second.
int SpYLabelRight(const SpLayoutRecord& layout);
int SpYTitleLeft(const SpLayoutRecord& layout);

/// The places of the bars in the present plot. Making one goes through all bars; asking it costs little.
class BarGeometry {
public:
    /// `spectrum` has no error, and must outlive this.
    explicit BarGeometry(const Spectrum& spectrum);

    /// The left edge. A bar that is not shown lies outside the plot.
    int SpBarX(int bar) const;
    int SpBarCentreX(int bar) const;
    /// Above the plot for a bar that exceeds the axis.
    int SpBarTopY(int bar) const;

    /// The bar's value on the y axis.
    double value(int bar) const;

private:
    const Spectrum& m_spectrum;
    int m_first;
    int m_shown;
    double m_largestBar;
    double m_bottomValue;
    double m_topValue;
};
