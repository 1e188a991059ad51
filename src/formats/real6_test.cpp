#include "formats/real6.h"

#include <cmath>

#include <gtest/gtest.h>

namespace formats {
namespace {

struct KnownEncoding {
    long double value;
    Real6Bytes bytes;
};

TEST(Real6, EncodesKnownValues) {
    const KnownEncoding cases[] = {
        {1.0L, {0x81, 0, 0, 0, 0, 0}},
        {0.5L, {0x80, 0, 0, 0, 0, 0}},
        {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        {10.0L, {0x84, 0, 0, 0, 0, 0x20}},
        {9999.0L, {0x8e, 0, 0, 0, 0x3c, 0x1c}},
        {0.0L, {0, 0, 0, 0, 0, 0}},
        {1E-20L, {0x3e, 0x92, 0x64, 0x08, 0xe5, 0x3c}},
        {0.1L, {0x7d, 0xcd, 0xcc, 0xcc, 0xcc, 0x4c}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode_real6(c.value), c.bytes) << static_cast<double>(c.value);
        if (to_real6(c.value) == c.value) {
            EXPECT_EQ(decode_real6(c.bytes), c.value);
        }
    }
}

TEST(Real6, RoundsAtTheThirtyNinthFractionBit) {
    const long double ulp = std::ldexp(1.0L, -39);
    // Exactly half an ulp above 1: a tie, goes to the even neighbour (1.0).
    EXPECT_EQ(to_real6(1.0L + ulp / 2), 1.0L);
    // Half an ulp above 1 + ulp: a tie, goes to the even neighbour (1 + 2 ulp).
    EXPECT_EQ(to_real6(1.0L + ulp + ulp / 2), 1.0L + 2 * ulp);
    // Just past half: rounds up; just below: rounds down.
    EXPECT_EQ(to_real6(1.0L + ulp / 2 + ulp / 1024), 1.0L + ulp);
    EXPECT_EQ(to_real6(1.0L + ulp / 2 - ulp / 1024), 1.0L);
    // Rounding up out of the significand moves to the next power of two.
    EXPECT_EQ(to_real6(2.0L - ulp / 4), 2.0L);
    EXPECT_EQ(encode_real6(2.0L - ulp / 4), (Real6Bytes{0x82, 0, 0, 0, 0, 0}));
    EXPECT_EQ(to_real6(-(1.0L + ulp + ulp / 2)), -(1.0L + 2 * ulp));
}

TEST(Real6, DecodesEveryExponent) {
    for (int exponent = 1; exponent <= 255; ++exponent) {
        Real6Bytes bytes{static_cast<std::uint8_t>(exponent), 0, 0, 0, 0, 0x40};
        EXPECT_EQ(decode_real6(bytes), std::ldexp(1.5L, exponent - 129)) << exponent;
        bytes[5] |= 0x80;
        EXPECT_EQ(decode_real6(bytes), -std::ldexp(1.5L, exponent - 129)) << exponent;
    }
    // Exponent byte 0 is zero whatever the other bytes hold.
    EXPECT_EQ(decode_real6(Real6Bytes{0, 0xff, 0xff, 0xff, 0xff, 0xff}), 0.0L);
}

TEST(Real6, RoundTripIsTheNearestReal6) {
    const long double ulp = std::ldexp(1.0L, -39);
    for (long double x : {0.1L, 1.0L / 3, 2.0L / 3, 67.75L, 3.14159265358979323846L, 1e30L}) {
        long double r = to_real6(x);
        int exp2 = 0;
        std::frexp(x, &exp2);
        long double step = std::ldexp(ulp, exp2 - 1);  // spacing of Real6 values near x
        EXPECT_LE(std::fabs(r - x), step / 2) << static_cast<double>(x);
        EXPECT_EQ(decode_real6(encode_real6(x)), r);
        EXPECT_EQ(to_real6(r), r);
    }
}

TEST(Real6, RefusesValuesTooLarge) {
    EXPECT_NO_THROW(encode_real6(kReal6Max));
    EXPECT_EQ(encode_real6(kReal6Max)[0], 255);
    EXPECT_THROW(encode_real6(std::ldexp(1.0L, 127)), Real6RangeError);
    EXPECT_THROW(to_real6(-1e39L), Real6RangeError);
    EXPECT_THROW(to_real6(NAN), Real6RangeError);
    try {
        to_real6(1e40L);
        FAIL();
    } catch (const Real6RangeError& e) {
        EXPECT_NE(std::string(e.what()).find("does not fit in a six-byte real"), std::string::npos);
    }
}

TEST(Real6, TinyValuesGoToZeroOrTheSmallest) {
    EXPECT_EQ(to_real6(kReal6MinPositive), kReal6MinPositive);
    EXPECT_EQ(to_real6(kReal6MinPositive * 0.75L), kReal6MinPositive);
    EXPECT_EQ(to_real6(kReal6MinPositive * 0.25L), 0.0L);
    EXPECT_EQ(encode_real6(1e-50L), (Real6Bytes{}));
}

}  // namespace
}  // namespace formats
