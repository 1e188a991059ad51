#include "naturalhistory/extended_exp.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace naturalhistory {

namespace {

// 2^(j/32), j = 0..31, rounded to the 64-bit significand.
constexpr long double kPowersOfTwo[32] = {
    0x1.0000000000000000p+0L, 0x1.059b0d31585743aep+0L, 0x1.0b5586cf9890f62ap+0L,
    0x1.11301d0125b50a4ep+0L, 0x1.172b83c7d517adcep+0L, 0x1.1d4873168b9aa780p+0L,
    0x1.2387a6e75623866cp+0L, 0x1.29e9df51fdee12c2p+0L, 0x1.306fe0a31b7152dep+0L,
    0x1.371a7373aa9caa72p+0L, 0x1.3dea64c12342235cp+0L, 0x1.44e086061892d032p+0L,
    0x1.4bfdad5362a271d4p+0L, 0x1.5342b569d4f81df0p+0L, 0x1.5ab07dd48542958cp+0L,
    0x1.6247eb03a5584b20p+0L, 0x1.6a09e667f3bcc908p+0L, 0x1.71f75e8ec5f73dd2p+0L,
    0x1.7a11473eb0186d7ep+0L, 0x1.82589994cce128acp+0L, 0x1.8ace5422aa0db5bap+0L,
    0x1.93737b0cdc5e4f46p+0L, 0x1.9c49182a3f0901c8p+0L, 0x1.a5503b23e255c8b4p+0L,
    0x1.ae89f995ad3ad5e8p+0L, 0x1.b7f76f2fb5e46eaap+0L, 0x1.c199bdd85529c222p+0L,
    0x1.cb720dcef9069150p+0L, 0x1.d5818dcfba48725ep+0L, 0x1.dfc97337b9b5eb96p+0L,
    0x1.ea4afa2a490d9858p+0L, 0x1.f50765b6e4540674p+0L,
};

constexpr long double kThirtyTwoOverLn2 = 0x1.71547652b82fe178p+5L;
// ln 2 / 32 split so that n * kStepHigh is exact for every n that can occur.
constexpr long double kStepHigh = 0x1.62e42fee00000000p-6L;
constexpr long double kStepLow = 0x1.a39ef35793c76730p-38L;
// Adding and subtracting 1.5 * 2^63 rounds to the nearest integer.
constexpr long double kRoundingShift = 0x1.8p63L;

/// The integer n held in the low significand bits of n + kRoundingShift. Read from the
/// bits because converting a long double to an integer switches the x87 rounding mode,
/// which costs more than the rest of the function.
std::int64_t shifted_integer(long double shifted) {
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<std::int64_t>(significand - 0xC000000000000000u);
}

/// 2^k for a k inside the normal exponent range, built from its bits.
long double power_of_two(int k) {
    long double value = 1.0L;
    std::uint16_t sign_exponent = static_cast<std::uint16_t>(16383 + k);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &sign_exponent, sizeof sign_exponent);
    return value;
}

constexpr long double kOverflow = 11357.3L;  // e^x beyond the largest long double
constexpr long double kUnderflow = -11400.0L;

}  // namespace

long double extended_exp(long double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x > kOverflow) {
        return std::numeric_limits<long double>::infinity();
    }
    if (x < kUnderflow) {
        return 0;
    }
    if (std::fabs(x) < 0x1p-10L) {
        // Small arguments need no reduction: the series to x^6/6! is exact to the last place.
        long double x2 = x * x;
        return 1 + x +
               x2 * ((1 / 2.0L + x * (1 / 6.0L)) +
                     x2 * (1 / 24.0L + x * (1 / 120.0L) + x2 * (1 / 720.0L)));
    }
    // x = (32k + j) ln2/32 + r with |r| <= ln2/64, so e^x = 2^k * 2^(j/32) * e^r.
    long double shifted = x * kThirtyTwoOverLn2 + kRoundingShift;
    long double n = shifted - kRoundingShift;
    long double r = (x - n * kStepHigh) - n * kStepLow;
    std::int64_t whole = shifted_integer(shifted);
    int j = static_cast<int>(whole & 31);
    int k = static_cast<int>((whole - j) / 32);
    // Taylor series to r^7/7!: the next term is below a tenth of a unit in the last place.
    // Evaluated in pairs of terms so that the multiplications can overlap.
    long double r2 = r * r;
    long double r4 = r2 * r2;
    long double low = (1 + r) + r2 * (1 / 2.0L + r * (1 / 6.0L));
    long double high = (1 / 24.0L + r * (1 / 120.0L)) + r2 * (1 / 720.0L + r * (1 / 5040.0L));
    long double p = low + r4 * high;
    long double mantissa = kPowersOfTwo[j] * p;
    if (k > -16000 && k < 16000) {
        return mantissa * power_of_two(k);
    }
    return std::ldexp(mantissa, k);  // near the ends of the range: overflow, subnormals
}

}  // namespace naturalhistory
