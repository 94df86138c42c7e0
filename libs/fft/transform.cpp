// The input is real, so even and odd values are transformed together as one complex sequence of half the length, and
// told apart afterwards.
#include "kw47/fft.h"
#include "platform/shield.h"

#include <bit>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

namespace {

using Complex = std::complex<double>;

/// The library's product also looks for infinities, which takes longer than the product itself.
Complex times(const Complex& a, const Complex& b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

/// Element `span + k` is exp(-i pi k / span), for each power of two `span` up to `half`.
std::vector<Complex> twiddles(std::size_t half)
{
    std::vector<Complex> factors(2 * half, 1);
    for (std::size_t span = 2; span <= half; span *= 2) {
        const Complex step = std::polar(1.0, -std::numbers::pi / static_cast<double>(span));
        for (std::size_t k = 0; k < span / 2; ++k) {
            factors[span + 2 * k] = factors[span / 2 + k];
            factors[span + 2 * k + 1] = times(factors[span / 2 + k], step);
        }
    }
    return factors;
}

/// Pairs of values as complex numbers, in bit-reversed order.
std::vector<Complex> packed(std::span<const double> values)
{
    std::vector<Complex> pairs(values.size() / 2);
    std::size_t reversed = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = {values[2 * reversed], values[2 * reversed + 1]};
        // Counting flips the trailing ones and the bit above them; here the same happens from the other end.
        reversed ^= pairs.size() - (pairs.size() >> (std::countr_one(i) + 1));
    }
    return pairs;
}

void butterflies(std::span<Complex> data, std::span<const Complex> factors)
{
    for (std::size_t span = 1; span < data.size(); span *= 2) {
        for (std::size_t group = 0; group < data.size(); group += 2 * span) {
            for (std::size_t k = 0; k < span; ++k) {
                const Complex turned = times(factors[span + k], data[group + span + k]);
                data[group + span + k] = data[group + k] - turned;
                data[group + k] += turned;
            }
        }
    }
}

void transform(std::span<double> real, std::span<double> imaginary)
{
    const std::size_t n = real.size();
    const std::size_t half = n / 2;
    imaginary[0] = 0;
    if (half == 0)
        return;
    const std::vector<Complex> factors = twiddles(half);
    std::vector<Complex> data = packed(real);
    butterflies(data, factors);

    const double toRms = std::numbers::sqrt2 / static_cast<double>(n);
    real[0] = (data[0].real() + data[0].imag()) / static_cast<double>(n);
    real[half] = (data[0].real() - data[0].imag()) * toRms;
    imaginary[half] = 0;
    for (std::size_t k = 1; k < half; ++k) {
        const Complex mirror = std::conj(data[half - k]);
        const Complex even = (data[k] + mirror) * 0.5;
        const Complex odd = times(data[k] - mirror, {0, -0.5});
        const Complex line = even + times(factors[half + k], odd);
        real[k] = line.real() * toRms;
        imaginary[k] = line.imag() * toRms;
        real[n - k] = line.real();
        imaginary[n - k] = -line.imag();
    }
}

}  // namespace

bool FftCalc(ElemBlock real, ElemBlock imaginary, int n)
{
    const LockedElems<double> re(real, n);
    const LockedElems<double> im(imaginary, n);
    if (std::ssize(re) != n || std::ssize(im) != n || !std::has_single_bit(re.size()))
        return false;
    return platform::shielded(false, [&] {
        transform(re, im);
        return true;
    });
}
