/*
 * Fixes the exact number sequence of Random, a 32-bit xorshift generator, along with the ranges of
 * its draws. Seeding already applies one step; each draw then computes its result from the current
 * state and steps afterwards. The vector draws are compared with scalar draws from a second
 * generator of equal seed, so both the values and the number of steps taken have to agree.
 * Anything that must replay identically depends on this order.
 */
#include "fpmath/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FPMath::fp;
using FPMath::Random;
using FPMath::Vector2;
using FPMath::Vector3;
using FPMath::Vector4;

TEST(Random, SeedingAppliesOneStep) {
    Random r(1);
    // The shifts are 13 left, 17 right and 5 left: 1 becomes 8193, the right shift changes
    // nothing, and 8193 ^ 262176 is 270369.
    EXPECT_EQ(r.state, 270369u);
    EXPECT_EQ(r.NextInt(100), 0);
    Random s;
    s.SetState(1);
    EXPECT_EQ(s.state, 270369u);
    static_assert(sizeof(Random) == Random::SIZE);
}

TEST(Random, DrawsTheXorshiftSequence) {
    Random r(42);
    // The seeded state 11355432 is used before any further step, with its top bit flipped:
    // 11355432 - 2^31 = -2136128216.
    EXPECT_EQ(r.NextInt(), -2136128216);
    EXPECT_EQ(r.NextInt(), 688534700);
    EXPECT_EQ(r.NextFp().value, 7271);
    EXPECT_EQ(r.NextFp().value, 55663);

    Random bools(42);
    EXPECT_FALSE(bools.NextBool());  // 11355432 is even
    Random ranged(42);
    // The product is shifted right by 32 bits with its sign, which rounds down: 11355432 × -10 /
    // 2^32 is about -0.03 and gives -1.
    EXPECT_EQ(ranged.NextInt(-10), -1);
    Random wrapped(42);
    // With the bounds reversed, the span 0 - 10 wraps to 4294967286. Scaling the state by it gives
    // 11355431, and adding the lower bound 10 gives 11355441.
    EXPECT_EQ(wrapped.NextInt(10, 0), 11355441);
}

TEST(Random, SeedZeroStaysAtZero) {
    // Zero is a fixed point of xorshift, so such a generator repeats the same results for good.
    Random r(0);
    EXPECT_EQ(r.state, 0u);
    EXPECT_FALSE(r.NextBool());
    EXPECT_EQ(r.NextInt(), INT32_MIN);
    EXPECT_EQ(r.NextFp(), fp::_0);
    EXPECT_EQ(r.NextDirection2D(), Vector2(fp::_0, fp::_1));
    EXPECT_EQ(r.NextDirection3D(), Vector3(fp::_0, fp::_0, fp::minus_one));
    EXPECT_EQ(r.state, 0u);
}

TEST(Random, CopiesContinueTheSameSequence) {
    Random a(12345);
    Random b(12345);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(a.NextInt(), b.NextInt());
    a.NextFp();
    Random copy = a;
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(copy.NextFp3(), a.NextFp3());
}

TEST(Random, RangesOfTheScalarDraws) {
    Random top;
    // Writing the field directly bypasses the seeding step. Even the largest state scales to
    // 65534.99998, so a unit draw stays below raw 65535 and never reaches 1.
    top.state = 4294967295u;
    EXPECT_EQ(top.NextFp().value, 65534);

    Random r(7);
    for (int i = 0; i < 2000; ++i) {
        const fp unit = r.NextFp();
        ASSERT_GE(unit.value, 0);
        ASSERT_LT(unit.value, 65535);
        const int32_t below = r.NextInt(6);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 6);
        const int32_t negative = r.NextInt(-6);
        ASSERT_GE(negative, -6);
        ASSERT_LE(negative, 0);
        const int32_t ranged = r.NextInt(-3, 4);
        ASSERT_GE(ranged, -3);
        ASSERT_LT(ranged, 4);
        const fp scaled = r.NextFp(fp::_10);
        ASSERT_GE(scaled, fp::_0);
        ASSERT_LT(scaled, fp::_10);
        const fp between = r.NextFp(-fp::_2, fp::_3);
        ASSERT_GE(between, -fp::_2);
        ASSERT_LT(between, fp::_3);
    }

    Random same(9);
    const uint32_t before = same.state;
    // An empty range has just one possible answer but still uses up a step, which keeps later
    // draws in place whatever the bounds are.
    EXPECT_EQ(same.NextInt(5, 5), 5);
    EXPECT_NE(same.state, before);
}

TEST(Random, VectorDrawsTakeConsecutiveStates) {
    Random a(99);
    Random b(99);
    const Vector3 v = a.NextFp3();
    // Each component of b is drawn in its own statement because the order of the draws decides
    // which component gets which value.
    EXPECT_EQ(v.x, b.NextFp());
    EXPECT_EQ(v.y, b.NextFp());
    EXPECT_EQ(v.z, b.NextFp());
    EXPECT_EQ(a.state, b.state);

    const Vector4 max(fp::_2, fp::_4, fp::_6, fp::_8);
    const Vector4 w = a.NextFp4(max);
    EXPECT_EQ(w.x, fp::_2 * b.NextFp());
    EXPECT_EQ(w.y, fp::_4 * b.NextFp());
    EXPECT_EQ(w.z, fp::_6 * b.NextFp());
    EXPECT_EQ(w.w, fp::_8 * b.NextFp());

    const Vector2 min2(-fp::_1, fp::_1);
    const Vector2 max2(fp::_1, fp::_3);
    const Vector2 p = a.NextFp2(min2, max2);
    EXPECT_EQ(p.x, b.NextFp(-fp::_1, fp::_1));
    EXPECT_EQ(p.y, b.NextFp(fp::_1, fp::_3));

    const Vector2 u2 = a.NextFp2();
    EXPECT_EQ(u2.x, b.NextFp());
    EXPECT_EQ(u2.y, b.NextFp());
    const Vector3 m3 = a.NextFp3(Vector3::one * fp::_2);
    EXPECT_EQ(m3.x, b.NextFp(fp::_2));
    EXPECT_EQ(m3.y, b.NextFp(fp::_2));
    EXPECT_EQ(m3.z, b.NextFp(fp::_2));
    const Vector3 r3 = a.NextFp3(Vector3::zero, Vector3::one);
    EXPECT_EQ(r3.x, b.NextFp(fp::_0, fp::_1));
    EXPECT_EQ(r3.y, b.NextFp(fp::_0, fp::_1));
    EXPECT_EQ(r3.z, b.NextFp(fp::_0, fp::_1));
    const Vector2 m2 = a.NextFp2(Vector2::one);
    EXPECT_EQ(m2.x, b.NextFp(fp::_1));
    EXPECT_EQ(m2.y, b.NextFp(fp::_1));
    const Vector4 u4 = a.NextFp4();
    EXPECT_EQ(u4.x, b.NextFp());
    EXPECT_EQ(u4.y, b.NextFp());
    EXPECT_EQ(u4.z, b.NextFp());
    EXPECT_EQ(u4.w, b.NextFp());
    const Vector4 r4 = a.NextFp4(Vector4::zero, Vector4::one);
    EXPECT_EQ(r4.x, b.NextFp(fp::_0, fp::_1));
    EXPECT_EQ(r4.y, b.NextFp(fp::_0, fp::_1));
    EXPECT_EQ(r4.z, b.NextFp(fp::_0, fp::_1));
    EXPECT_EQ(r4.w, b.NextFp(fp::_0, fp::_1));
    // Equal states at the end show that no vector draw took a step too many or too few.
    EXPECT_EQ(a.state, b.state);
}

TEST(Random, DirectionsAreUnitVectors) {
    Random r(2024);
    for (int i = 0; i < 500; ++i) {
        // The copy keeps the state from before the draw, so the angle can be worked out again
        // without disturbing r.
        Random before = r;
        const Vector2 d2 = r.NextDirection2D();
        // (sin, cos) of the angle 2 × (f × π).
        const fp angle = fp::_2 * (before.NextFp() * fp::pi);
        EXPECT_EQ(d2, Vector2(FPMath::fixmath::Sin(angle), FPMath::fixmath::Cos(angle)));
        EXPECT_NEAR(Vector2::MagnitudeSqr(d2).AsDouble(), 1.0, 0.001);

        const Vector3 d3 = r.NextDirection3D();
        EXPECT_NEAR(Vector3::MagnitudeSqr(d3).AsDouble(), 1.0, 0.01);
        EXPECT_GE(d3.z, fp::minus_one);
        EXPECT_LT(d3.z, fp::_1);
    }
}

}  // namespace
