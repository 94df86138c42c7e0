// kw47fft: the steps from a curve to its spectrum. Every level must be real. Counts are in points, and reading stops
// where a block ends. Blocks other than the curve's hold doubles. The library keeps no state.
#pragma once

#include "kw47/elements.h"
#include "kw47/export.h"
#include "kw47/wave_records.h"

#include <cstdint>

/// The frequency at which the first `points` swing between two thresholds; 0 without a period. With a `hysteresis` of 1
/// the thresholds are `low` and `high`, with 0 both lie in the middle.
KW47_EXPORT(fft, FftCalcFundFreq,
            double(const CurveBlock& block, int points, double interval, std::int32_t low, std::int32_t high,
                   double hysteresis));

/// The exact RMS value of the straight segments over the first `intervals`.
KW47_EXPORT(fft, FftCalcRMS, double(const CurveBlock& block, int intervals, double levelUnit, double yOffset));

/// Interpolates `outputCount` values from the first `inputCount` samples.
KW47_EXPORT(fft, FftResample,
            void(const CurveBlock& block, double levelUnit, double yOffset, int inputCount, int outputCount,
                 double inputSpacing, double outputSpacing, ElemBlock output));

/// Transforms `n` real values in place. Line 0 becomes their mean and lines 1 to n/2 RMS amplitudes; the others are
/// not scaled. False unless `n` is a power of two that both blocks can hold.
KW47_EXPORT(fft, FftCalc, bool(ElemBlock real, ElemBlock imaginary, int n));

/// Line 0 keeps its sign.
KW47_EXPORT(fft, FftCalcMag, void(ElemBlock real, ElemBlock imaginary, ElemBlock magnitudes, int n));

/// The largest absolute value among the lines `first * stride` to `last * stride`.
KW47_EXPORT(fft, FftCalcMaxRMS, double(ElemBlock magnitudes, int first, int last, int stride));

/// From the harmonics below line `count`, which lie `stride` lines apart; 0 when there are none.
KW47_EXPORT(fft, FftCalcKfactor, double(ElemBlock magnitudes, int count, int stride));
