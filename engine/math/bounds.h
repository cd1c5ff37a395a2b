#pragma once

// An axis-aligned 3-D box by centre and extents (half its size): mesh and renderer bounds, culling volumes.
//
// Conventions of engine/math: left-handed, Y up, Z forward. Contains and Intersects include the faces.

#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void setSize(Vector3 size) { extents = size * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold the point, or the other box.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 lo = min(), hi = max(), otherLo = o.min(), otherHi = o.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace engine
