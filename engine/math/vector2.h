#pragma once

// A 2-D float vector (positions on screen and in UI rectangles, texture coordinates, sizes).
//
// Conventions of engine/math: left-handed, Y up, X right; angles in degrees. operator== is approximate
// (the squared distance below 1e-10), the way game code compares positions; use Exactly for bit equality.

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/math/vector_algorithms.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        throw std::out_of_range("Invalid Vector2 index!");
    }
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero for vectors too short to have one.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    friend constexpr Vector2 operator*(float d, Vector2 v) { return v * d; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }

    constexpr bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool Exactly(Vector2 o) const { return x == o.x && y == o.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        return vector_algorithms::MoveTowards(current, target, maxDistance);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        return vector_algorithms::ClampMagnitude(v, maxLength);
    }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return vector_algorithms::Reflect(direction, normal);
    }
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle between two directions, in degrees (0 when either is zero).
    static float Angle(Vector2 from, Vector2 to) { return vector_algorithms::Angle(from, to); }
    // Angle from `from` to `to`, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float sign = from.x * to.y - from.y * to.x >= 0.0f ? 1.0f : -1.0f;
        return Angle(from, to) * sign;
    }
};

}  // namespace engine
