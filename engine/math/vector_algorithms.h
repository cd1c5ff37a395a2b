#pragma once

// The operations that read the same for every vector size, written once over any type with Dot,
// sqrMagnitude and the arithmetic operators. Vector2, Vector3 and Vector4 expose them as their own members.

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::vector_algorithms {

template <typename V>
V MoveTowards(V current, V target, float maxDistance) {
    V delta = target - current;
    float distance = std::sqrt(delta.sqrMagnitude());
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

template <typename V>
V ClampMagnitude(V v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

template <typename V>
constexpr V Reflect(V direction, V normal) {
    return direction - normal * (2.0f * V::Dot(normal, direction));
}

// Unsigned angle between two directions, in degrees (0 when either is zero).
template <typename V>
float Angle(V from, V to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace engine::vector_algorithms
