// From a curve to its harmonic spectrum. A whole number of periods is transformed, so that every harmonic falls
// exactly on a line and no window function is needed.
#pragma once

#include "kw47/spectrum_records.h"

/// Leaves the curve and the blocks alone.
void SpResetResults(SpDataRecord& data);

/// Makes the result blocks for the record's curve. False for lack of memory.
[[nodiscard]] bool SpAllocResults(SpDataRecord& data);

/// Fills in the results, which mean something only when there is no error.
[[nodiscard]] SpError SpCalc1(const SpViewRecord& view, SpDataRecord& data);

/// The RMS value of a line; line 0 is the mean, with its sign. Asking for a line that is not there is reported as a
/// failure of the program, and gives 1.
double SpRmsN(const SpDataRecord& data, int line);
double SpHarmonicMagnitude(const SpDataRecord& data, int harmonic);

double SpNyquist(const SpDataRecord& data);

/// Anything smaller counts as nothing.
inline constexpr double SpNegligible = 5e-19;
