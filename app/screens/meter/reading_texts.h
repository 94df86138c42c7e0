// From the connected instrument's reply to the text of a reading.
#pragma once

#include "app/screens/meter/readings.h"

#include <string>
#include <string_view>

enum class ValueKind {
    Bare = 1,       ///< the program chooses digits and prefix
    Formatted = 3,  ///< mantissa and exponent are shown as they come
};

ValueKind MtValueKind(const MeterReading& reading);

/// The value in the reading's reply, or an empty text if there is none that can be used.
std::string MtParseReply(const MeterReading& reading, std::string_view reply);

/// The finest resolution at which the reading is shown, as a power of ten.
int MtMinExponent(const ReadingFlags& flags);

/// The resolution of `RawValue`, which need not be that of the list of readings.
int MtRawExponent(const MeterReading& reading);

/// Sets `ValueText` from a `RawValue` that is not empty, and returns the power of ten of its unit prefix. For a
/// relative reading of a 31x model it asks the instrument for the sub reading.
int MtFormatValue(MeterReading& reading);
