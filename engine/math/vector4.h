/*
 * Gives four-component values their arithmetic, comparison and interpolation, with operations that
 * take and return copies. The compound assignments and Normalize reuse the value-returning forms,
 * while approximate equality and Distance both measure the length of a difference. MoveTowards
 * hands over to the template shared with the other vector sizes, which needs only the operators,
 * Dot and sqrMagnitude.
 */
#pragma once

// A 4-D float vector: homogeneous points, planes (normal, distance) and packed shader parameters.
//
// Conventions of engine/math: left-handed, Y up, Z forward; column vectors (Matrix4x4 * Vector4).
// operator== is approximate (the squared distance below 1e-10); use Exactly for bit equality.

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/math/vector_algorithms.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // With w left at 0 a translation in a matrix has no effect on the vector; a point needs w = 1.
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a projected point must still be divided by its w
    // afterwards.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Returns a reference, so v[3] = 1 writes w; an index outside 0..3 throws.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    // The cast only borrows the lookup above: the component is read and returned by value, so a
    // const vector stays unchanged.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8); a length of 1e-5 or less gives zero.
    Vector4 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
    constexpr Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
    friend constexpr Vector4 operator*(float d, Vector4 v) { return v * d; }
    Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }

    // Not transitive: a may equal b and b equal c while a and c differ.
    constexpr bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool Exactly(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // fmin and fmax pick the number when one of the two components is NaN.
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    // A t outside 0..1 extrapolates beyond a or b.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Returns target itself once it is within maxDistance, so repeated steps arrive without
    // overshooting.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistance) {
        return vector_algorithms::MoveTowards(current, target, maxDistance);
    }
};

}  // namespace engine
