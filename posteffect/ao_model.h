#pragma once

#include "engine/math/color.h"
#include "posteffect/post_effect_model.h"

namespace PostEffect {

// Screen-space ambient occlusion: creases and contact points darkened from the scene depth.
class AOModel : public PostEffectModel {
  public:
    float threshold = 1.0f;
    float radius = 0.4f;  // world units
    float maxRadiusPixels = 64.0f;
    float bias = 0.0f;
    float intensity = 2.5f;
    float maxDistance = 50.0f;
    float distanceFalloff = 10.0f;
    float sharpness = 8.0f;
    engine::Color baseColor = engine::Color::black();

    // args[0] the threshold, never below 0.
    void SetParams(const std::vector<std::any>& args) override;
    void Reset() override;
};

}  // namespace PostEffect
