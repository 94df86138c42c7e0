// The four values that the scale dialog sets: how each reads, what may be typed for it, and what its list offers.
#pragma once

#include "app/waveforms/scales/setters.h"

#include <string>
#include <string_view>
#include <vector>

enum class ScaleValue { YPerDiv, YCentre, XPerDiv, XStart };
/// For tables by value. Follows the last value.
inline constexpr std::size_t ScaleValueCount = static_cast<std::size_t>(ScaleValue::XStart) + 1;

struct ScaleChoices {
    std::vector<std::string> Entries;
    bool Complete = true;  ///< otherwise it holds only the values around the present one
};

// `trace` has a curve.

std::string ScaleValueText(ScaleValue value, int trace);
ScaleChoices ScaleValueChoices(ScaleValue value, int trace);
std::string ScaleValueAllowed(ScaleValue value, int trace);

/// Draws the window if it changes. A text that is no value of the axis is out of range.
ScaleResult ScaleValueSet(ScaleValue value, int trace, std::string_view text);

/// The message that names the values which are allowed.
void ScaleValueShowRange(ScaleValue value, int trace);
