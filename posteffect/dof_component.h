#pragma once

#include "engine/math/vector4.h"
#include "posteffect/dof_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// Depth of field: a quarter-size blurred copy shown where the scene depth lies away from the focal
// distance. Without a depth texture the image stays sharp.
class DOFComponent final : public PostEffectComponent<DOFModel> {
  public:
    std::string_view ext() const override { return "DOF"; }
    std::string_view shader() const override { return "Orvane/DepthOfField"; }

    const engine::Vector4 offset1{0.0f, 1.0f, 0.0f, 0.0f};
    const engine::Vector4 offset2{1.0f, 0.0f, 0.0f, 0.0f};

    // A distance from the camera as a fraction of the way from its near to its far plane.
    float FocalDistance01(float distance) const;

  protected:
    std::string_view className() const override { return "DOFComponent"; }
    engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                          engine::RenderTexture& destination) override;
};

}  // namespace PostEffect
