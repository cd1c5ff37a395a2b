/*
 * Checks rotations as quaternions: making them from Euler angles, axes and directions, applying
 * and combining them, and turning them back into angles. The conventions they fix are a
 * left-handed space, degrees, and Euler angles applied in the order Z, X, Y. A quaternion and its
 * negative are the same rotation, so most comparisons use SameRotation; Near4 on the components is
 * kept for where the sign matters too. Inputs with no defined answer, such as zero vectors, are
 * expected to give the identity.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

TEST(QuaternionTest, EulerMatchesKnownQuaternions) {
    struct Case {
        Vector3 euler;
        Quaternion expected;
    };
    // The sine and cosine of 45 degrees, half of the 90 degree turns below.
    const float h = 0.70710678f;
    // The signs are part of the expectation. In the last row w is negative because half of the 200
    // degree yaw is 100 degrees, whose cosine is below 0; the negated quaternion would be the same
    // rotation but fail here.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0, 1}},
        {{90, 0, 0}, {h, 0, 0, h}},
        {{0, 90, 0}, {0, h, 0, h}},
        {{0, 0, 90}, {0, 0, h, h}},
        {{30, 45, 60}, {0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f}},
        {{10, -20, 170}, {-0.1648484f, -0.1005819f, 0.9786461f, 0.0704282f}},
        {{-45, 200, 15}, {0.1846422f, 0.8933861f, 0.3527051f, -0.2082489f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        EXPECT_TRUE(Near4(AsVector4(Quaternion::Euler(c.euler)), AsVector4(c.expected), 1e-6f));
    }
}

TEST(QuaternionTest, RotatesVectorsLeftHanded) {
    struct Case {
        Quaternion rotation;
        Vector3 input, expected;
    };
    // A quarter turn about up takes forward to right, which settles the handedness. The axis (1,
    // 1, 0) is not of unit length, so AngleAxis has to normalise it; half a turn about that
    // diagonal swaps X and Y.
    const Case cases[] = {
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {Quaternion::AngleAxis(90, Vector3::right()), Vector3::forward(), Vector3::down()},
        {Quaternion::AngleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
        {Quaternion::AngleAxis(180, {1, 1, 0}), Vector3::right(), Vector3::up()},
        // Z first, then X, then Y: the values of Ry(45) * Rx(30) * Rz(60) * v.
        {Quaternion::Euler(30, 45, 60), {1, 2, 3}, {1.6256654f, 0.1160254f, 3.3680484f}},
        {Quaternion::Euler(-45, 200, 15), Vector3::forward(), {-0.2418448f, 0.7071068f, -0.6644630f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near3(c.rotation * c.input, c.expected));
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
    Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
    // Pitch first turns forward down; yaw then leaves down alone.
    EXPECT_TRUE(Near3((yaw * pitch) * Vector3::forward(), Vector3::down()));
    // Yaw first turns forward right; pitch then leaves right alone.
    EXPECT_TRUE(Near3((pitch * yaw) * Vector3::forward(), Vector3::right()));
    // Compared as a rotation because the product comes out only approximately as the identity.
    EXPECT_TRUE(SameRotation(yaw * Quaternion::Inverse(yaw), Quaternion::identity()));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoTheCanonicalRange) {
    struct Case {
        Vector3 input, expected;
    };
    // Angles come back from 0 up to 360, so -90 is 270 and 370 is 10. A pitch of 120 is past
    // vertical and is expressed as 60 with yaw and roll both turned by 180. At a pitch of 90 yaw
    // and roll share an axis, so roll is folded into yaw and reported as 0: 30 - 20 = 10. At -90
    // the two add up: 0 + 40 = 40.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},  {{-90, 0, 0}, {270, 0, 0}},      {{0, -30, 0}, {0, 330, 0}},
        {{120, 0, 0}, {60, 180, 180}}, {{90, 30, 0}, {90, 30, 0}},      {{-90, 0, 40}, {270, 40, 0}},
        {{90, 30, 20}, {90, 10, 0}},   {{10, 370, -15}, {10, 10, 345}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
        Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
        // Looser than the default tolerance, as a small rounding error in a sine near 1 becomes a
        // much larger error in the angle.
        EXPECT_TRUE(Near3(angles, c.expected, 2e-3f));
        // Checks independently of the table that the returned angles still describe the rotation
        // that went in.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.input)));
    }
}

TEST(QuaternionTest, FromToRotationTakesTheShortestArc) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Opposite vectors leave the axis open, since any perpendicular one will do, and their cross
    // product is zero. The loop therefore checks where the vector lands and how far it turned, not
    // which quaternion was chosen. (1, 2, 3) and (2, 4, 6) differ only in length and need no turn.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90},
        {Vector3::up(), Vector3::down(), 180},
        {Vector3::right(), Vector3::left(), 180},
        {{1, 2, 3}, {2, 4, 6}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{0, 0, 5}, {0, -3, -3}, 135},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near3(q * c.from.normalized(), c.to.normalized())) << c.angle;
        // The turn from the identity must equal the angle between the vectors; a longer way round,
        // or an added twist about the target, would show up here.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), c.angle, 1e-3f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::AngleAxis(90, Vector3::up())));
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()).Exactly(Quaternion::identity()));
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // With right as the up hint, the object keeps facing forward but rolls by -90 degrees so that
    // its own up points right.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 0, -90)));
    Quaternion q = Quaternion::LookRotation({1, 1, 1}, Vector3::up());
    EXPECT_TRUE(Near3(q * Vector3::forward(), Vector3(1, 1, 1).normalized()));
    // The object's right axis stays level, so the up hint has removed any roll.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-6f);
    // Degenerate inputs stay usable.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).Exactly(Quaternion::identity()));
    // The view direction is parallel to the default up, so the roll is undefined and only the
    // forward axis is checked.
    EXPECT_TRUE(Near3(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(QuaternionTest, InterpolationTakesTheShorterWay) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // The same rotation as b with the opposite sign. Blending towards it unchanged would take the
    // long way, 270 degrees in the other direction, and be at -135 degrees halfway, so the sign
    // has to be flipped first.
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    Quaternion half = Quaternion::AngleAxis(45, Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), half));
    // The factor is limited to the range 0 to 1, so 3 ends at b and, in the next check, -1 stays
    // at a.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Without the limit a factor of 2 carries on past b, to 2 * 90 = 180 degrees.
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up())));
    // Slerp keeps a constant angular speed; a normalised lerp lags near the ends of a wide turn.
    Quaternion wide = Quaternion::AngleAxis(170, Vector3::up());
    // A quarter of 170 is 42.5 degrees, whereas the normalised lerp has got to only about 35.8 by
    // then.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, wide, 0.25f)), 42.5f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(a, Quaternion::Lerp(a, wide, 0.25f)), 40.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up())));
    // The last argument is a maximum step in degrees; 200 is more than the 90 to go, so the result
    // stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200), b));
}

TEST(QuaternionTest, EqualityIsApproximate) {
    EXPECT_TRUE(Quaternion::identity() == Quaternion::AngleAxis(0.01f, Vector3::up()));
    EXPECT_FALSE(Quaternion::identity() == Quaternion::AngleAxis(1.0f, Vector3::up()));
    // A turn of 0.01 degrees gives y a value of about 0.00009, too small for == to notice but not
    // for Exactly.
    EXPECT_FALSE(Quaternion::identity().Exactly(Quaternion::AngleAxis(0.01f, Vector3::up())));
    // The negated identity is no turn at all; SameRotation relies on this result to ignore the
    // sign.
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion(0, 0, 0, -1)), 0.0f);
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
    float degrees = 0;
    Vector3 axis;
    // The axis has length 2 going in and comes back with length 1.
    Quaternion::AngleAxis(120, {0, 0, -2}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120.0f, 1e-3f);
    EXPECT_TRUE(Near3(axis, Vector3::back()));
    Quaternion::identity().ToAngleAxis(degrees, axis);
    // A turn of 0 degrees has no particular axis, so only the angle is checked.
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero()).Exactly(Quaternion::identity()));
    // A quaternion of length 0 cannot be divided by its length, so normalising it gives the
    // identity rather than NaN.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).normalized().Exactly(Quaternion::identity()));
}

}  // namespace
}  // namespace engine
