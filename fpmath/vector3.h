/*
 * Computes lengths, projections, reflections, interpolation and angles on three fp components
 * passed by value, keeping no state between calls. Lengths come from MagnitudeSqr through
 * fixmath::Sqrt, both Normalize forms end in the helper shared with Vector2, and the angle methods
 * pass a clamped cosine to the table lookup. Division by a zero scalar yields the zero vector, and
 * several methods rely on that or test for a zero length first, so degenerate input gives a
 * defined result instead of an error.
 */
#pragma once

#include <any>
#include <string>

#include "fpmath/fixlut.h"
#include "fpmath/fixmath.h"
#include "fpmath/fp.h"
#include "fpmath/raw_math.h"
#include "fpmath/vector2.h"

namespace FPMath {

// Deterministic 3-D vector of fp components. Products are fp products per component (shifted separately),
// which fixes the last bit of every result.
struct Vector3 {
    fp x;
    fp y;
    fp z;

    static constexpr int SIZE = 24;

    constexpr Vector3() = default;
    constexpr Vector3(fp x, fp y, fp z) : x(x), y(y), z(z) {}
    constexpr Vector3(Vector2 xy, fp z) : x(xy.x), y(xy.y), z(z) {}

    // Only declared here, because the struct is still incomplete inside its own body; the inline
    // constexpr definitions follow it.
    static const Vector3 left, right, up, down, forward, backward, one, minus_one, zero;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    friend constexpr Vector3 operator*(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, fp s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(fp s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    // Only an all-zero divisor is caught here. A single zero component gives 0 in its place, since
    // fp division by zero is 0: (6, 6, 6) / (2, 0, 3) is (3, 0, 2).
    friend constexpr Vector3 operator/(Vector3 a, Vector3 b) {
        if (b.isZero()) return zero;
        return {a.x / b.x, a.y / b.y, a.z / b.z};
    }
    friend constexpr Vector3 operator/(Vector3 a, fp s) {
        if (s.value == 0) return zero;
        return {a.x / s, a.y / s, a.z / s};
    }
    // The scalar divides the vector here too: s / a is a / s.
    friend constexpr Vector3 operator/(fp s, Vector3 a) { return a / s; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) = default;

    constexpr bool Equals(Vector3 other) const { return *this == other; }
    bool Equals(const std::any& other) const {
        // The pointer form of any_cast gives null for an empty or differently typed any, so a
        // mismatch compares unequal instead of throwing.
        const Vector3* held = std::any_cast<Vector3>(&other);
        return held != nullptr && *held == *this;
    }
    constexpr int32_t GetHashCode() const {
        return raw::hashStep(raw::hashStep(x.GetHashCode(), y.GetHashCode()), z.GetHashCode());
    }
    // "(x, y, z)" with each component's text, e.g. "(1.00000, 1.00000, 1.00000)".
    std::string ToString() const { return detail::componentsText({x, y, z}); }

    static constexpr fp Sum(Vector3 v) { return v.x + v.y + v.z; }
    static constexpr fp Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // A component within usable_min .. usable_max squares to at most 2^62 before the shift, so it
    // cannot wrap. One of raw size 255 or less adds nothing: 255 × 255 = 65025 shifts down to 0.
    static constexpr fp MagnitudeSqr(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static fp Magnitude(Vector3 v) { return fixmath::Sqrt(MagnitudeSqr(v)); }
    static fp Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }
    static constexpr fp DistanceSqr(Vector3 a, Vector3 b) { return MagnitudeSqr(a - b); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {fixmath::Min(a.x, b.x), fixmath::Min(a.y, b.y), fixmath::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {fixmath::Max(a.x, b.x), fixmath::Max(a.y, b.y), fixmath::Max(a.z, b.z)};
    }
    static constexpr Vector3 Abs(Vector3 v) {
        return {fixmath::Abs(v.x), fixmath::Abs(v.y), fixmath::Abs(v.z)};
    }

    // A vector whose squared magnitude truncates to 0 normalizes to the zero vector.
    static Vector3 Normalize(Vector3 v) {
        fp magnitude;
        return Normalize(v, magnitude);
    }
    Vector3 Normalize() const { return Normalize(*this); }
    static Vector3 Normalize(Vector3 v, fp& magnitude) { return detail::normalizeReporting(v, magnitude); }

    static constexpr Vector3 Lerp(Vector3 from, Vector3 to, fp t) {
        return LerpUnclamped(from, to, fixmath::Clamp01(t));
    }
    // t is not limited, so values outside 0 .. 1 extrapolate. From 2 to 6 with t = 0.25 gives 2 +
    // 0.25 × 4 = 3.
    static constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, fp t) {
        return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
    }

    // Swapping the arguments reverses the direction: right × up is forward, up × right is
    // backward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    // v itself while its length is at most length, else v scaled to length.
    static Vector3 MagnitudeClamp(Vector3 v, fp length) {
        const fp q = MagnitudeSqr(v);
        // Comparing squares spares the square root for short vectors, but drops the sign of
        // length.
        if (length * length >= q) return v;
        return length * (v / fixmath::Sqrt(q));
    }
    static Vector3 MagnitudeSet(Vector3 v, fp length) { return length * Normalize(v); }

    static constexpr Vector3 Reflect(Vector3 vector, Vector3 normal) {
        // normal must have unit length. For (1, -1, 0) and normal (0, 1, 0) the dot product is -1,
        // k is 2 and the result is (1, 1, 0).
        const fp k = Dot(normal, vector) * (-fp::_2);
        return vector + normal * k;
    }

    static constexpr Vector3 Project(Vector3 vector, Vector3 normal) {
        // Dividing by the squared length lets normal have any length: (3, 4, 0) onto (0, 2, 0) has
        // q = 4 and d = 8, so y is 2 × 8 / 4 = 4.
        const fp q = Dot(normal, normal);
        if (q.value < 1) return zero;
        const fp d = Dot(vector, normal);
        return {(normal.x * d) / q, (normal.y * d) / q, (normal.z * d) / q};
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
        const fp q = Dot(planeNormal, planeNormal);
        // With no usable normal there is nothing to remove, so the vector comes back unchanged,
        // where Project gives zero.
        if (q.value < 1) return vector;
        const fp d = Dot(vector, planeNormal);
        return {vector.x - (planeNormal.x * d) / q, vector.y - (planeNormal.y * d) / q,
                vector.z - (planeNormal.z * d) / q};
    }

    // Steps from current toward target by at most maxDelta (a negative maxDelta moves away); reaching target
    // returns it exactly.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, fp maxDelta) {
        const Vector3 diff = target - current;
        if (diff.isZero()) return target;
        const fp q = MagnitudeSqr(diff);
        // The sign is tested first because squaring loses it. Going from 0 to (10, 0, 0), a
        // maxDelta of 3 takes a step (9 < 100), while 12 lands on target (144 >= 100).
        if (maxDelta.value < 0 || maxDelta * maxDelta < q) {
            return current + maxDelta * (diff / fixmath::Sqrt(q));
        }
        return target;
    }

    // Angles: acos of the cosine clamped to -1 .. 1; Angle in degrees, 0 when either vector is (nearly) zero.
    static fp Radians(Vector3 a, Vector3 b) { return detail::acosClamped(Dot(Normalize(a), Normalize(b))); }
    // Both vectors must already have unit length; the clamp hides a longer one, so (1, 1, 0) and
    // (1, 0, 0) give a cosine of 1, not that of 45 degrees.
    static fp RadiansSkipNormalize(Vector3 a, Vector3 b) { return detail::acosClamped(Dot(a, b)); }
    static fp Angle(Vector3 a, Vector3 b) {
        // One root of the product replaces two roots, but the product of the squared lengths must
        // stay below 2^31 or it wraps.
        const fp m = fixmath::Sqrt(MagnitudeSqr(a) * MagnitudeSqr(b));
        if (m.value < 1) return fp::_0;
        return detail::acosClamped(Dot(a, b) / m) * fp::rad2deg;
    }
    // Negative when the turn from a to b runs clockwise about axis.
    static fp AngleSigned(Vector3 a, Vector3 b, Vector3 axis) {
        const fp angle = Angle(a, b);
        // Only the sign of the dot product counts. Parallel or opposite vectors have a zero cross
        // product and keep the positive angle.
        return Dot(axis, Cross(a, b)).value < 0 ? angle * fp::minus_one : angle * fp::_1;
    }

    struct EqualityComparer {
        static const EqualityComparer instance;
        constexpr bool Equals(Vector3 a, Vector3 b) const { return a == b; }
        constexpr int32_t GetHashCode(Vector3 v) const { return v.GetHashCode(); }
    };

  private:
    constexpr bool isZero() const { return x.value == 0 && y.value == 0 && z.value == 0; }
};

inline constexpr Vector3 Vector3::left{fp::minus_one, fp::_0, fp::_0};
inline constexpr Vector3 Vector3::right{fp::_1, fp::_0, fp::_0};
inline constexpr Vector3 Vector3::up{fp::_0, fp::_1, fp::_0};
inline constexpr Vector3 Vector3::down{fp::_0, fp::minus_one, fp::_0};
inline constexpr Vector3 Vector3::forward{fp::_0, fp::_0, fp::_1};
inline constexpr Vector3 Vector3::backward{fp::_0, fp::_0, fp::minus_one};
inline constexpr Vector3 Vector3::one{fp::_1, fp::_1, fp::_1};
inline constexpr Vector3 Vector3::minus_one{fp::minus_one, fp::minus_one, fp::minus_one};
inline constexpr Vector3 Vector3::zero{fp::_0, fp::_0, fp::_0};
inline constexpr Vector3::EqualityComparer Vector3::EqualityComparer::instance{};

}  // namespace FPMath
