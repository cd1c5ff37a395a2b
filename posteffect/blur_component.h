#pragma once

#include "engine/math/vector4.h"
#include "posteffect/blur_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// Full-screen blur: a quarter-size copy blurred along both axes, mixed over the image by `farBlurScale`.
class BlurComponent final : public PostEffectComponent<BlurModel> {
  public:
    std::string_view ext() const override { return "Blur"; }
    std::string_view shader() const override { return "Orvane/Blur"; }

    const engine::Vector4 offset1{0.0f, 1.0f, 0.0f, 0.0f};
    const engine::Vector4 offset2{1.0f, 0.0f, 0.0f, 0.0f};

  protected:
    std::string_view className() const override { return "BlurComponent"; }
    engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                          engine::RenderTexture& destination) override;
};

}  // namespace PostEffect
