#pragma once

// A 3-D float vector: positions, directions, scales and Euler angles.
//
// Conventions of engine/math: left-handed, Y up, X right, Z forward; Cross uses the usual determinant
// formula, so Cross(right, up) is forward; angles in degrees. operator== is approximate (the squared distance
// below 1e-10), the way game code compares positions; use Exactly for bit equality.

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector_algorithms.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero for vectors too short to have one.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    friend constexpr Vector3 operator*(float d, Vector3 v) { return v * d; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }

    constexpr bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool Exactly(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        return vector_algorithms::MoveTowards(current, target, maxDistance);
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return vector_algorithms::ClampMagnitude(v, maxLength);
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return vector_algorithms::Reflect(direction, normal);
    }
    // The part of v along onNormal (zero when onNormal is too short).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = onNormal.sqrMagnitude();
        if (sqr < 1e-15f) return zero();
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Unsigned angle between two directions, in degrees (0 when either is zero).
    static float Angle(Vector3 from, Vector3 to) { return vector_algorithms::Angle(from, to); }
    // Angle from `from` to `to` around axis: positive when a positive rotation about axis turns one toward
    // the other (in this left-handed frame: clockwise seen from the tip of the axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float sign = Dot(axis, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
        return Angle(from, to) * sign;
    }
};

}  // namespace engine
