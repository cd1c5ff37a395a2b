#pragma once

#include "ui/camera_value_tweener.h"

namespace orvane {

// Animates the orthographic size (half the view's height) of the object's camera.
class TweenOrthoSize
    : public CameraValueTweener<&engine::Camera::orthographicSize, &engine::Camera::setOrthographicSize> {
  public:
    TweenOrthoSize();

    static TweenOrthoSize* Begin(engine::SceneObject& object, float duration, float to);
};

}  // namespace orvane
