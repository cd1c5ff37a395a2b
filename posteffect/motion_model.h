#pragma once

#include "posteffect/post_effect_model.h"

namespace PostEffect {

// A radial speed blur around a centre, pulsing with time.
class MotionModel : public PostEffectModel {
  public:
    float Intensity = 0.125f;
    float MovX = 0.5f;  // centre of the blur, 0..1 across the screen
    float MovY = 0.5f;
    float blurWidth = 1.0f;

    // args[0] the intensity.
    void SetParams(const std::vector<std::any>& args) override;
    void Reset() override;
};

}  // namespace PostEffect
