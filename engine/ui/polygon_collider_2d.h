#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// A flat polygon in its object's local XY plane, for telling whether a point lies inside a shape that is
// not a rectangle (polygon-shaped buttons). Points are its corners in order; the polygon closes itself.
class PolygonCollider2D : public Component {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points) { points_ = std::move(points); }
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset) { offset_ = offset; }

    // Whether a world point, seen along the object's Z axis, lies inside (the edges count as inside).
    bool OverlapPoint(Vector3 worldPoint) const;
    // The same for a point in local space.
    bool ContainsLocal(Vector2 point) const;

  private:
    friend void RegisterPolygonCollider2DType();

    std::vector<Vector2> points_;
    Vector2 offset_;
};

}  // namespace engine
