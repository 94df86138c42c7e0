// What the scales of a trace show, and the values that they may take. The x scale is common to a window's traces.
// A trace without a curve has no limits of its own, and is left out of those of its window.
#pragma once

#include "app/services/general.h"
#include "kw47/wave_records.h"

struct ScaleRange {
    double Low = 0;
    double High = 0;

    constexpr double clamp(double value) const { return DblClamp(value, Low, High); }
};

// What the grid shows.

double WavScaleXStart(int trace);
double WavScaleXSpan(int trace);
double WavScaleXRight(int trace);
double WavScaleYSpan(int trace);
double WavScaleYTop(int trace);

int WavScaleFirstPoint(int trace);
int WavScaleLastPoint(int trace);
/// All samples, or for a partial view the number of intervals in it.
int WavScaleVisibleCount(int trace);
/// Every sample of every trace is in view.
bool WavScaleAllFit(int window);

// The x per division: from one sample, to the rung at which all data fit.

double WavScaleXDivMinCurve(const WaveDataRecord& curve);
double WavScaleXDivMin(int window);
double WavScaleFitXDivCurve(const WaveDataRecord& curve);
double WavScaleFitXDiv(int window);
ScaleRange WavScaleXDivRange(int window);
double WavScaleMinSampleInterval(int window);

// The x start.

double WavScaleCurveXBegin(int trace);
double WavScaleWinXMin(int window);
/// The least start, in whole divisions from the curve's begin, at which its newest sample is in view.
double WavScaleXStartFollow(int trace);
double WavScaleXStartMax(int window);
ScaleRange WavScaleXStartRange(int window);

// The y per division: from one level, to the rung at which the whole span of levels fits.

double WavScaleYDivMin(const WaveDataRecord& curve);
double WavScaleFitYDiv(const WaveDataRecord& curve);
ScaleRange WavScaleYDivRange(const WaveDataRecord& curve);

// The y centre. All traces may move as far as the one that needs most to bring its data to the opposite edge.

/// How many divisions the view can move towards lower and towards higher values.
ScaleRange WavScaleXExtentDivs(int window);
ScaleRange WavScaleYExtentDivs(int window);
double WavScaleYCentreMin(int trace);
double WavScaleYCentreMax(int trace);
ScaleRange WavScaleYCentreRange(int trace);

// The values with the widest texts, by which columns are sized.

double WavScaleYHighest(int trace);
double WavScaleYLowest(int trace);
double WavScaleXStartLargest(int trace);
double WavScaleYCentreLargest(int trace);
double WavScaleXDataMaxAbs(int window);
double WavScaleYDataAbsMax(const WaveDataRecord& curve);

// Rounding to the resolution. The scales per division are first raised to their minimum.

double WavScaleRoundX(double value, int window);
double WavScaleRoundY(double value, const WaveDataRecord& curve);
double WavScaleClampXDiv(double value, int window);
double WavScaleClampXDivCurve(double value, const WaveDataRecord& curve);
double WavScaleSnapYDiv(double value, const WaveDataRecord& curve);

/// Into `WavScaleXStartRange`.
double WavScaleClampXStart(double value, int window);
