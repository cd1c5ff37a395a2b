#pragma once

#include "ui/tween_vector3.h"

namespace orvane {

// Moves the object: its world position when `worldSpace`, else its position in its parent.
class TweenPosition : public TweenVector3 {
  public:
    bool worldSpace = false;

    engine::Vector3 value() override;
    void setValue(engine::Vector3 position) override;

    static TweenPosition* Begin(engine::SceneObject& object, float duration, engine::Vector3 position);
    static TweenPosition* Begin(engine::SceneObject& object, float duration, engine::Vector3 position,
                                bool worldSpace);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace orvane
