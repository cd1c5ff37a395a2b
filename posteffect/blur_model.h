#pragma once

#include "posteffect/post_effect_model.h"

namespace PostEffect {

// Full-screen blur: the image mixed with a quarter-resolution blurred copy of itself.
class BlurModel : public PostEffectModel {
  public:
    float farBlurScale = 0.8f;  // how much of the blurred copy is shown

    // args[0] the blur scale.
    void SetParams(const std::vector<std::any>& args) override;
    void Reset() override;
};

}  // namespace PostEffect
