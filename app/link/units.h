// The units and numbers in the instruments' data, as texts.
#pragma once

#include <string>
#include <string_view>

/// "V", "Ohm" and so on; empty for code 0, and "??" for an unknown one.
std::string_view InsUnitName(int code);
/// The same with the codes of the 313, which differ from 20 on.
std::string_view InsUnitName2(int code);

/// The unit in the user's language. One that is not known comes back as it is.
std::string InsUnitDisplayText(std::string_view unit);

/// Five digits without a point, and the exponent: 0.00123 gives "12300E-7".
std::string InsFmtSci(double value);
