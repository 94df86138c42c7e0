#include "libs/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using formats::NumberFormat;

/// The C library's notation, with the separator and exponent written as tables have them.
std::string Printed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*E", decimals, value);
    std::string printed = text;
    if (decimals == 0)
        printed.insert(printed.find('E'), 1, '.');
    printed[printed.find('.')] = ',';
    return printed;
}

TEST(NumberFormat, RoundsTiesCarriesAndPowersOfTenAsTheCLibrary)
{
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    struct Case {
        int exponent;
        double value;
        int decimals;  // down to the digit of that power, once rounded
    };
    const Case cases[] = {
        {0, 2.5, 0},  // a tie goes to the even digit
        {0, 3.5, 0},
        {-3, 0.0625, 1},
        {-3, 9.99996, 4},  // carries into the next power
        {-3, -9.99996, 4},
        {-2, 1000, 5},  // exactly a power of ten, and either side of it
        {-2, std::nextafter(1000.0, 0.0), 5},
        {-2, std::nextafter(1000.0, 2000.0), 5},
        {-6, 0.001234, 3},
        {-14, 1.2345678901234567, 14},  // the most digits that a whole number holds
        {-15, 1.2345678901234567, 15},
        {-320, 1.2345678901234567, 40},
        {-6, 1.0E+22, 28},
        {5, -1.79E+308, 40},
    };
    for (const auto& [exponent, value, decimals] : cases)
        EXPECT_EQ(NumberFormat(',', exponent)(value), Printed(value, decimals)) << exponent << ' ' << value;
    EXPECT_EQ(NumberFormat(',', -3)(1E-300), "0,E-03");
}

TEST(NumberFormat, AgreesWithTheCLibraryOnRandomValues)
{
    std::mt19937_64 random(47);
    std::uniform_int_distribution<int> powers(-30, 30);
    std::uniform_real_distribution<double> fractions(-10, 10);
    std::uniform_int_distribution<std::int64_t> wholes(0, 1'000'000'000);
    const NumberFormat full(',');
    for (int draw = 0; draw < 200'000; ++draw) {
        const double value = fractions(random) * std::pow(10.0, powers(random));
        ASSERT_EQ(full(value), Printed(value, 6)) << value;
        // Halves lie on ties at some number of digits.
        const double half = (static_cast<double>(wholes(random)) + 0.5) * std::pow(2.0, powers(random));
        ASSERT_EQ(full(half), Printed(half, 6)) << half;
    }
}

}  // namespace
