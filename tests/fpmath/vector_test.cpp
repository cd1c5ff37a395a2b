/*
 * Exercises the two-, three- and four-component fp vectors and the small fbool type, mostly with
 * results exact to the raw unit. The vectors inherit the rounding of fp: products are shifted down
 * one at a time, so tiny inputs vanish and derived lengths fall slightly short. Many expected
 * values look a few units off for that reason and are meant to stay that way. The types also
 * differ from each other in places, such as a scalar divided by a vector or the rounding of a
 * reflection, and those differences are held in place too.
 */
#include "fpmath/vector2.h"
#include "fpmath/vector3.h"
#include "fpmath/vector4.h"

#include <gtest/gtest.h>

#include <any>

#include "fpmath/fbool.h"

namespace {

using FPMath::fbool;
using FPMath::fp;
using FPMath::Vector2;
using FPMath::Vector3;
using FPMath::Vector4;

fp raw(int64_t value) {
    return fp::ParseRaw(value);
}

// Builds a vector from raw units, so v2(1, 0) is 1/65536 long, not 1.
Vector2 v2(int64_t x, int64_t y) {
    return {raw(x), raw(y)};
}
Vector3 v3(int64_t x, int64_t y, int64_t z) {
    return {raw(x), raw(y), raw(z)};
}

TEST(Vectors, LayoutAndConstants) {
    // These are checked while compiling: padding or an extra field that made a type differ from
    // its declared SIZE would stop the build.
    static_assert(sizeof(Vector2) == Vector2::SIZE);
    static_assert(sizeof(Vector3) == Vector3::SIZE);
    static_assert(sizeof(Vector4) == Vector4::SIZE);
    static_assert(sizeof(fbool) == fbool::SIZE);
    EXPECT_EQ(Vector2::left, Vector2(fp::minus_one, fp::_0));
    EXPECT_EQ(Vector2::down, Vector2(fp::_0, fp::minus_one));
    EXPECT_EQ(Vector2::minus_one, -Vector2::one);
    EXPECT_EQ(Vector3::forward, Vector3(fp::_0, fp::_0, fp::_1));
    EXPECT_EQ(Vector3::backward, -Vector3::forward);
    EXPECT_EQ(Vector3::up + Vector3::right + Vector3::forward, Vector3::one);
    EXPECT_EQ(Vector4::minus_one, Vector4::zero - Vector4::one);
    EXPECT_EQ(Vector3(Vector2::one, fp::_2), Vector3(fp::_1, fp::_1, fp::_2));
    // The first pair fills x and y, the second z and w.
    EXPECT_EQ(Vector4(Vector2::up, Vector2::right), Vector4(fp::_0, fp::_1, fp::_1, fp::_0));
    EXPECT_EQ(Vector4(Vector3::one, fp::_2), Vector4(fp::_1, fp::_1, fp::_1, fp::_2));
}

TEST(Vectors, ComponentwiseOperatorsUseTheFpProduct) {
    // The shift after a product rounds down, not towards zero: 3 × 0.5 units gives 1, but -1 × 0.5
    // gives -1.
    EXPECT_EQ(v2(3, -1) * fp::_0_50, v2(1, -1));
    EXPECT_EQ(fp::_0_50 * v2(3, -1), v2(1, -1));
    EXPECT_EQ(Vector2(fp::_2, fp::_3) * Vector2(fp::_0_50, fp::_2), Vector2(fp::_1, fp::_6));
    EXPECT_EQ(v3(3, -1, 65536) * fp::_0_50, v3(1, -1, 32768));
    EXPECT_EQ(Vector3::one - Vector3::up, Vector3(fp::_1, fp::_0, fp::_1));
    const Vector4 a(fp::_1, fp::_2, fp::_3, fp::_4);
    EXPECT_EQ(a + fp::_1, Vector4(fp::_2, fp::_3, fp::_4, fp::_5));
    EXPECT_EQ(fp::_1 + a, a + fp::_1);
    EXPECT_EQ(a - fp::_1, Vector4(fp::_0, fp::_1, fp::_2, fp::_3));
    EXPECT_EQ(fp::_1 - a, Vector4(fp::_0, fp::minus_one, -fp::_2, -fp::_3));
    EXPECT_EQ(a * a, Vector4(fp::_1, fp::_4, fp::_9, fp(16)));
    EXPECT_EQ(a % fp::_2, Vector4(fp::_1, fp::_0, fp::_1, fp::_0));
    // With % a scalar on the left really is the dividend in each component: 7 % 4 = 3.
    EXPECT_EQ(fp::_7 % a, Vector4(fp::_0, fp::_1, fp::_1, fp::_3));
    // A zero divisor leaves the component as it was, so 1 % 0 is 1 and 4 % 0 is 4; nothing is
    // thrown.
    EXPECT_EQ(a % Vector4(fp::_0, fp::_3, fp::_2, fp::_0), Vector4(fp::_1, fp::_2, fp::_1, fp::_4));
}

TEST(Vectors, DivisionByZeroGivesZeroes) {
    const Vector2 a2(fp::_2, fp::_4);
    const Vector3 a3(fp::_2, fp::_4, fp::_2);
    // A scalar on the left still divides the vector for the two- and three-component types.
    EXPECT_EQ(a2 / fp::_2, Vector2(fp::_1, fp::_2));
    EXPECT_EQ(fp::_2 / a2, Vector2(fp::_1, fp::_2));
    EXPECT_EQ(fp::_2 / a3, Vector3(fp::_1, fp::_2, fp::_1));
    EXPECT_EQ(a3 / fp::_2, Vector3(fp::_1, fp::_2, fp::_1));
    EXPECT_EQ(a2 / fp::_0, Vector2::zero);
    EXPECT_EQ(a3 / Vector3::zero, Vector3::zero);
    // Only the all-zero divisor gives the zero vector; a single zero component gives a zero component.
    EXPECT_EQ(a2 / Vector2(fp::_0, fp::_2), Vector2(fp::_0, fp::_2));
    EXPECT_EQ(a3 / Vector3(fp::_0, fp::_2, fp::_1), Vector3(fp::_0, fp::_2, fp::_2));

    const Vector4 a4(fp::_2, fp::_4, fp::_1, fp::_0);
    // In Vector4 the scalar is the true dividend: 2 / 4 gives 0.5, where the smaller types give 4
    // / 2 = 2. The zero component yields 0.
    EXPECT_EQ(fp::_2 / a4, Vector4(fp::_1, fp::_0_50, fp::_2, fp::_0));
    EXPECT_EQ(a4 / fp::_2, Vector4(fp::_1, fp::_2, fp::_0_50, fp::_0));
    EXPECT_EQ(fp::_2 / Vector4::zero, Vector4::zero);
    EXPECT_EQ(a4 / Vector4::zero, Vector4::zero);
    EXPECT_EQ(a4 / Vector4(fp::_1, fp::_0, fp::_0, fp::_0), Vector4(fp::_2, fp::_0, fp::_0, fp::_0));
}

TEST(Vectors, IdentityAndHash) {
    const Vector2 a(fp::_1, fp::_2);
    // The hash of x is multiplied by 397 and combined with that of y by XOR: 26017792 ^ 131072 =
    // 26148864.
    EXPECT_EQ(a.GetHashCode(), (65536 * 397) ^ 131072);
    EXPECT_EQ(Vector2::EqualityComparer::instance.GetHashCode(a), a.GetHashCode());
    EXPECT_TRUE(Vector2::EqualityComparer::instance.Equals(a, Vector2(fp::_1, fp::_2)));
    EXPECT_TRUE(a.Equals(std::any(a)));
    // The type held in the std::any has to match exactly; equal x and y are not enough.
    EXPECT_FALSE(a.Equals(std::any(Vector3(a, fp::_0))));
    EXPECT_FALSE(a != Vector2(fp::_1, fp::_2));

    const Vector3 b = v3(-1, 3, 1);
    // Each component hashes as low XOR high 32 bits: -1 gives 0, then h × 397 wraps in 32 bits.
    EXPECT_EQ(b.GetHashCode(), static_cast<int32_t>(3u * 397u) ^ 1);
    EXPECT_EQ(Vector3::EqualityComparer::instance.GetHashCode(b), b.GetHashCode());
    EXPECT_TRUE(b.Equals(std::any(b)));
    EXPECT_FALSE(b.Equals(std::any(a)));
    const Vector4 c(fp::_1, fp::_1, fp::_1, fp::_1);
    // The arithmetic is unsigned because the second multiplication exceeds 32 bits, and signed
    // overflow would be undefined in C++. Conversion to int32_t comes just before the last XOR.
    const int32_t h = static_cast<int32_t>(((65536u * 397u ^ 65536u) * 397u ^ 65536u) * 397u) ^ 65536;
    EXPECT_EQ(c.GetHashCode(), h);
    EXPECT_TRUE(c.Equals(std::any(c)));
    EXPECT_FALSE(c.Equals(std::any(fp::_1)));
}

TEST(Vectors, SumsDotsAndMagnitudes) {
    // The 3-4-5 triangle has a whole-number length, so the square root adds no rounding of its
    // own.
    const Vector2 a(fp::_3, fp::_4);
    EXPECT_EQ(Vector2::Sum(a), fp::_7);
    EXPECT_EQ(Vector2::Dot(a, Vector2::one), fp::_7);
    EXPECT_EQ(a.MagnitudeSqr(), fp(25));
    EXPECT_EQ(a.Magnitude(), fp::_5);
    EXPECT_EQ(Vector2::Distance(a, Vector2::zero), fp::_5);
    EXPECT_EQ(Vector2::DistanceSqr(a, Vector2::one), fp(13));
    // Min and Max choose per component, so the result can be a mixture that equals neither
    // argument.
    EXPECT_EQ(Vector2::Min(a, Vector2(fp::_5, fp::_0)), Vector2(fp::_3, fp::_0));
    EXPECT_EQ(Vector2::Max(a, Vector2(fp::_5, fp::_0)), Vector2(fp::_5, fp::_4));

    const Vector3 b(fp::_0, fp::_3, -fp::_4);
    EXPECT_EQ(Vector3::Sum(b), fp::minus_one);
    EXPECT_EQ(Vector3::Magnitude(b), fp::_5);
    EXPECT_EQ(Vector3::Distance(b, Vector3::zero), fp::_5);
    EXPECT_EQ(Vector3::DistanceSqr(b, Vector3::zero), fp(25));
    EXPECT_EQ(Vector3::Abs(b), Vector3(fp::_0, fp::_3, fp::_4));
    EXPECT_EQ(Vector3::Min(b, Vector3::zero), Vector3(fp::_0, fp::_0, -fp::_4));
    EXPECT_EQ(Vector3::Max(b, Vector3::zero), Vector3(fp::_0, fp::_3, fp::_0));
    // Each product is shifted before the sum: three products of raw 1 each truncate to 0.
    EXPECT_EQ(Vector3::Dot(v3(1, 1, 1), v3(1, 1, 1)), fp::_0);

    const Vector4 c(fp::_1, -fp::_1, fp::_1, -fp::_1);
    EXPECT_EQ(Vector4::Sum(c), fp::_0);
    EXPECT_EQ(Vector4::Dot(c, c), fp::_4);
    EXPECT_EQ(Vector4::Magnitude(c), fp::_2);
    EXPECT_EQ(Vector4::Distance(c, Vector4::zero), fp::_2);
    EXPECT_EQ(Vector4::DistanceSqr(c, Vector4::zero), fp::_4);
    EXPECT_EQ(Vector4::Abs(c), Vector4::one);
    EXPECT_EQ(Vector4::Min(c, Vector4::zero), Vector4(fp::_0, -fp::_1, fp::_0, -fp::_1));
    EXPECT_EQ(Vector4::Max(c, Vector4::zero), Vector4(fp::_1, fp::_0, fp::_1, fp::_0));
}

TEST(Vectors, Normalize) {
    // 0.6 and 0.8 are 39321.6 and 52428.8 raw units, and normalizing drops the fractions. The
    // result is therefore slightly shorter than 1.
    const Vector2 unit2 = v2(39321, 52428);
    EXPECT_EQ(Vector2::Normalize(Vector2(fp::_3, fp::_4)), unit2);
    EXPECT_EQ(Vector2(fp::_3, fp::_4).Normalize(), unit2);
    fp magnitude;
    EXPECT_EQ(Vector2::Normalize(Vector2(fp::_3, fp::_4), magnitude), unit2);
    EXPECT_EQ(magnitude, fp::_5);
    // Squared magnitudes that truncate to 0 give the zero vector (and a zero magnitude).
    EXPECT_EQ(Vector2::Normalize(v2(1, 0)), Vector2::zero);
    // magnitude still holds 5 from the call above, so the zero expected next shows that the output
    // is written on this path too.
    EXPECT_EQ(Vector2::Normalize(v2(1, 0), magnitude), Vector2::zero);
    EXPECT_EQ(magnitude, fp::_0);
    EXPECT_EQ(Vector2::Normalize(Vector2::zero, magnitude), Vector2::zero);
    EXPECT_EQ(magnitude, fp::_0);

    // The negative component loses its fraction towards zero: -52428.8 becomes -52428, so opposite
    // vectors keep equal lengths.
    const Vector3 unit3 = v3(0, 39321, -52428);
    EXPECT_EQ(Vector3::Normalize(Vector3(fp::_0, fp::_3, -fp::_4)), unit3);
    EXPECT_EQ(Vector3(fp::_0, fp::_3, -fp::_4).Normalize(), unit3);
    EXPECT_EQ(Vector3::Normalize(Vector3(fp::_0, fp::_3, -fp::_4), magnitude), unit3);
    EXPECT_EQ(magnitude, fp::_5);
    // 200 × 200 = 40000 is below 65536, so each square becomes 0 before the sum. Adding first
    // would have given 120000 and a length above zero.
    EXPECT_EQ(Vector3::Normalize(v3(200, 200, 200)), Vector3::zero);
    EXPECT_EQ(Vector3::Normalize(Vector3::zero, magnitude), Vector3::zero);
    EXPECT_EQ(magnitude, fp::_0);

    EXPECT_EQ(Vector4::Normalize(Vector4(fp::_0, fp::_3, fp::_0, fp::_4)),
              Vector4(fp::_0, raw(39321), fp::_0, raw(52428)));
    EXPECT_EQ(Vector4::Normalize(Vector4(fp::_2, fp::_0, fp::_0, fp::_0), magnitude),
              Vector4(fp::_1, fp::_0, fp::_0, fp::_0));
    EXPECT_EQ(magnitude, fp::_2);
    EXPECT_EQ(Vector4::Normalize(Vector4::zero, magnitude), Vector4::zero);
    EXPECT_EQ(magnitude, fp::_0);
}

TEST(Vectors, LengthLimits) {
    const Vector2 a(fp::_3, fp::_4);
    const fp length = fp::_2 + fp::_0_50;
    // A vector exactly at the limit comes back untouched. Rebuilding it from its unit vector would
    // lose units: 39321 × 5 = 196605 instead of 196608.
    EXPECT_EQ(Vector2::ClampMagnitude(a, fp::_5), a);
    // The shortened vector is the rounded unit vector times the limit: 39321 × 2.5 = 98302.5
    // becomes 98302, two units under the ideal 98304.
    EXPECT_EQ(Vector2::ClampMagnitude(a, length), v2(98302, 131070));

    const Vector3 b(fp::_0, fp::_3, fp::_4);
    EXPECT_EQ(Vector3::MagnitudeClamp(b, fp::_10), b);
    EXPECT_EQ(Vector3::MagnitudeClamp(b, length), v3(0, 98302, 131070));
    EXPECT_EQ(Vector3::MagnitudeSet(Vector3(fp::_0, fp::_0, fp::_2), fp::_3),
              Vector3(fp::_0, fp::_0, fp::_3));
    // A zero vector has no direction to stretch, so it stays zero whatever length is asked for.
    EXPECT_EQ(Vector3::MagnitudeSet(Vector3::zero, fp::_3), Vector3::zero);

    const Vector4 c(fp::_0, fp::_3, fp::_4, fp::_0);
    EXPECT_EQ(Vector4::MagnitudeClamp(c, fp::_5), c);
    EXPECT_EQ(Vector4::MagnitudeClamp(c, length), Vector4(fp::_0, raw(98302), raw(131070), fp::_0));
    EXPECT_EQ(Vector4::MagnitudeSet(c, fp::_10), Vector4(fp::_0, raw(393210), raw(524280), fp::_0));
}

TEST(Vectors, InterpolationAndCrossProducts) {
    // Lerp limits the factor to the range 0 to 1, so 2 stops at the end point; LerpUnclamped
    // carries on past it to (4, 8).
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2(fp::_2, fp::_4), fp::_2), Vector2(fp::_2, fp::_4));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::zero, Vector2(fp::_2, fp::_4), fp::_2), Vector2(fp::_4, fp(8)));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, fp::_0_50), Vector3::one * fp::_0_50);
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, -fp::_1), Vector3::zero);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, -fp::_1), Vector3::minus_one);

    EXPECT_EQ(Vector2::Cross(Vector2::right, Vector2::up), fp::_1);
    // With the scalar second the result is (s × y, -s × x), a clockwise quarter turn scaled by s.
    // With the scalar first both signs flip.
    EXPECT_EQ(Vector2::Cross(Vector2(fp::_2, fp::_3), fp::_2), Vector2(fp::_6, -fp::_4));
    EXPECT_EQ(Vector2::Cross(fp::_2, Vector2(fp::_2, fp::_3)), Vector2(-fp::_6, fp::_4));
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::backward);

    EXPECT_EQ(Vector2::Clamp(Vector2(fp::_5, -fp::_5), Vector2::zero, Vector2::one), Vector2(fp::_1, fp::_0));
}

TEST(Vectors, ReflectionsRoundTheirNegativeProductsDifferently) {
    EXPECT_EQ(Vector2::Reflect(Vector2(fp::_1, fp::minus_one), Vector2::up), Vector2::one);
    EXPECT_EQ(Vector3::Reflect(Vector3(fp::_1, fp::minus_one, fp::_0), Vector3::up),
              Vector3(fp::_1, fp::_1, fp::_0));
    // 2 × Dot × n.x = 48828.125: subtracted after the shift in 2-D, added as a negative product in 3-D.
    EXPECT_EQ(Vector2::Reflect(Vector2::right, v2(40000, 0)), v2(16708, 0));
    // The negative product -48828.125 rounds down to -48829, leaving 16707, whereas the 2-D form
    // subtracts 48828 and leaves 16708. Sharing one formula would change one of the two.
    EXPECT_EQ(Vector3::Reflect(Vector3::right, v3(40000, 0, 0)), v3(16707, 0, 0));
}

TEST(Vectors, ProjectionsAndSteps) {
    const Vector3 v(fp::_1, fp::_1, fp::_0);
    // The axis need not be a unit vector, since its squared length is divided out: 2 / 4 × 2 = 1.
    EXPECT_EQ(Vector3::Project(v, Vector3(fp::_0, fp::_2, fp::_0)), Vector3::up);
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(fp::_0, fp::_2, fp::_0)), Vector3::right);
    // The squared length of this normal truncates to 0, so it defines no plane and the vector is
    // returned unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, v3(1, 1, 1)), v);

    const Vector3 target(fp::_3, fp::_4, fp::_0);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, fp::_1), v3(39321, 52428, 0));
    // A negative step moves directly away from the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, -fp::_1), v3(-39321, -52428, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, fp::_10), target);
    // A step equal to the distance returns the target itself, not the rounded sum, which would
    // stop at 39321 × 5 = 196605 in x.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, fp::_5), target);
    // Already at the target there is no direction to back away in, so even a negative step stays
    // put.
    EXPECT_EQ(Vector3::MoveTowards(target, target, -fp::_1), target);
}

TEST(Vectors, Angles) {
    // 90 degrees would be raw 5898240. The quarter turn is held as raw 102943 radians, and
    // converting that to degrees lands 41 units lower.
    const fp rightAngle = raw(5898199);
    EXPECT_EQ(Vector3::Angle(Vector3::right, Vector3::up), rightAngle);
    EXPECT_EQ(Vector3::Angle(Vector3::right * fp::_3, Vector3::up * fp::_2), rightAngle);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), fp::_0);
    // acos(1) is one unit below 0, which the degree factor turns into -58 units.
    EXPECT_EQ(Vector3::Angle(Vector3::one, Vector3::one * fp::_2), raw(-58));
    // The axis only decides the sign: positive when the cross product of the two vectors points
    // along it, negative when against it.
    EXPECT_EQ(Vector3::AngleSigned(Vector3::right, Vector3::up, Vector3::forward), rightAngle);
    EXPECT_EQ(Vector3::AngleSigned(Vector3::right, Vector3::up, Vector3::backward), -rightAngle);
    EXPECT_EQ(Vector3::Radians(Vector3::right * fp::_5, Vector3::up), raw(102943));
    EXPECT_EQ(Vector3::Radians(Vector3::right, Vector3::left), raw(205887));
    // Without normalization the dot product is 5, beyond any cosine. It is treated as 1, giving
    // the same raw -1 as two equal unit vectors.
    EXPECT_EQ(Vector3::RadiansSkipNormalize(Vector3::right * fp::_5, Vector3::right), raw(-1));

    EXPECT_EQ(Vector2::Angle(Vector2::right, Vector2::up * fp::_3), rightAngle);
    EXPECT_EQ(Vector2::Radians(Vector2::right, Vector2::left), raw(205887));
    // v2(1, 0) is too short to normalize, yet the answer is still a quarter turn, where
    // Vector3::Angle gives 0 for a zero vector.
    EXPECT_EQ(Vector2::Radians(v2(1, 0), Vector2::up), raw(102943));
    EXPECT_EQ(Vector2::RadiansSkipNormalize(Vector2::right, Vector2::right), raw(-1));
    EXPECT_LT(Vector2::RadiansSigned(Vector2::right, Vector2::down).value, 0);
    EXPECT_GT(Vector2::RadiansSigned(Vector2::right, Vector2::up).value, 0);
    // Turning clockwise from the first vector to the second is negative.
    EXPECT_EQ(Vector2::RadiansSigned(Vector2::right, Vector2::down), raw(-102943));
    EXPECT_EQ(Vector2::RadiansSignedSkipNormalize(Vector2::right, Vector2::down), raw(-102943));
}

TEST(Vectors, RotateTurnsCounterClockwise) {
    // pi_half is not exactly a quarter turn and the sine and cosine are approximations, so 6 units
    // remain in x and y falls one short of 65536.
    EXPECT_EQ(Vector2::Rotate(Vector2::right, fp::pi_half), v2(6, 65535));
    EXPECT_EQ(Vector2::Rotate(Vector2::right, fp::_0), Vector2::right);
    EXPECT_EQ(Vector2::Rotate(Vector2::up, fp::pi), v2(-12, -65536));
}

TEST(Fbool, ConvertsAndComparesItsValue) {
    const fbool yes = true;
    const fbool no = false;
    EXPECT_EQ(yes.Value, 1);
    EXPECT_EQ(no.Value, 0);
    EXPECT_TRUE(static_cast<bool>(yes));
    EXPECT_FALSE(static_cast<bool>(no));
    fbool two;
    // Any non-zero Value converts to true, but equality compares the stored numbers. So 2 and 1
    // are both true and still unequal, while ToString follows the truth value.
    two.Value = 2;
    EXPECT_TRUE(static_cast<bool>(two));
    EXPECT_NE(two, yes);
    EXPECT_FALSE(two.Equals(yes));
    EXPECT_TRUE(yes.Equals(fbool(true)));
    EXPECT_TRUE(yes.Equals(std::any(fbool(true))));
    // The std::any holds a plain bool here, not an fbool, so the comparison fails although both
    // are true.
    EXPECT_FALSE(yes.Equals(std::any(true)));
    EXPECT_EQ(two.GetHashCode(), 2);
    EXPECT_EQ(two.ToString(), "True");
    EXPECT_EQ(no.ToString(), "False");
}

}  // namespace
