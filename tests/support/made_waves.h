// Waveform windows with curves of the test's own choosing, and a mouse to use on them.
#pragma once

#include "platform/graphics.h"

#include <QEvent>

#include <string>
#include <vector>

using Levels = std::vector<int>;

Levels FlatLevels(int count, int level);
/// A square wave with 100 samples to a period, which begins at `amplitude`.
Levels SquareLevels(int count, int amplitude);

/// By default 50 ms of a square wave of 2 V, which just fill the grid at 1 V and 5 ms per division.
struct MadeCurve {
    std::vector<Levels> Blocks = {SquareLevels(500, 200)};
    std::string Interval = "1E-4";
    std::string LevelUnit = "1E-2";
    double XPerDiv = 0.005;
    double YPerDiv = 1;
    double XOrigin = 0;
    int SourceClass = 0;
    int History = 1;  ///< the trace holds the curve so many times
};

/// A drawn, active and unmodified window with one trace for each curve.
int MakeWaves(const std::vector<MadeCurve>& curves = {{}});

/// The pixel at which the window's active trace shows these values.
Point PixelAt(int window, double x, double y);

/// A press, a move with the left button held, or a release, in the window's graph.
void SendMouse(int window, QEvent::Type type, Point point);
void DragMouse(int window, Point from, Point to);
