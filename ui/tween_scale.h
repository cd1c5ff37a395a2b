/*
 * Ties the vector tweener to the transform's local scale, so that reading the current value and
 * writing a step use the same property.
 */
#pragma once

#include "ui/tween_vector3.h"

namespace orvane {

// Scales the object in its parent.
class TweenScale : public TweenVector3 {
  public:
    engine::Vector3 value() override { return transform().localScale(); }
    void setValue(engine::Vector3 scale) override { transform().setLocalScale(scale); }

    static TweenScale* Begin(engine::SceneObject& object, float duration, engine::Vector3 scale);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace orvane
