// A stream holds units as codes.
#pragma once

#include <string_view>

namespace cur {

/// A stream knows the units of the codes 0 to 34.
inline constexpr int UnitCodeCount = 35;

/// Goes by the first characters, so that "Volt" and "V" are the same. 0 for a unit without a code.
int unitCode(std::string_view text);

/// Empty for an unknown code.
std::string_view unitText(int code);

}  // namespace cur
