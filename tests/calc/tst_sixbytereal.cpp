/*
 * Checks the six-byte real type: decoding and encoding known byte patterns to exact long double
 * values, how store rounds a long double to a 40-bit significand, and the range limits where store
 * gives zero or throws.
 */
#include "matherrors.h"
#include "sixbytereal.h"

#include <gtest/gtest.h>

#include <cmath>

using Bytes = std::array<std::uint8_t, 6>;

TEST(SixByteReal, DecodesAndEncodesTheDocumentedConstants)
{
    struct Case
    {
        Bytes bytes;
        long double value;
    };
    const Case cases[] = {
        {{0x81, 0, 0, 0, 0, 0}, 1.0L},
        {{0x80, 0, 0, 0, 0, 0x40}, 0.75L},
        {{0x7E, 0, 0, 0, 0, 0}, 0.125L},
        {{0x81, 0, 0, 0, 0, 0x80}, -1.0L},
        {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0xCCCCCCCCCDp-43L}, // 0.1 + 0.2 / 2^43
        {{0x7E, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}, 0xAAAAAAAAABp-42L}, // 1/6 + 1/(3 * 2^42)
    };
    // Each pattern must survive a round trip unchanged and decode to exactly the listed value.
    for (const Case &c : cases) {
        const SixByteReal r = SixByteReal::fromBytes(c.bytes);
        EXPECT_EQ(r.toBytes(), c.bytes);
        EXPECT_EQ(r.value(), c.value) << static_cast<double>(c.value);
    }
    // 0.1 is held slightly above its decimal value, 1/6 likewise.
    EXPECT_NEAR(static_cast<double>(SixByteReal::fromBytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C})),
                0.10000000000002274, 1e-17);
    EXPECT_NEAR(static_cast<double>(SixByteReal::fromBytes({0x7E, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A})),
                0.16666666666674246, 1e-17);
    // These bytes read as exactly 0 despite the nonzero bytes after the first.
    EXPECT_EQ(SixByteReal::fromBytes({0, 1, 2, 3, 4, 5}).value(), 0.0L);
}

TEST(SixByteReal, StoreRoundsHalfAwayFromZeroToFortyBits)
{
    // A unit in the last place of 2^-39 in [1, 2) means a 40-bit significand, counting the leading
    // one.
    const long double ulp = 0x1p-39L;                            // of numbers in [1, 2)
    EXPECT_EQ(store(1.0L + ulp / 2).value(), 1.0L + ulp);        // a tie moves away from zero
    EXPECT_EQ(store(-1.0L - ulp / 2).value(), -1.0L - ulp);      // for negatives too
    EXPECT_EQ(store(1.0L + ulp * 2.5L).value(), 1.0L + ulp * 3); // not to even
    EXPECT_EQ(store(1.0L + ulp / 2 - 0x1p-63L).value(), 1.0L);   // just below the tie
    EXPECT_EQ(store(2.0L - ulp / 2).value(), 2.0L);              // carry into the exponent
    EXPECT_EQ(store(1.0L / 3).toBytes(), (Bytes{0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}));
}

TEST(SixByteReal, StoreRangeLimits)
{
    // 2^-128 is the smallest nonzero value store keeps.
    EXPECT_EQ(store(0x1p-128L).value(), 0x1p-128L);
    EXPECT_EQ(store(0x1p-129L).value(), 0.0L); // below the smallest: zero, silently
    EXPECT_EQ(store(0x1p-128L * (1 - 0x1p-41L)).value(), 0x1p-128L); // rounds up into range
    EXPECT_EQ(store(SixByteReal::largest()).value(), SixByteReal::largest());
    EXPECT_EQ(SixByteReal::fromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).value(),
              SixByteReal::largest());
    EXPECT_THROW(store(0x1p127L), EOverflow);
    EXPECT_THROW(store(-0x1p127L), EOverflow);
    // Near the largest value the unit is 2^87, so adding 2^86 makes an exact tie, which rounds
    // away from zero to 2^127 and overflows.
    EXPECT_THROW(store(SixByteReal::largest() + 0x1p86L), EOverflow); // rounds up to 2^127
    // NaN is an invalid operation; infinity is an overflow.
    EXPECT_THROW(store(NAN), EInvalidOp);
    EXPECT_THROW(store(INFINITY), EOverflow);
}
