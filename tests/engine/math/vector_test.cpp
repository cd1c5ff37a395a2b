/*
 * Fixes the conventions of the vector types: left-handed axes, signed angles in degrees, clamped
 * interpolation, and zero rather than NaN for input without a direction. Near3 absorbs rounding in
 * computed results, == allows a small difference and Exactly allows none. A change of handedness
 * would show in both the cross product and the signed angle tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()).Exactly(Vector3::forward()));
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()).Exactly(Vector3::right()));
    EXPECT_TRUE(Vector3::Cross(Vector3::forward(), Vector3::right()).Exactly(Vector3::up()));
}

TEST(VectorTest, LengthsAndNormalisation) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
    EXPECT_TRUE(Near3(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}));
    // Too short to have a direction: zero, not NaN.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Exactly(Vector3::zero()));
    EXPECT_TRUE(Vector2(0, 0).normalized().Exactly(Vector2::zero()));
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
    EXPECT_TRUE(Near3(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
}

TEST(VectorTest, EqualityIsApproximate) {
    // Floats near 3 are about 2.4e-7 apart, so 3.000001f is a different value: == accepts it,
    // Exactly refuses it.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_FALSE(Vector3(1, 2, 3).Exactly(Vector3(1, 2, 3.000001f)));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
}

TEST(VectorTest, AnglesProjectionsAndInterpolation) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    // A zero vector has no direction; the angle is 0 instead of the result of dividing by a zero
    // length.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::zero()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    // Swapping the two directions flips the sign, while the axis stays the same.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    // The vector projected onto need not have unit length: 6 / 4 * (0, 2, 0) = (0, 3, 0).
    EXPECT_TRUE(Near3(Vector3::Project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}));
    EXPECT_TRUE(Near3(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), {2, 0, 4}));
    EXPECT_TRUE(Near3(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    // Lerp clamps 1.5 to 1 and stops at the end point; the unclamped form runs on past it.
    EXPECT_TRUE(Near3(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), {10, 20, 30}));
    EXPECT_TRUE(Near3(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), {15, 30, 45}));
    EXPECT_TRUE(Near3(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
    // The step of 4 is longer than the distance of 1, so the move ends on the target without
    // overshooting.
    EXPECT_TRUE(Near3(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), {0, 0, 1}));
}

TEST(VectorTest, IndexingIsChecked) {
    Vector3 v(1, 2, 3);
    v[2] = 5;
    EXPECT_EQ(v.z, 5.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);
    EXPECT_TRUE(Vector4(Vector3(1, 2, 3), 1).xyz().Exactly({1, 2, 3}));
    EXPECT_TRUE(Vector3(Vector2(1, 2)).Exactly({1, 2, 0}));
}

}  // namespace
}  // namespace engine
