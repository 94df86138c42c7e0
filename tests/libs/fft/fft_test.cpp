#include "kw47/fft.h"
#include "tests/libs/test_curve.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace {

using std::numbers::sqrt2;
using Values = std::vector<double>;

struct Doubles : ScopedBlock {
    explicit Doubles(const Values& values) : ScopedBlock(TestCurve::blockOf(values)) {}
    explicit Doubles(std::size_t count) : Doubles(Values(count, 99)) {}

    Values values() const
    {
        const LockedElems<const double> locked(handle());
        return {locked.begin(), locked.end()};
    }
};

TEST(Spectrum, OfASineThroughAllSteps)
{
    constexpr double Interval = 1e-3;
    constexpr double Unit = 1e-4;
    LevelList levels;
    for (int i = 0; i <= 1000; ++i)
        levels.push_back(static_cast<int>(std::lround(20000 * std::sin(2 * std::numbers::pi * i / 100))));
    const TestCurve curve({levels});
    const CurveBlock& block = curve.Blocks[0];

    EXPECT_NEAR(FftCalcFundFreq(block, 1001, Interval, -20000, 20000, 0.5), 10, 1e-9);
    EXPECT_NEAR(FftCalcRMS(block, 1000, Unit, 0), 2 / sqrt2, 1e-3);
    const Doubles re(1024);
    const Doubles im(1024);
    const Doubles magnitudes(1024);
    FftResample(block, Unit, -0.5, 1001, 1024, Interval, 1.0 / 1024, re.handle());
    ASSERT_TRUE(FftCalc(re.handle(), im.handle(), 1024));
    FftCalcMag(re.handle(), im.handle(), magnitudes.handle(), 501);
    EXPECT_NEAR(magnitudes.values()[0], -0.5, 1e-6);
    EXPECT_NEAR(magnitudes.values()[10], 2 / sqrt2, 1e-3);
    EXPECT_LT(FftCalcMaxRMS(magnitudes.handle(), 11, 500, 1), 1e-3);
    EXPECT_NEAR(FftCalcKfactor(magnitudes.handle(), 500, 10), 1, 1e-3);
}

TEST(Transform, AgreesWithFftw)
{
    std::mt19937 random(1);
    for (const int n : {1, 2, 4, 8, 64, 16384}) {
        Values input(n);
        std::ranges::generate(input, [&] { return std::uniform_real_distribution(-1.0, 2.0)(random); });
        std::vector<std::complex<double>> expected(input.begin(), input.end());
        auto* data = reinterpret_cast<fftw_complex*>(expected.data());
        fftw_plan plan = fftw_plan_dft_1d(n, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
        fftw_execute(plan);
        fftw_destroy_plan(plan);

        const Doubles re(input);
        const Doubles im(n);
        ASSERT_TRUE(FftCalc(re.handle(), im.handle(), n));
        const Values real = re.values();
        const Values imaginary = im.values();
        for (int k = 0; k < n; ++k) {
            const double scale = k == 0 ? 1.0 / n : k <= n / 2 ? sqrt2 / n : 1;
            ASSERT_LT(std::abs(std::complex(real[k], imaginary[k]) - expected[k] * scale), 1e-10) << n << ' ' << k;
        }
    }
}

TEST(Transform, RefusesLengthsThatDoNotFit)
{
    const Doubles re(8);
    const Doubles im(8);
    for (const int n : {0, -8, 6, 16})
        EXPECT_FALSE(FftCalc(re.handle(), im.handle(), n)) << n;
    EXPECT_FALSE(FftCalc(re.handle(), 0, 8));
}

TEST(Fundamental, IgnoresRippleAndMissedPeriods)
{
    const auto frequency = [](const TestCurve& curve, int points = 1000) {
        return FftCalcFundFreq(curve.Blocks[0], points, 1, 0, 8, 0.5);
    };
    EXPECT_EQ(frequency(TestCurve({{0, 8, 3, 7, 0, 8, 3, 7, 0, 8}})), 0.25);
    EXPECT_EQ(frequency(TestCurve({{8, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0, 8, 8, 0, 0, 8, 8, 0}})), 0.25);
    EXPECT_EQ(frequency(TestCurve({{0, 8, 0, 8}}, {0, 10, 30, 40})), 1.0 / 30);

    EXPECT_EQ(frequency(TestCurve({{0, 8, 0, 8}}), 4), 0.5);
    EXPECT_EQ(frequency(TestCurve({{0, 8, 0, 8}}), 3), 0);
    EXPECT_EQ(frequency(TestCurve({{0, 8, 0, 8}}, {5, 5, 5, 5})), 0);
    EXPECT_EQ(frequency(TestCurve({{4, 4, 4}})), 0);
    EXPECT_EQ(frequency(TestCurve()), 0);
}

TEST(Rms, IsThatOfTheStraightSegments)
{
    EXPECT_DOUBLE_EQ(FftCalcRMS(TestCurve({{0, 2}}).Blocks[0], 100, 1, 0), std::sqrt(4.0 / 3));
    EXPECT_DOUBLE_EQ(FftCalcRMS(TestCurve({{4, 4, 4, 90}}).Blocks[0], 2, 0.5, 1), 3);
    EXPECT_DOUBLE_EQ(FftCalcRMS(TestCurve({{7, 0, 4}}, {0, 0, 10}).Blocks[0], 5, 1, 0), std::sqrt(4.0 / 3));
    EXPECT_EQ(FftCalcRMS(TestCurve({LevelList{5}}).Blocks[0], 10, 1, 0), 0);
}

// Before the first point of an indexed block the first value holds; past the last sample the line through the last two
// goes on, for the last point of a spectrum may lie up to half an interval beyond it.
TEST(Resampling, HoldsTheStartAndContinuesTheEnd)
{
    const Doubles output(6);
    FftResample(TestCurve({{10, 30, 50, 70}}, {2, 6, 6, 8}).Blocks[0], 1, 0, 100, 100, 0.5, 1, output.handle());
    EXPECT_EQ(output.values(), (Values{10, 10, 20, 30, 70, 90}));
    FftResample(TestCurve({{0, 10, 20, 30}}).Blocks[0], 1, 0, 4, 6, 1, 1, output.handle());
    EXPECT_EQ(output.values(), (Values{0, 10, 20, 30, 40, 50}));
    FftResample(TestCurve({{0, 10, 20, 30}}).Blocks[0], 0.5, 2, 3, 2, 1, 3, output.handle());
    EXPECT_EQ(output.values(), (Values{2, 17, 20, 30, 40, 50}));
    FftResample(TestCurve({LevelList{3}}).Blocks[0], 2, 1, 100, 6, 1, 1, output.handle());
    EXPECT_EQ(output.values(), Values(6, 7));
}

TEST(Lines, AreTakenAtTheirStride)
{
    const Doubles lines(Values{50, 9, 1, 9, 0, 9, -1, 9, 3});
    EXPECT_EQ(FftCalcKfactor(lines.handle(), 8, 2), 5);
    EXPECT_EQ(FftCalcKfactor(lines.handle(), 8, 0), 0);
    EXPECT_EQ(FftCalcMaxRMS(lines.handle(), 2, 3, 2), 1);
    EXPECT_EQ(FftCalcMaxRMS(lines.handle(), 1, 0x7FFFFFFF, 2), 3);
}

}  // namespace
