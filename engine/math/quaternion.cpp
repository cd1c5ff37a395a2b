/*
 * Builds, converts and blends rotations held as quaternions. A quaternion and its negation
 * describe the same rotation, so the blending and measuring code first picks the sign that gives
 * the shorter way. Degenerate input, such as a zero axis or direction, falls back to identity
 * instead of dividing by zero. Angles enter and leave in degrees, while the trigonometry works on
 * half angles in radians.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Brings an angle into [0, 360): fmod keeps the sign, so -90 becomes 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Rotation whose columns are the images of right, up and forward (an orthonormal basis).
Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch derives s as four times one component and divides by it, so the choice keeps s
    // well away from zero. A half turn about Y has trace -1 and m11 = 1: the third branch gets s =
    // 4, y = 1 and w = 0.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

// eulerAngles is derived from this exact product order, so the two must change together.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // The rotation matrix entries that Y * X * Z leaves separable.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // The root is never negative, so X comes out between -90 and 90 degrees before wrapping. Other
    // inputs return as an equivalent triple: Euler(100, 0, 0) reads back as about (80, 180, 180).
    float cosX = std::sqrt(m02 * m02 + m22 * m22);
    float xRad = std::atan2(-m12, cosX);
    float yRad, zRad;
    if (cosX > 1e-4f) {
        // Both arguments carry the same positive factor cosX, which atan2 cancels.
        yRad = std::atan2(m02, m22);
        zRad = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so Z takes none of it.
        yRad = std::atan2(-m20, m00);
        // Only the combined turn survives here: Euler(90, 50, 20) reads back as about (90, 30, 0).
        zRad = 0.0f;
    }
    return {WrapDegrees(xRad * Mathf::Rad2Deg), WrapDegrees(yRad * Mathf::Rad2Deg),
            WrapDegrees(zRad * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Keeps the angle within 0..180: 270 degrees about up is reported as 90 about down.
    if (q.w < 0.0f) q = Negated(q);
    float w = std::min(q.w, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // With almost no rotation the axis is undefined, so a fixed one avoids dividing by nearly
    // zero.
    axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return identity();
    if (d <= -1.0f + kEpsilon) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when `from` lies along X; up is then perpendicular to
        // it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // s is twice the cosine of the half angle. The cross product's length is the sine of the full
    // angle, so dividing by s leaves the sine of the half angle. The opposite case returned
    // earlier because s would approach zero there.
    float s = std::sqrt((1.0f + d) * 2.0f);
    return Quaternion(c.x / s, c.y / s, c.z / s, s * 0.5f).normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.0f) return identity();
    Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
    // When `up` is parallel to the view direction it cannot fix the roll, so the shortest turn
    // from forward is used.
    if (xAxis.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), zAxis);
    // Recomputed because `up` need not be perpendicular to forward; two perpendicular unit vectors
    // give a unit result.
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Snapping near-equal rotations to 0 gives RotateTowards an exact value to test before it
    // divides.
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    // Epsilon is the smallest positive float, so this catches only a computed length of zero.
    if (m < Mathf::Epsilon) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = Negated(b);
        d = -d;
    }
    // Nearly the same rotation: the sine below vanishes, and a normalised lerp is exact enough.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(std::min(d, 1.0f));
    float sinTheta = std::sin(theta);
    // The weights keep the turning speed constant. For rotations 90 degrees apart theta is 45
    // degrees, and at t = 0.5 both weights are about 0.541.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Converts the step into a fraction of the remaining angle: 30 of 90 degrees gives t = 1/3.
    // The cap at 1 prevents overshooting, while a negative step turns away from `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
