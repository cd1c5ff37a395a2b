/*
 * Registers the scene types on construction; Dispose drops only the asset's own shares, so states
 * held elsewhere live on.
 */
#include "scene/weather_asset.h"

#include "scene/scene_types.h"

namespace Orvane::Tools::Model {

WeatherAsset::WeatherAsset() {
    orvane::RegisterSceneTypes();
}

void WeatherAsset::Dispose() {
    for (std::shared_ptr<WeatherData>& state : Weathers)
        state.reset();
    Weathers.clear();
    Weathers.shrink_to_fit();
}

}  // namespace Orvane::Tools::Model
