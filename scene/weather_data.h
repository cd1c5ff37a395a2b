#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/texture_2d.h"

namespace Orvane::Tools::Model {

// One state of the day and night cycle, authored in a WeatherAsset.
struct WeatherData {
    bool IsNight = false;
    float LifeTime = 0.0f;        // seconds the cycle rests in this state
    engine::Vector3 LightDir;     // Euler angles of the main light, in degrees
    engine::Color SkyColor;       // ambient light from above
    engine::Color EquatorColor;   // ... from the sides
    engine::Color GroundColor;    // ... from below
    float BloomThreshold = 0.0f;  // bloom's threshold and amount while in this state
    float BloomAmount = 0.0f;
    std::shared_ptr<engine::Texture2D> GradingTex;  // the colour-grading strip of this state
    float GlobalPoint = 0.0f;                       // the global shader value "_GlobalPoint"
    float AOThreshold = 0.0f;                       // carried for game code
    std::int32_t EffectState = 0;                   // carried for game code
};

}  // namespace Orvane::Tools::Model
