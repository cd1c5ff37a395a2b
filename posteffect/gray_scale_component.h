#pragma once

#include "posteffect/gray_scale_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// Colour grading towards gray: tint, brightness, saturation and contrast, in that order.
class GrayScaleComponent final : public PostEffectComponent<GrayScaleModel> {
  public:
    std::string_view ext() const override { return "Gray"; }
    std::string_view shader() const override { return "Orvane/Grayscale"; }

  protected:
    std::string_view className() const override { return "GrayScaleComponent"; }
    engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                          engine::RenderTexture& destination) override;
};

}  // namespace PostEffect
