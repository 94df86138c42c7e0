// The x and y values of a trace as texts, for axes, tables, readouts and the scale dialog.
#pragma once

#include "app/services/number_text.h"
#include "kw47/wave_records.h"

#include <string>
#include <string_view>

enum class Precision {
    Resolution,  ///< scale values are multiples of it
    Display,     ///< texts show digits down to it; never finer than the resolution
};

/// The finest x exponent among the window's curves; 0 when it has none.
int WavScaleXExp(int window, Precision precision);

/// The exponent of the prefix that all x values, or all y values, of the trace share.
int WavScaleXDigits(int trace);
int WavScaleYDigits(int trace);

/// The x values are seconds, and are written as clock times.
bool WavScaleXIsTime(const WaveDataRecord& curve);
/// That goes for every trace, and there is one.
bool WavScaleXIsTimeAll(int window);

// With the trace's shared prefix. "Text" joins number and unit.

ValueText WavScaleXValueNumber(double value, int trace);
std::string WavScaleXValueText(double value, int trace);
ValueText WavScaleYValueCore(double value, int prefixExponent, int trace);
ValueText WavScaleYValueNumber(double value, int trace);
std::string WavScaleYValueText(double value, int trace);

/// The value of a level of the current curve, or the word for a special level. Empty without samples.
ValueText WavScaleLevelText(int level, int trace);

// With the value's own prefix and without trailing zeros. `perDivision` appends "/div" to the unit.

ValueText WavScaleXValueParts(double value, int trace, bool perDivision);
std::string WavScaleXValueTextDiv(double value, int trace, bool perDivision);
ValueText WavScaleYValueParts(double value, int trace, bool perDivision);
std::string WavScaleYValueTextDiv(double value, int trace, bool perDivision);

/// Without the zeros that end its fraction, and without a separator that would be left at the end.
std::string WavScaleTrimZeros(std::string_view number);
