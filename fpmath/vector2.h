#pragma once

#include <any>
#include <initializer_list>
#include <string>

#include "fpmath/fixlut.h"
#include "fpmath/fixmath.h"
#include "fpmath/fp.h"
#include "fpmath/raw_math.h"

namespace FPMath {

namespace detail {
// The angle whose cosine is given, the cosine first clamped to -1 .. 1 so that rounding cannot leave the
// table.
inline fp acosClamped(fp cosine) {
    return fp::ParseRaw(fixlut::acos(fixmath::Clamp(cosine, fp::minus_one, fp::_1).value));
}

// "(a, b, ...)" with each component's fp text. Appended piece by piece: g++ 12 at -O3 mistakes
// "(" + std::string&& for an overlapping copy (-Werror=restrict).
inline std::string componentsText(std::initializer_list<fp> components) {
    std::string text = "(";
    for (const fp& c : components) {
        if (text.size() > 1) text += ", ";
        text += c.ToString();
    }
    text += ")";
    return text;
}

// v divided by its magnitude, which is handed back; the zero vector has magnitude 0 and stays zero.
template <typename Vector>
Vector normalizeReporting(Vector v, fp& magnitude) {
    if (v == Vector::zero) {
        magnitude = fp::_0;
        return Vector::zero;
    }
    magnitude = Vector::Magnitude(v);
    return v / magnitude;
}
}  // namespace detail

// Deterministic 2-D vector of fp components. Products are fp products per component (shifted separately),
// which fixes the last bit of every result.
struct Vector2 {
    fp x;
    fp y;

    static constexpr int SIZE = 16;

    constexpr Vector2() = default;
    constexpr Vector2(fp x, fp y) : x(x), y(y) {}

    static const Vector2 left, right, up, down, one, minus_one, zero;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, fp s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(fp s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) {
        if (b.isZero()) return zero;
        return {a.x / b.x, a.y / b.y};
    }
    friend constexpr Vector2 operator/(Vector2 a, fp s) {
        if (s.value == 0) return zero;
        return {a.x / s, a.y / s};
    }
    // The scalar divides the vector here too: s / a is a / s.
    friend constexpr Vector2 operator/(fp s, Vector2 a) { return a / s; }
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) = default;

    constexpr bool Equals(Vector2 other) const { return *this == other; }
    bool Equals(const std::any& other) const {
        const Vector2* held = std::any_cast<Vector2>(&other);
        return held != nullptr && *held == *this;
    }
    constexpr int32_t GetHashCode() const { return raw::hashStep(x.GetHashCode(), y.GetHashCode()); }
    // "(x, y)" with each component's text, e.g. "(1.00000, -0.50000)".
    std::string ToString() const { return detail::componentsText({x, y}); }

    static constexpr fp Sum(Vector2 v) { return v.x + v.y; }
    static constexpr fp Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr fp MagnitudeSqr(Vector2 v) { return v.x * v.x + v.y * v.y; }
    constexpr fp MagnitudeSqr() const { return MagnitudeSqr(*this); }
    static fp Magnitude(Vector2 v) { return fixmath::Sqrt(MagnitudeSqr(v)); }
    fp Magnitude() const { return Magnitude(*this); }
    static fp Distance(Vector2 a, Vector2 b) { return Magnitude(a - b); }
    static constexpr fp DistanceSqr(Vector2 a, Vector2 b) { return MagnitudeSqr(a - b); }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {fixmath::Min(a.x, b.x), fixmath::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {fixmath::Max(a.x, b.x), fixmath::Max(a.y, b.y)};
    }

    // A magnitude of one raw unit or less gives the zero vector.
    static Vector2 Normalize(Vector2 v) { return divideIfLong(v, Magnitude(v)); }
    Vector2 Normalize() const { return Normalize(*this); }
    // Also hands back the magnitude it divided by; only a zero magnitude gives the zero vector here.
    static Vector2 Normalize(Vector2 v, fp& magnitude) { return detail::normalizeReporting(v, magnitude); }

    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, fp t) {
        return LerpUnclamped(from, to, fixmath::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, fp t) {
        return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    }

    static constexpr fp Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static constexpr Vector2 Cross(Vector2 a, fp s) { return {a.y * s, (-a.x) * s}; }
    static constexpr Vector2 Cross(fp s, Vector2 a) { return {(-s) * a.y, s * a.x}; }

    static constexpr Vector2 Clamp(Vector2 num, Vector2 min, Vector2 max) {
        return {fixmath::Clamp(num.x, min.x, max.x), fixmath::Clamp(num.y, min.y, max.y)};
    }
    static Vector2 ClampMagnitude(Vector2 v, fp length) {
        const fp q = MagnitudeSqr(v);
        if (length * length >= q) return v;
        const fp m = fixmath::Sqrt(q);
        if (m.value <= 1) return zero;
        return {length * (v.x / m), length * (v.y / m)};
    }

    static constexpr Vector2 Reflect(Vector2 vector, Vector2 normal) {
        const fp k = fp::_2 * Dot(vector, normal);
        return {vector.x - k * normal.x, vector.y - k * normal.y};
    }

    // Angles: acos of the dot product of the normalized vectors; Angle in degrees.
    static fp Radians(Vector2 a, Vector2 b) { return detail::acosClamped(Dot(Normalize(a), Normalize(b))); }
    static fp RadiansSkipNormalize(Vector2 a, Vector2 b) { return detail::acosClamped(Dot(a, b)); }
    static fp Angle(Vector2 a, Vector2 b) { return Radians(a, b) * fp::rad2deg; }
    // Negative when b lies clockwise from a.
    static fp RadiansSigned(Vector2 a, Vector2 b) { return signBy(a, b, Radians(a, b)); }
    static fp RadiansSignedSkipNormalize(Vector2 a, Vector2 b) {
        return signBy(a, b, RadiansSkipNormalize(a, b));
    }

    // Rotates counter-clockwise by an angle in radians.
    static Vector2 Rotate(Vector2 vector, fp angle) {
        const fp c = fixmath::Cos(angle);
        const fp s = fixmath::Sin(angle);
        return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
    }

    struct EqualityComparer {
        static const EqualityComparer instance;
        constexpr bool Equals(Vector2 a, Vector2 b) const { return a == b; }
        constexpr int32_t GetHashCode(Vector2 v) const { return v.GetHashCode(); }
    };

  private:
    constexpr bool isZero() const { return x.value == 0 && y.value == 0; }

    static constexpr Vector2 divideIfLong(Vector2 v, fp magnitude) {
        if (magnitude.value <= 1) return zero;
        return {v.x / magnitude, v.y / magnitude};
    }

    static constexpr fp signBy(Vector2 a, Vector2 b, fp radians) {
        return a.x * b.y < a.y * b.x ? radians * fp::minus_one : radians * fp::_1;
    }
};

inline constexpr Vector2 Vector2::left{fp::minus_one, fp::_0};
inline constexpr Vector2 Vector2::right{fp::_1, fp::_0};
inline constexpr Vector2 Vector2::up{fp::_0, fp::_1};
inline constexpr Vector2 Vector2::down{fp::_0, fp::minus_one};
inline constexpr Vector2 Vector2::one{fp::_1, fp::_1};
inline constexpr Vector2 Vector2::minus_one{fp::minus_one, fp::minus_one};
inline constexpr Vector2 Vector2::zero{fp::_0, fp::_0};
inline constexpr Vector2::EqualityComparer Vector2::EqualityComparer::instance{};

}  // namespace FPMath
