// The 31x models send their main readings as bare numbers. This cuts them to the digits that their display shows.
#pragma once

#include "app/link/setup_values.h"
#include "app/screens/meter/readings.h"

#include <string>
#include <string_view>

struct ShownValue {
    std::string Digits;
    int Prefix = 0;  ///< The power of ten of the unit prefix.

    bool operator==(const ShownValue&) const = default;
};

/// `value` has a whole number as its mantissa. `reference` chooses the range: it is the value itself or, with
/// `flags.Companion`, that of the input's sub reading.
ShownValue MtFormatDisplay(std::string_view value, double reference, const ReadingFlags& flags,
                           const InputRange& range);

/// The prefix that goes with an overload: that of the input's range.
int MtOverloadPrefix(const ReadingFlags& flags, const InputRange& range);

/// The prefix for a value in that decade. As on the display, tens and hundreds of micro are shown as milli.
int MtEngExponent(int decade);
