#pragma once

#include "posteffect/motion_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// A radial speed blur around (MovX, MovY) whose strength pulses with its own clock.
class MotionComponent final : public PostEffectComponent<MotionModel> {
  public:
    // Seconds on the effect's clock: it runs only on frames the effect draws, and starts again at 0 once
    // past 100 so that the shader's time keeps its precision.
    static constexpr float kClockWrap = 100.0f;
    float TimeX = 1.0f;

    std::string_view ext() const override { return "Motion"; }
    std::string_view shader() const override { return "Orvane/Motion"; }

  protected:
    std::string_view className() const override { return "MotionComponent"; }
    engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                          engine::RenderTexture& destination) override;
};

}  // namespace PostEffect
