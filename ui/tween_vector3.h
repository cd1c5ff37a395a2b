#pragma once

#include "engine/math/vector3.h"
#include "ui/value_tweener.h"

namespace orvane {

// The base of the tweeners of a three-component value of the transform: position, rotation, scale.
class TweenVector3 : public ValueTweener<engine::Vector3> {
  public:
    TweenVector3() {
        from = engine::Vector3::one();
        to = engine::Vector3::one();
    }

  protected:
    void OnUpdate(float, bool) override {}
};

}  // namespace orvane
