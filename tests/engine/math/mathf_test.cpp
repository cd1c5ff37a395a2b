/*
 * Checks the scalar helpers: float to integer conversion, clamping, interpolation, angles in
 * degrees, approximate equality, powers of two and the gamma curve. The functions keep no state,
 * so each test is a list of inputs and results. Most of the attention goes to the edges, such as
 * halves, values too large for an int, equal interval ends and angles exactly half a turn apart.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfTest, FloatToIntConversions) {
    struct Case {
        float value;
        int round, ceil, floor;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the int
    // range, infinity included, stop at its nearest end, and NaN becomes 0. A plain cast of these
    // would be undefined behaviour in C++.
    const Case cases[] = {
        {2.5f, 2, 3, 2},
        {3.5f, 4, 4, 3},
        {-2.5f, -2, -2, -3},
        {-2.75f, -3, -2, -3},
        {0.5f, 0, 1, 0},
        {1.5f, 2, 2, 1},
        {-0.5f, 0, 0, -1},
        {2.4999f, 2, 3, 2},
        {1e10f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1e10f, INT32_MIN, INT32_MIN, INT32_MIN},
        {Mathf::Infinity, INT32_MAX, INT32_MAX, INT32_MAX},
        {nan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
    }
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
}

TEST(MathfTest, ClampAndInterpolation) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // An interval of no length would mean dividing by zero; the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way, so 1.5625 out of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // Differences lie above -180 and go up to 180 inclusive. That is why a target of -180 gives
    // +180, and 190 is reached by going back 170.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180},
                          {0, -180, 180}, {720, 45, 45}, {0, 190, -170}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current;
    // Half of the 20 degrees from 350 to 10 is added to 350, and the sum is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // 4 is 1 past the turning point at 3, so it comes back to 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 20.0f, 10.0f), 360.0f);
    // The allowed step of 1 would overshoot, so the result stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 1.5f, 1.0f), 1.5f);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // A gap of 0.5 is accepted at a million, although the far smaller gap of 0.0001 is refused at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // A tolerance that merely scales with the inputs would shrink to 0 here, yet two zeros must
    // still be equal.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // The common bit test n & (n - 1) == 0 holds for 0 as well, so zero needs excluding
    // separately.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    // The next power, 2 to the 31st, does not fit an int, so the largest one that fits is
    // returned, although it is below the input.
    EXPECT_EQ(Mathf::NextPowerOfTwo(INT32_MAX), 1 << 30);
    EXPECT_EQ(Mathf::NextPowerOfTwo(-5), 0);
}

TEST(MathfTest, GammaCurveRoundTrips) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-6f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f, 1e-8f);
    // 0 and 0.01 lie on the straight part of the curve and the rest on the power part, so both
    // branches are inverted.
    for (float v : {0.0f, 0.01f, 0.2f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
}

}  // namespace
}  // namespace engine
