#pragma once

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

// A box in its object's local space, by centre and size, that marks out a volume of the world (a zone's
// extent, a unit's pick box). Nothing collides physically here: the box answers where it is.
class BoxCollider : public Component {
  public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center) { center_ = center; }
    Vector3 size() const { return size_; }
    void setSize(Vector3 size) { size_ = size; }

    // The smallest world-axis-aligned box holding the collider's box as its object's transform places it
    // (moved, turned and scaled with every parent).
    Bounds bounds() const;

  private:
    friend void RegisterBoxColliderType();

    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

// Makes "BoxCollider" known to templates; idempotent.
void RegisterBoxColliderType();

}  // namespace engine
