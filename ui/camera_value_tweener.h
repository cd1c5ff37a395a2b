#pragma once

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "ui/value_tweener.h"

namespace orvane {

// A tweener of one number of the object's camera, read and written through the camera's accessors. Without
// a camera it reads as 0 and writes nothing.
template <float (engine::Camera::*Get)() const, void (engine::Camera::*Set)(float)>
class CameraValueTweener : public ValueTweener<float> {
  public:
    float value() override {
        engine::Camera* found = camera();
        return found ? (found->*Get)() : 0.0f;
    }
    void setValue(float value) override {
        if (engine::Camera* found = camera()) (found->*Set)(value);
    }

  protected:
    void OnUpdate(float factor, bool) override { setValue(from * (1.0f - factor) + to * factor); }

  private:
    engine::Camera* camera() {
        if (!camera_) camera_ = sceneObject().GetComponent<engine::Camera>();
        return camera_.get();
    }

    engine::Handle<engine::Camera> camera_;
};

}  // namespace orvane
