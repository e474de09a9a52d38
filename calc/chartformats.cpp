/*
 * Turns a floating-point value into rounded significant decimal digits plus a decimal exponent,
 * then lays them out as general or currency text under regional settings. MakeDigitString tries
 * exact 128-bit integer arithmetic first and falls back to snprintf, then cuts the digits to a
 * precision and decimal count, rounding half up; the formatters only place digits, separators,
 * zeros and currency patterns.
 */
#include "chartformats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

// The first 18 significant digits of a positive x, rounded to nearest (ties to even, as the C
// library rounds), exactly, for x from 0.01 to 10^18: x is m / 2^s with a 64-bit m, so
// m x 10^k fits in 128 bits. Returns false outside that range.
bool fastDigits18(Extended x, std::string &digits, int &exponent)
{
    int binaryExponent = 0;
    const Extended fraction = std::frexp(x, &binaryExponent);
    if (binaryExponent < -63 || binaryExponent > 63)
        return false;
    // frexp leaves a fraction in [0.5, 1), so scaling by 2^64 gives an integer below 2^64 with its
    // top bit set.
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - binaryExponent; // x = m / 2^shift, shift from 1 to 127
    // log10 of the double can be off by one near a power of ten, so the loop below corrects the
    // guess up to three times.
    int decimalExponent = static_cast<int>(std::floor(std::log10(static_cast<double>(x))));
    constexpr std::uint64_t kLow = 100000000000000000ULL;   // 10^17
    constexpr std::uint64_t kHigh = 1000000000000000000ULL; // 10^18
    for (int attempt = 0; attempt < 3; ++attempt) {
        // k scales x so that floor(x × 10^k) has exactly 18 digits: for 1234.5 the guess is 3, k
        // is 14 and q is 123450000000000000.
        const int k = 17 - decimalExponent;
        if (k < 0 || k > 19)
            return false;
        const UInt128 n = static_cast<UInt128>(m) * kPowersOfTen[k];
        UInt128 q = n >> shift;
        if (q < kLow) {
            --decimalExponent;
            continue;
        }
        if (q >= kHigh) {
            ++decimalExponent;
            continue;
        }
        const UInt128 remainder = n - (q << shift);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        // Rounds on the bits shifted out: above half rounds up, exactly half rounds to an even q.
        if (remainder > half || (remainder == half && (q & 1)))
            ++q;
        // Rounding 999...9 up reaches 10^18, which becomes 10^17 with the exponent one higher.
        if (q == kHigh) {
            q = kLow;
            ++decimalExponent;
        }
        digits = std::to_string(static_cast<std::uint64_t>(q));
        // The point sits before the first digit: 1234.5 gives exponent 4, read as 0.12345 × 10^4.
        exponent = decimalExponent + 1;
        return true;
    }
    return false;
}

} // namespace

DigitString MakeDigitString(Extended value, int precision, int decimals)
{
    DigitString result;
    if (value == 0.0L || !std::isfinite(value))
        return result;

    std::string digits;
    int exponent = 0;
    if (!fastDigits18(std::fabs(value), digits, exponent)) {
        // 18 significant digits, rounded to nearest by the C library: d.ddddddddddddddddde±x
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
        const char *p = buffer;
        for (; *p && *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9')
                digits += *p;
        }
        // The e-notation exponent counts from one digit before the point, so 1 is added to match
        // fastDigits18's form.
        exponent = std::atoi(p + 1) + 1;
    }

    // Significant digits to keep: up to `decimals` places after the point, but never more than
    // precision; 811.6125 with precision 10 and decimals 2 keeps 5 digits, 81161.
    const long long limit =
        std::min<long long>(static_cast<long long>(exponent) + decimals, precision);
    if (limit < 0)
        return result;
    const auto n = static_cast<std::size_t>(limit);
    // Half up on the magnitude, so negatives round away from zero; a limit of 0 can still round
    // up, as 0.006 with 2 decimals becomes digit 1 with exponent -1, that is 0.01.
    const bool roundUp = n < digits.size() && digits[n] >= '5';
    digits.resize(std::min(n, digits.size()));
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[i - 1] = '0';
            --i;
        }
        // All nines carried: 99.996 with 2 decimals gives 0000, then 10000 with exponent 3,
        // trimmed below to 1.
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    // A value that rounds to nothing returns before the sign is set.
    if (digits.empty())
        return result;

    result.negative = std::signbit(value);
    result.digits = std::move(digits);
    result.exponent = exponent;
    return result;
}

namespace {

std::string scientific(const DigitString &d, const RegionalSettings &settings)
{
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += settings.decimalSeparator;
        text.append(d.digits, 1);
    }
    text += 'E';
    // Digits stand for 0.d × 10^exponent, so the printed exponent is one less: digits 123 with
    // exponent 21 print as 1.23E20.
    text += std::to_string(d.exponent - 1);
    return text;
}

// The first `count` digits, filled up with zeros.
std::string leadingDigits(const DigitString &d, int count)
{
    std::string text = d.digits.substr(0, static_cast<std::size_t>(count));
    text.resize(static_cast<std::size_t>(count), '0');
    return text;
}

constexpr std::array<std::string_view, 4> kPositivePatterns = {"$n", "n$", "$ n", "n $"};
// In each pattern $ becomes the currency symbol, n the formatted number, and every other character
// is kept.
constexpr std::array<std::string_view, 16> kNegativePatterns = {
    "($n)", "-$n",  "$-n",  "$n-",  "(n$)", "-n$",  "n-$",   "n$-",
    "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)"};

} // namespace

std::string FormatGeneral(Extended value, int precision, const RegionalSettings &settings)
{
    const DigitString d = MakeDigitString(value, precision);
    if (d.isZero())
        return "0";
    const int e = d.exponent;
    // Scientific once the integer part would need more than precision digits or the value is below
    // 0.0001: 0.00012 has exponent -3 and stays plain, 0.000012 has -4 and prints 1.2E-5.
    if (e > precision || e < -3)
        return scientific(d, settings);

    std::string text = d.negative ? "-" : "";
    if (e <= 0) {
        text += '0';
        text += settings.decimalSeparator;
        text.append(static_cast<std::size_t>(-e), '0');
        text += d.digits;
    } else {
        text += leadingDigits(d, e);
        if (d.digits.size() > static_cast<std::size_t>(e)) {
            text += settings.decimalSeparator;
            text.append(d.digits, static_cast<std::size_t>(e));
        }
    }
    return text;
}

std::string FormatCurrency(Extended value, const RegionalSettings &settings)
{
    const DigitString d = MakeDigitString(value, 10, 2);
    const int e = d.exponent;
    // With 10 significant digits, values from 10^10 up print in scientific form.
    if (e > 10)
        return scientific(d, settings);

    std::string number;
    if (e <= 0) {
        number = "0";
    } else {
        const std::string integer = leadingDigits(d, e);
        for (std::size_t i = 0; i < integer.size(); ++i) {
            // A separator goes before each digit whose count of digits still to come is a multiple
            // of 3: 100000 becomes 100,000.
            if (i > 0 && (integer.size() - i) % 3 == 0)
                number += settings.thousandsSeparator;
            number += integer[i];
        }
    }
    number += settings.decimalSeparator;
    // A negative e puts -e zeros before the digits; the fraction is then padded or cut to 2
    // places, so 0.05 (digit 5, exponent -1) prints as 0.05.
    std::string fraction(static_cast<std::size_t>(std::max(0, -e)), '0');
    if (d.digits.size() > static_cast<std::size_t>(std::max(0, e)))
        fraction.append(d.digits, static_cast<std::size_t>(std::max(0, e)));
    fraction.resize(2, '0');
    number += fraction;

    const int positive = std::clamp(settings.positiveCurrencyPattern, 0, 3);
    const int negative = std::clamp(settings.negativeCurrencyPattern, 0, 15);
    const std::string_view pattern = d.negative
                                         ? kNegativePatterns[static_cast<std::size_t>(negative)]
                                         : kPositivePatterns[static_cast<std::size_t>(positive)];
    std::string text;
    for (const char c : pattern) {
        if (c == '$')
            text += settings.currencySymbol;
        else if (c == 'n')
            text += number;
        else
            text += c;
    }
    return text;
}
