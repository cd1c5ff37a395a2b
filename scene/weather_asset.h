#pragma once

#include <memory>
#include <vector>

#include "engine/resources/settings_asset.h"
#include "scene/weather_data.h"

namespace Orvane::Tools::Model {

// The states a scene's weather cycles through, authored as "<path>.asset.json" with type "WeatherAsset":
//   {"type": "WeatherAsset", "fields": {"LerpTime": 4, "Weathers": [
//     {"LifeTime": 10, "LightDir": [50, 30, 0], "SkyColor": [0.5, 0.6, 0.8, 1], "GradingTex": "fx/day"},
//     ...]}}
class WeatherAsset : public engine::SettingsAsset {
  public:
    WeatherAsset();

    std::vector<std::shared_ptr<WeatherData>> Weathers;
    float LerpTime = 0.0f;  // seconds of one blend between two states

    // Lets go of every state and of the list.
    void Dispose();
};

}  // namespace Orvane::Tools::Model
