#pragma once

#include "ui/camera_value_tweener.h"

namespace orvane {

// Animates the field of view (degrees) of the object's camera.
class TweenFOV : public CameraValueTweener<&engine::Camera::fieldOfView, &engine::Camera::setFieldOfView> {
  public:
    TweenFOV();

    static TweenFOV* Begin(engine::SceneObject& object, float duration, float to);
};

}  // namespace orvane
