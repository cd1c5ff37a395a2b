#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/light.h"
#include "posteffect/color_grading.h"
#include "posteffect/post_effect_behaviour.h"
#include "scene/weather_asset.h"
#include "scene/weather_model.h"

namespace Orvane::Tools {

// A scene's day and night: holds the day state for its lifetime, blends to the night state over the
// asset's LerpTime, holds that, and blends back. While blending it moves the main light, the scene's
// ambient colours and bloom's threshold and amount; on arriving it swaps the grading strip, sets the global
// shader value "_GlobalPoint" and tells OnWeatherChange.
//
// With `Save`, the cycle is shared through CacheModel, so the next scene's weather goes on where this one
// stopped instead of starting over at day.
class Weather : public engine::Component {
  public:
    Weather();
    ~Weather() override;

    // Authored.
    int Day = 0;    // index in weather->Weathers of the day state
    int Night = 1;  // ... of the night state
    bool Save = false;
    engine::Handle<engine::Light> Light;
    std::shared_ptr<Tools::Model::WeatherAsset> weather;
    engine::Handle<PostEffect::PostEffectBehaviour> postEffect;
    engine::Handle<PostEffect::ColorGrading> colorGradingEffect;

    // Told each time the cycle arrives at a state (and when it starts).
    std::function<void(const Tools::Model::WeatherData&)> OnWeatherChange;

    // Once per component: takes the cached cycle (with Save) or a new one, and starts or continues it.
    // Without an asset or states the component switches itself off.
    void Init();
    // Stores the day and night indices, and restarts (`init`) or continues the cycle with them when both
    // are inside the asset's list. Without an asset, nothing happens.
    void SetWeather(int day, int night, bool init);
    // Shows owner's day (or night) state at once; the cycle keeps its own timers, and "_GlobalPoint" and
    // the night flag stay as they are.
    static void SetWeather(Weather& owner, bool day);
    void Refresh();
    void WeatherChange(const Tools::Model::WeatherData& data);

    // Replaces the cached cycle (game code restores a saved one this way before a scene loads).
    static void SetModel(int dir, bool rest, float factor, float restTime);
    static void ClearCache();
    // The cycle shared by every scene, or null.
    static const std::shared_ptr<WeatherModel>& CacheModel();

    WeatherModel* Model() const { return model_.get(); }
    bool isNight() const { return model_ && model_->isNight; }

    // The steps a state applies, shared by the cycle and the direct SetWeather. Each is skipped when its
    // target (light, effect stack, grading effect, texture) is missing.
    void ApplyLightDirection(engine::Vector3 eulerAngles);
    void ApplyAmbient(engine::Color sky, engine::Color equator, engine::Color ground);
    void SendBloom(float threshold, float amount);
    void ApplyGrading(const std::shared_ptr<engine::Texture2D>& strip);

  protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void StoreInCache();

    bool isInit = false;
    std::shared_ptr<WeatherModel> model_;
};

}  // namespace Orvane::Tools
