#pragma once

// A rotation as a unit quaternion (x, y, z, w), identity (0, 0, 0, 1).
//
// Conventions of engine/math: left-handed, Y up, X right, Z forward; angles in degrees. A positive rotation
// about an axis turns clockwise seen from the axis's tip (AngleAxis(90, up) turns forward into right).
// Euler angles (x, y, z) apply Z first, then X, then Y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x,
// right)
// * AngleAxis(z, forward). a * b rotates by b first, then by a; q * v rotates the vector v.
// operator== is approximate (the dot product of the two within 1e-6 of 1), the way game code asks "is this
// still the identity"; q and -q are the same rotation but compare unequal there (Angle gives 0 for them).
// Exactly compares bits.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by Euler angles in degrees (Z, then X, then Y).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // This rotation as Euler angles, each in [0, 360). At ±90 degrees of X (gimbal lock) Z is reported as 0.
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Angle in degrees (0..360) and unit axis of this rotation; the axis is right() for the identity.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // The shortest rotation turning direction `from` into direction `to` (identity when either is zero).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible.
    // Identity for a zero forward; when forward is parallel to up, the shortest turn from forward().
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0..180).
    static float Angle(Quaternion a, Quaternion b);
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }

    // Normalised linear interpolation along the shorter way; t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Spherical interpolation along the shorter way (constant angular speed); t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns `from` toward `to` by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    constexpr Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u(x, y, z);
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    constexpr bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - kEpsilon; }
    constexpr bool Exactly(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace engine
