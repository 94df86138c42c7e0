// The steps that work on the lines of a spectrum.
#include "kw47/fft.h"

#include <algorithm>
#include <cmath>

void FftCalcMag(ElemBlock real, ElemBlock imaginary, ElemBlock magnitudes, int n)
{
    const LockedElems<const double> re(real, n);
    const LockedElems<const double> im(imaginary, n);
    const LockedElems<double> lines(magnitudes, n);
    const std::size_t count = std::min({re.size(), im.size(), lines.size()});
    for (std::size_t i = 0; i < count; ++i)
        lines[i] = i == 0 ? re[0] : std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

double FftCalcMaxRMS(ElemBlock magnitudes, int first, int last, int stride)
{
    const LockedElems<const double> lines(magnitudes);
    double largest = 0;
    for (std::int64_t k = std::max(first, 0); stride > 0 && k <= last && k * stride < std::ssize(lines); ++k)
        largest = std::max(largest, std::abs(lines[k * stride]));
    return largest;
}

double FftCalcKfactor(ElemBlock magnitudes, int count, int stride)
{
    const LockedElems<const double> lines(magnitudes, count);
    double power = 0;
    double weighted = 0;
    for (std::int64_t harmonic = 1; stride > 0 && harmonic * stride < std::ssize(lines); ++harmonic) {
        const double square = lines[harmonic * stride] * lines[harmonic * stride];
        power += square;
        weighted += square * static_cast<double>(harmonic * harmonic);
    }
    return power > 0 ? weighted / power : 0;
}
