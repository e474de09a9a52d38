/*
 * Checks the text a chart cell shows for a number: general text at 5 and 15 significant digits,
 * currency text under the regional patterns and separators, and the digit string both are built
 * from. A table of values runs each value through all three formatters. The pattern test steps
 * through every negative and positive currency pattern, then uses a second settings set with other
 * separators. The digit-string tests fix its digits-and-exponent form, then compare it with the C
 * library's own rounding on random values.
 */
#include "chartformats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// One value and its expected texts: general at 5 digits, general at 15 digits, and currency under
// the default settings.
struct FormatCase
{
    long double value;
    const char *general5, *general15, *currency;
};

} // namespace

TEST(ChartFormats, TableOfValues)
{
    const RegionalSettings s; // "$", patterns 0, "," and "."
    // 99999.5 at 5 digits rounds to 100000, which has six digits, so it shows as 1E5; 123456
    // likewise needs 1.2346E5. Currency rounds half away from zero (0.005 gives $0.01) and drops
    // the sign of a negative that rounds to zero (-0.004 gives $0.00). It also keeps fewer digits
    // than general text: 100199283.24 becomes $100,199,283.20, and 9999999999.5 falls back to
    // 1E10.
    const FormatCase cases[] = {
        {8.75L, "8.75", "8.75", "$8.75"},
        {8, "8", "8", "$8.00"},
        {1.0L / 3, "0.33333", "0.333333333333333", "$0.33"},
        {0.0001L, "0.0001", "0.0001", "$0.00"},
        {0.00001L, "1E-5", "1E-5", "$0.00"},
        {99999.5L, "1E5", "99999.5", "$99,999.50"},
        {123456, "1.2346E5", "123456", "$123,456.00"},
        {-0.5L, "-0.5", "-0.5", "($0.50)"},
        {0, "0", "0", "$0.00"},
        {0.005L, "0.005", "0.005", "$0.01"},
        {-4000, "-4000", "-4000", "($4,000.00)"},
        {9999999999.0L, "1E10", "9999999999", "$9,999,999,999.00"},
        {9999999999.5L, "1E10", "9999999999.5", "1E10"},
        {12345678901.23L, "1.2346E10", "12345678901.23", "1.23456789E10"},
        {100199283.24L, "1.002E8", "100199283.24", "$100,199,283.20"},
        {9.995L, "9.995", "9.995", "$10.00"}, // the 18-digit expansion reads 9.995
        {-0.004L, "-0.004", "-0.004", "$0.00"},
        {1e-20L, "1E-20", "1E-20", "$0.00"},
    };
    for (const FormatCase &c : cases) {
        // The 15-digit text names the failing row.
        SCOPED_TRACE(c.general15);
        EXPECT_EQ(FormatGeneral(c.value, 5, s), c.general5);
        EXPECT_EQ(FormatGeneral(c.value, 15, s), c.general15);
        EXPECT_EQ(FormatCurrency(c.value, s), c.currency);
    }
}

TEST(ChartFormats, CurrencyPatternsAndSeparators)
{
    RegionalSettings s;
    // Indexed by negative pattern; each entry is the expected text for -4000 under that pattern.
    const char *negative[16] = {"($4,000.00)", "-$4,000.00",  "$-4,000.00",   "$4,000.00-",
                                "(4,000.00$)", "-4,000.00$",  "4,000.00-$",   "4,000.00$-",
                                "-4,000.00 $", "-$ 4,000.00", "4,000.00 $-",  "$ 4,000.00-",
                                "$ -4,000.00", "4,000.00- $", "($ 4,000.00)", "(4,000.00 $)"};
    for (int p = 0; p < 16; ++p) {
        s.negativeCurrencyPattern = p;
        EXPECT_EQ(FormatCurrency(-4000, s), negative[p]) << p;
    }
    const char *positive[4] = {"$4,000.00", "4,000.00$", "$ 4,000.00", "4,000.00 $"};
    for (int p = 0; p < 4; ++p) {
        s.positiveCurrencyPattern = p;
        EXPECT_EQ(FormatCurrency(4000, s), positive[p]) << p;
    }

    // Fields in order: symbol, positive pattern 3 (symbol after the amount with a space), negative
    // pattern 15 (parentheses with the symbol inside after a space), a narrow no-break space for
    // thousands and a comma for decimals.
    RegionalSettings fr{"$", 3, 15, "\u202f", ","};
    EXPECT_EQ(FormatCurrency(1234567.891L, fr), "1\u202f234\u202f567,89 $");
    EXPECT_EQ(FormatCurrency(-0.5L, fr), "(0,50 $)");
    EXPECT_EQ(FormatGeneral(8.75L, 5, fr), "8,75");
    EXPECT_EQ(FormatGeneral(1.5e-7L, 5, fr), "1,5E-7");
    // An amount too large for currency text falls back to exponent form, which also uses the
    // decimal separator and shows no symbol.
    EXPECT_EQ(FormatCurrency(12345678901.23L, fr), "1,23456789E10");
}

TEST(ChartFormats, DigitString)
{
    // The value is 0.digits times ten to the exponent: 123.4 is 0.1234 × 10^3 and 0.0123 is 0.123
    // × 10^-1, with trailing zeros dropped.
    DigitString d = MakeDigitString(123.4L, 18);
    EXPECT_EQ(d.digits, "1234");
    EXPECT_EQ(d.exponent, 3);
    d = MakeDigitString(0.0123L, 18);
    EXPECT_EQ(d.digits, "123");
    EXPECT_EQ(d.exponent, -1);
    d = MakeDigitString(-9.995L, 3); // 18 digits give 9.995, which 3 digits round to 10.0
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(d.digits, "1");
    EXPECT_EQ(d.exponent, 2);
    // The third argument limits decimal places: 0.996 to two places carries to 1.00, which reads
    // as digits 1 and exponent 1, and 0.004 to two places is zero.
    d = MakeDigitString(0.996L, 2, 2); // carry into a new leading digit
    EXPECT_EQ(d.digits, "1");
    EXPECT_EQ(d.exponent, 1);
    EXPECT_TRUE(MakeDigitString(0.004L, 10, 2).isZero());
}

TEST(ChartFormats, DigitStringMatchesTheCLibraryEverywhere)
{
    // The digit string takes 18 digits exactly as printf rounds them, on every magnitude.
    std::mt19937_64 random(20261211);
    std::uniform_real_distribution<double> exponent(-40, 40);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200000; ++i) {
        // x is 10 raised to a power drawn from [-40, 40), so the values span 80 decades.
        long double x = std::pow(10.0L, static_cast<long double>(exponent(random)));
        // Random low bits, so that every bit of the 64-bit significand matters.
        int e = 0;
        // frexp gives f in [0.5, 1), so f × 2^64 is a 64-bit integer with its top bit set. Its low
        // 24 bits are flipped at random, the top bit is kept, and the result is scaled back by
        // 2^(e - 64).
        const long double f = std::frexp(x, &e);
        const std::uint64_t m =
            static_cast<std::uint64_t>(std::ldexp(f, 64)) ^ (bits(random) & 0xFFFFFF);
        x = std::ldexp(static_cast<long double>(m | (1ULL << 63)), e - 64);
        if (i % 7 == 0)
            x = std::round(x * 100) / 100; // cents, as payments and amounts often are
        // Only cents rounding of a tiny value can make x zero; such values are skipped rather than
        // compared.
        if (x == 0)
            continue;

        char buffer[64];
        // %.17Le prints 18 significant digits; with the point and trailing zeros removed, they
        // form the expected digit string.
        std::snprintf(buffer, sizeof buffer, "%.17Le", x);
        std::string digits;
        const char *p = buffer;
        for (; *p != 'e'; ++p)
            if (*p != '.')
                digits += *p;
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        const DigitString d = MakeDigitString(x, 18);
        ASSERT_EQ(d.digits, digits) << buffer;
        // printf's exponent puts the point after the first digit and the digit string's puts it
        // before, so the two differ by one.
        ASSERT_EQ(d.exponent, std::atoi(p + 1) + 1) << buffer;
    }
}
