#include "app/services/general.h"

#include "kw47/gen.h"

#include <cmath>
#include <cstdint>

bool DblEqRound(double a, double b, int exponent)
{
    const double step = std::pow(10.0, exponent);
    return std::abs(GenMultiple(a, step) - GenMultiple(b, step)) < step / 2;
}

bool DblGeRound(double a, double b, int exponent)
{
    return a > b || DblEqRound(a, b, exponent);
}

bool DblGtRound(double a, double b, int exponent)
{
    return a > b && !DblEqRound(a, b, exponent);
}

bool DblLeRound(double a, double b, int exponent)
{
    return a < b || DblEqRound(a, b, exponent);
}

bool DblLtRound(double a, double b, int exponent)
{
    return a < b && !DblEqRound(a, b, exponent);
}

bool DblInRound(double value, double low, double high, int exponent)
{
    return DblGeRound(value, low, exponent) && DblLeRound(value, high, exponent);
}

int ScaleCount(int count, int numerator, int denominator)
{
    if (denominator == 0)
        return 1;
    const std::int64_t scaled = std::int64_t{count} * numerator / denominator;
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(scaled, 1), count));
}

int FitRatio(int extent1, int extent2, int size1, int size2)
{
    if (size1 <= 0 || size2 <= 0)
        return 1;
    return std::max(std::min(extent1 / size1, extent2 / size2), 1);
}
