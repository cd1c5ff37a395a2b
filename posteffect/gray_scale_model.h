#pragma once

#include "engine/math/color.h"
#include "posteffect/post_effect_model.h"

namespace PostEffect {

// Colour grading towards gray: a tint, then brightness, saturation and contrast.
class GrayScaleModel : public PostEffectModel {
  public:
    engine::Color color = engine::Color::white();
    float brightness = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;  // 0 is fully gray, 1 the original colours

    void Reset() override;
};

}  // namespace PostEffect
