#pragma once

#include "posteffect/fxaa_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// Edge smoothing: finds edges by luma contrast, searches along them and blends across, sub-pixel aware.
class FXAAComponent final : public PostEffectComponent<FXAAModel> {
  public:
    std::string_view ext() const override { return "FXAA"; }
    std::string_view shader() const override { return "Orvane/FXAA"; }

  protected:
    std::string_view className() const override { return "FXAAComponent"; }
    engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                          engine::RenderTexture& destination) override;
};

}  // namespace PostEffect
