#pragma once

#include "engine/math/quaternion.h"
#include "ui/tween_vector3.h"

namespace orvane {

// Turns the object in its parent, between two sets of Euler angles: angle by angle, or along the shortest
// arc between the two rotations when `quaternionLerp`.
class TweenRotation : public TweenVector3 {
  public:
    bool quaternionLerp = false;

    // The local rotation as Euler angles; `rotation` is the same as a quaternion.
    engine::Vector3 value() override;
    void setValue(engine::Vector3 eulerAngles) override;
    engine::Quaternion rotation() const;
    void setRotation(engine::Quaternion rotation);

    static TweenRotation* Begin(engine::SceneObject& object, float duration, engine::Quaternion rotation);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace orvane
