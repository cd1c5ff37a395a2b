#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "posteffect/post_effect_model.h"

namespace PostEffect {

// Bloom: bright parts of the image bleed light into their surroundings.
class BloomModel : public PostEffectModel {
  public:
    engine::Color Color = engine::Color::white();  // tint of the glow (all four channels scaled by Amount)
    std::int32_t Iterations = 5;                   // levels of the down-sampled chain
    float Threshold = 1.0f;                        // brightness (gamma space) where glow starts
    float Diffusion = 1.0f;                        // 0..1: how far the glow spreads
    float Amount = 1.0f;                           // strength of the glow
    float Softness = 0.0f;                         // width of the soft knee around the threshold, 0..1

    // args[0] the threshold, args[1] the amount (the weather cycle drives both).
    void SetParams(const std::vector<std::any>& args) override;
    void Reset() override;
};

}  // namespace PostEffect
