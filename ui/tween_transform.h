#pragma once

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "ui/ui_tweener.h"

namespace orvane {

// Moves, turns and scales the object from one transform's placement (or its own, as it was when the
// tweener first ran) to another's: world position and rotation, local scale. Without `to` it does nothing.
// With `parentWhenFinished` the object becomes a child of `to` at the end of a run.
class TweenTransform : public UITweener {
  public:
    engine::Handle<engine::Transform> from;
    engine::Handle<engine::Transform> to;
    bool parentWhenFinished = false;

    static TweenTransform* Begin(engine::SceneObject& object, float duration, engine::Transform* to);
    static TweenTransform* Begin(engine::SceneObject& object, float duration, engine::Transform* from,
                                 engine::Transform* to);

  protected:
    void OnUpdate(float factor, bool isFinished) override;

  private:
    bool remembered_ = false;
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
    engine::Vector3 startScale_;
};

}  // namespace orvane
