#pragma once

// A half-line from an origin along a unit direction: picking rays from the screen into the world.

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length (normalised on construction)

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
