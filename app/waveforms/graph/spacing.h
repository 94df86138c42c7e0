// The distances of a waveform graph. They are given in pixels at the window's default size, and shrink with a smaller
// picture; they never grow.
#pragma once

#include "kw47/wave_records.h"
#include "platform/device_context.h"

inline constexpr int GraphMargin = 3;    ///< around the whole picture
inline constexpr int ColumnGap = 5;      ///< between y scales, plot, scroll bar and right-hand column
inline constexpr int PlotClearance = 7;  ///< below the plot, for the trigger mark, and above it without cursors
inline constexpr int BoxPadding = 4;     ///< left and right within the boxes of the right-hand column
inline constexpr int RowGroupGap = 2;    ///< between groups of rows in them

/// Fonts shrink until the plot has this much of the picture's width.
inline constexpr double LeastPlotWidthShare = 0.33;

int WvLayoutX(const WaveWindowRecord& view, int distance);
int WvLayoutY(const WaveWindowRecord& view, int distance);
/// The length of a mark that fits `across` times into the grid's width and `down` times into its height; at least 1.
int WvLayoutFit(const WaveWindowRecord& view, int across, int down);

/// The height of a framed box with `rows` lines in the box's font, and `gaps` gaps between groups of them.
int WvTextRowY(const platform::DeviceContext& box, const WaveWindowRecord& view, int rows, int gaps);
/// Between two such boxes.
int WvTextGap(const platform::DeviceContext& box, const WaveWindowRecord& view);

// The bands of the scroll bars, which are kept free whether these are shown or not, and the line of the x title.

int WavScaleHScrollHeight(const WaveWindowRecord& view);
int WavScaleVScrollWidth(const WaveWindowRecord& view);
int WavScaleVScrollLeft(const WaveWindowRecord& view);
int WavScaleXScaleTop(const WaveWindowRecord& view);
int WavScaleXTitleTop(const WaveWindowRecord& view);
