// Comparisons, limits and ratios that scales, cursors and layouts share.
#pragma once

#include <algorithm>

// Comparisons at the resolution 10^`exponent`: values that print alike count as equal.

bool DblEqRound(double a, double b, int exponent);
bool DblGeRound(double a, double b, int exponent);
bool DblGtRound(double a, double b, int exponent);
bool DblLeRound(double a, double b, int exponent);
bool DblLtRound(double a, double b, int exponent);
bool DblInRound(double value, double low, double high, int exponent);

// Unlike `std::clamp`, these allow limits that have crossed.

/// `high` wins.
constexpr double DblClamp(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

/// `high` wins.
constexpr int ClampInt(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

/// `low` wins.
constexpr int ClampLong(int value, int low, int high)
{
    return std::max(std::min(value, high), low);
}

constexpr bool InRangeLong(int value, int low, int high)
{
    return low <= value && value <= high;
}

/// `count` * `numerator` / `denominator`, at least 1 and at most `count`. 1 for a denominator of 0.
int ScaleCount(int count, int numerator, int denominator);

/// The largest whole factor by which a size can grow and stay inside an extent; at least 1.
int FitRatio(int extent1, int extent2, int size1, int size2);

inline constexpr float MillimetresPerInch = 25.4F;

constexpr float InchToMm(float inches)
{
    return inches * MillimetresPerInch;
}

constexpr float MmToInch(float millimetres)
{
    return millimetres / MillimetresPerInch;
}
