/*
 * Arithmetic here works on each component by itself, while lengths and distances build on
 * MagnitudeSqr. Magnitude takes its root, the distance functions apply it to a difference, and
 * MagnitudeClamp compares squares first so that a vector already short enough needs no root. Both
 * Normalize forms end in detail::normalizeReporting, and MagnitudeSet scales what Normalize
 * returns. Operands are passed by value and left unchanged; the one output parameter is the
 * magnitude of the longer Normalize.
 */
#pragma once

#include <any>

#include "fpmath/fixmath.h"
#include "fpmath/fp.h"
#include "fpmath/raw_math.h"
#include "fpmath/vector2.h"
#include "fpmath/vector3.h"

namespace FPMath {

// Deterministic 4-D vector of fp components, with scalar forms of every operator and per-component
// remainders.
struct Vector4 {
    fp x;
    fp y;
    fp z;
    fp w;

    static constexpr int SIZE = 32;

    constexpr Vector4() = default;
    constexpr Vector4(fp x, fp y, fp z, fp w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(Vector2 xy, Vector2 zw) : x(xy.x), y(xy.y), z(zw.x), w(zw.y) {}
    constexpr Vector4(Vector3 v, fp w) : x(v.x), y(v.y), z(v.z), w(w) {}

    // Declared here and defined after the struct, because a constexpr member of type Vector4
    // cannot be initialized while Vector4 is still incomplete.
    static const Vector4 zero, one, minus_one;

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator+(Vector4 a, fp s) { return {a.x + s, a.y + s, a.z + s, a.w + s}; }
    friend constexpr Vector4 operator+(fp s, Vector4 a) { return {s + a.x, s + a.y, s + a.z, s + a.w}; }
    friend constexpr Vector4 operator-(Vector4 a, fp s) { return {a.x - s, a.y - s, a.z - s, a.w - s}; }
    friend constexpr Vector4 operator-(fp s, Vector4 a) { return {s - a.x, s - a.y, s - a.z, s - a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, fp s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(fp s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, Vector4 b) {
        // Only a divisor with all four components zero is caught here. With b = (2, 0, 1, 1) the y
        // component goes on to fp's own division by zero.
        if (b.isZero()) return zero;
        return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
    }
    friend constexpr Vector4 operator/(Vector4 a, fp s) {
        if (s.value == 0) return zero;
        return {a.x / s, a.y / s, a.z / s, a.w / s};
    }
    // Unlike the smaller vectors, the scalar is the dividend here: s / c per component.
    friend constexpr Vector4 operator/(fp s, Vector4 a) {
        if (a.isZero()) return zero;
        return {s / a.x, s / a.y, s / a.z, s / a.w};
    }
    // A zero divisor gives the dividend, as for fp.
    friend constexpr Vector4 operator%(Vector4 a, Vector4 b) {
        return {a.x % b.x, a.y % b.y, a.z % b.z, a.w % b.w};
    }
    friend constexpr Vector4 operator%(Vector4 a, fp s) { return {a.x % s, a.y % s, a.z % s, a.w % s}; }
    friend constexpr Vector4 operator%(fp s, Vector4 a) { return {s % a.x, s % a.y, s % a.z, s % a.w}; }
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) = default;

    constexpr bool Equals(Vector4 other) const { return *this == other; }
    bool Equals(const std::any& other) const {
        // The pointer form of any_cast yields null for an empty any or another held type, so a
        // mismatch returns false and does not throw.
        const Vector4* held = std::any_cast<Vector4>(&other);
        return held != nullptr && *held == *this;
    }
    constexpr int32_t GetHashCode() const {
        // Folds in the order x, y, z, w, the same four components that == compares, so equal
        // vectors get equal hashes.
        const int32_t xyz = raw::hashStep(raw::hashStep(x.GetHashCode(), y.GetHashCode()), z.GetHashCode());
        return raw::hashStep(xyz, w.GetHashCode());
    }

    static constexpr fp Sum(Vector4 v) { return v.x + v.y + v.z + v.w; }
    static constexpr fp Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr fp MagnitudeSqr(Vector4 v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w; }
    static fp Magnitude(Vector4 v) { return fixmath::Sqrt(MagnitudeSqr(v)); }
    static fp Distance(Vector4 a, Vector4 b) { return Magnitude(a - b); }
    static constexpr fp DistanceSqr(Vector4 a, Vector4 b) { return MagnitudeSqr(a - b); }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {fixmath::Min(a.x, b.x), fixmath::Min(a.y, b.y), fixmath::Min(a.z, b.z),
                fixmath::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {fixmath::Max(a.x, b.x), fixmath::Max(a.y, b.y), fixmath::Max(a.z, b.z),
                fixmath::Max(a.w, b.w)};
    }
    static constexpr Vector4 Abs(Vector4 v) {
        return {fixmath::Abs(v.x), fixmath::Abs(v.y), fixmath::Abs(v.z), fixmath::Abs(v.w)};
    }

    // A vector whose squared magnitude truncates to 0 normalizes to the zero vector.
    static Vector4 Normalize(Vector4 v) {
        fp magnitude;
        return Normalize(v, magnitude);
    }
    static Vector4 Normalize(Vector4 v, fp& magnitude) { return detail::normalizeReporting(v, magnitude); }

    // v itself while its length is at most length, else v scaled to length.
    static Vector4 MagnitudeClamp(Vector4 v, fp length) {
        // Lengths are compared as squares, so the root is taken only when scaling is needed. For v
        // = (3, 4, 0, 0) and length 2, q is 25 and 4 < 25, so v is divided by 5 and doubled,
        // giving about (1.2, 1.6, 0, 0). A zero vector with length 0 returns at the comparison,
        // since 0 >= 0.
        const fp q = MagnitudeSqr(v);
        if (length * length >= q) return v;
        return length * (v / fixmath::Sqrt(q));
    }
    // A vector that normalizes to zero stays zero whatever length is asked for.
    static Vector4 MagnitudeSet(Vector4 v, fp length) { return length * Normalize(v); }

  private:
    // Tests the raw stored values without a tolerance, so the smallest nonzero fp already counts
    // as nonzero.
    constexpr bool isZero() const { return x.value == 0 && y.value == 0 && z.value == 0 && w.value == 0; }
};

inline constexpr Vector4 Vector4::zero{fp::_0, fp::_0, fp::_0, fp::_0};
inline constexpr Vector4 Vector4::one{fp::_1, fp::_1, fp::_1, fp::_1};
inline constexpr Vector4 Vector4::minus_one{fp::minus_one, fp::minus_one, fp::minus_one, fp::minus_one};

}  // namespace FPMath
