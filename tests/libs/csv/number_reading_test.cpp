#include "libs/csv/numbers.h"
#include "tests/libs/csv/random_choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iomanip>
#include <string_view>

namespace {

constexpr int Cases = CasesFor(2'000'000);

/// A number as a table may hold it, and whether it is short: at most 15 digits from the first that is not 0, and the
/// power of ten of its last digit within -22..22.
struct DecimalText {
    std::string_view text;
    bool isShort = false;
};

/// Every form that a cell's number takes: any sign, leading zeros, a point anywhere or none, trailing zeros, and an
/// exponent with either letter, any sign and leading zeros, or a letter with no digits behind it. The powers of ten
/// gather at the edges of the short numbers and of a double's range, and the digits at 15 to 17. Made in place, with
/// a separator behind, as millions of them are.
class DecimalTexts : RandomChoices {
public:
    DecimalTexts() : RandomChoices(39) {}

    /// Valid up to the next.
    DecimalText next()
    {
        m_length = 0;
        put(pick({"", "", "-", "+"}));
        const std::size_t digitsStart = m_length;
        for (int zeros = below(4) == 0 ? below(4) : 0; zeros > 0; --zeros)
            put('0');
        const int significant = below(3) == 0 ? 14 + below(4) : below(19);
        for (int i = 0; i < significant; ++i)
            put(static_cast<char>(i == 0 ? '1' + below(9) : below(3) == 0 ? '0' : '0' + below(10)));
        if (m_length == digitsStart && below(8) != 0)
            put('0');
        const int digits = static_cast<int>(m_length - digitsStart);
        const int decimals = below(3) == 0 ? 0 : below(digits + 1);
        if (decimals > 0 || below(2) == 0) {
            std::copy_backward(m_text + m_length - decimals, m_text + m_length, m_text + m_length + 1);
            m_text[m_length++ - decimals] = '.';
        }

        int exponent = -decimals;
        switch (below(8)) {
        case 0:
        case 1:
            break;
        case 2:
            put(pick({"e", "E+", "e-"}));  // no digits, so no part of the number
            break;
        default:
            exponent = powerOfTen(significant);
            writeExponent(exponent + decimals);
        }
        const bool isShort = digits > 0 && significant <= 15 && exponent >= -22 && exponent <= 22;
        const std::string_view text(m_text, m_length);
        put(';');
        return {text, isShort};
    }

private:
    void put(char c) { m_text[m_length++] = c; }

    void put(std::string_view text)
    {
        std::ranges::copy(text, m_text + m_length);
        m_length += text.size();
    }

    /// That of the last digit.
    int powerOfTen(int significant)
    {
        switch (below(6)) {
        case 0:
            return pick({-23, -22, 22, 23});
        case 1:  // subnormals and beyond, where the first digit stands at 10^-300 .. 10^-340
            return -300 - below(41) - significant + 1;
        case 2:  // around the largest double, 1.8E308
            return 300 + below(12) - significant + 1;
        default:
            return below(51) - 25;
        }
    }

    void writeExponent(int written)
    {
        put(pick({'e', 'E'}));
        put(written < 0 ? "-" : pick({"", "+"}));
        for (int zeros = below(3) == 0 ? below(3) : 0; zeros > 0; --zeros)
            put('0');
        m_length = std::to_chars(m_text + m_length, std::end(m_text), std::abs(written)).ptr - m_text;
    }

    char m_text[64];
    std::size_t m_length = 0;
};

std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(NumberReading, ShortDecimalsReadToTheBitAsFromChars)
{
    // Each text alone, where the short reading must give what `from_chars` gives or leave the text to it, and in a
    // cell, where the reader takes what `from_chars` reads up to the separator and leaves anything else.
    DecimalTexts texts;
    int failures = 0;
    int shortOnes = 0;
    for (int i = 0; i < Cases && failures < 10; ++i) {
        const auto [text, isShort] = texts.next();
        const std::string_view number = text.substr(text.starts_with('+') ? 1 : 0);
        const char* const end = number.data() + number.size();
        double general = -1;
        const auto [stop, error] = std::from_chars(number.data(), end, general);
        double fast = -1;
        const char* const fastStop = csv::readShortDecimal(number.data(), end, fast);
        shortOnes += isShort ? 1 : 0;

        std::string_view rest(text.data(), text.size() + 1);  // with its separator
        double read = -1;
        const bool taken = csv::takePlainNumber(rest, ';', read);
        const bool readable = error == std::errc{} && stop == end;

        if ((fastStop != nullptr) != isShort || (fastStop && (fastStop != stop || bitsOf(fast) != bitsOf(general))) ||
            taken != readable || (taken && (bitsOf(read) != bitsOf(general) || !rest.empty()))) {
            ADD_FAILURE() << std::setprecision(17) << text << (isShort ? " is short" : " is not short")
                          << ": from_chars gives " << general << " of " << stop - number.data()
                          << " characters, the short reading " << fast << " of "
                          << (fastStop ? fastStop - number.data() : -1) << ", the reader " << taken << " " << read;
            ++failures;
        }
    }
    EXPECT_GT(shortOnes, Cases / 4);
}

}  // namespace
