// What the measuring cursors of waveforms and of spectra look like, and how near the mouse must be to take one.
#pragma once

#include "platform/device_context.h"

#include <span>
#include <vector>

/// A cursor that is out of view waits so many pixels beside the plot.
inline constexpr int CursorWaitingDistance = 2;
/// Of the triangle above the plot, at the window's default size.
inline constexpr int CursorHeadSize = 3;

struct CursorMark {
    int Number = 0;
    ::Color Color = Black;
    int X = 0;
    std::vector<int> Rows;  ///< where it meets a curve or a bar; those outside the plot are not marked
};

/// The rows that head and number take above the plot.
int CursorHeadroom(int headSize);

/// Inverts the picture under the marks, so that a second call removes them. What two marks share is inverted once, in
/// the colour of the first: to move one of them, remove all and put all back.
void InvertCursorMarks(platform::DeviceContext& box, const Rect& plot, int headSize, std::span<const CursorMark> marks);

/// The number of the nearest mark within reach of column `x`, or of the first of equally near ones; 0 for none.
int NearestCursorMark(std::span<const CursorMark> marks, int x);
