#pragma once

// A plane by unit normal and distance: the points p with Dot(normal, p) + distance == 0. The normal's side is
// the positive one (frustum planes point inwards).

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
    Plane(Vector3 normal_, Vector3 point)
        : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}
    // From the coefficients (a, b, c, d) of a x + b y + c z + d = 0, scaled so that (a, b, c) has unit
    // length.
    static Plane FromCoefficients(Vector4 abcd);

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    // Whether some part of the box lies on the positive side (or on the plane).
    bool IntersectsOrAbove(const Bounds& box) const;
    // The distance along the ray to the plane; false when the ray runs parallel to it or points away.
    bool Raycast(const Ray& ray, float& enter) const;
};

inline Plane Plane::FromCoefficients(Vector4 abcd) {
    Vector3 n = abcd.xyz();
    float length = n.magnitude();
    Plane plane;
    if (length > 0.0f) {
        plane.normal = n / length;
        plane.distance = abcd.w / length;
    }
    return plane;
}

inline bool Plane::IntersectsOrAbove(const Bounds& box) const {
    // The box corner furthest along the normal decides: if even it is below, the whole box is.
    Vector3 e = box.extents;
    float reach = e.x * std::fabs(normal.x) + e.y * std::fabs(normal.y) + e.z * std::fabs(normal.z);
    return GetDistanceToPoint(box.center) + reach >= 0.0f;
}

inline bool Plane::Raycast(const Ray& ray, float& enter) const {
    float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / facing;
    return enter > 0.0f;
}

}  // namespace engine
