#include "scene/weather.h"

#include <any>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/render_settings.h"
#include "scene/scene_types.h"

namespace Orvane::Tools {

namespace {

using Model::WeatherData;

// The cycle shared across scenes; main thread only, like every scene object.
std::shared_ptr<WeatherModel>& Cache() {
    static std::shared_ptr<WeatherModel> cache;
    return cache;
}

bool Inside(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

Weather::Weather() {
    orvane::RegisterSceneTypes();
}

Weather::~Weather() = default;

void Weather::Init() {
    if (isInit) return;
    isInit = true;
    const std::shared_ptr<WeatherModel>& cached = Cache();
    model_ = Save && cached ? cached : std::make_shared<WeatherModel>();
    if (weather && !weather->Weathers.empty()) {
        SetWeather(Day, Night, model_ != cached);
    } else {
        setEnabled(false);
    }
}

void Weather::SetWeather(int day, int night, bool init) {
    if (!weather) return;
    Day = day;
    Night = night;
    const std::size_t count = weather->Weathers.size();
    if (Inside(day, count) && Inside(night, count) && model_) model_->Init(*this, init);
}

void Weather::SetWeather(Weather& owner, bool day) {
    if (!owner.weather) return;
    const int index = day ? owner.Day : owner.Night;
    // Indices are stored even when they are outside the list; showing one must not read past it.
    if (!Inside(index, owner.weather->Weathers.size())) return;
    const std::shared_ptr<WeatherData> state = owner.weather->Weathers[static_cast<std::size_t>(index)];
    if (!state) return;
    owner.ApplyLightDirection(state->LightDir);
    owner.ApplyAmbient(state->SkyColor, state->EquatorColor, state->GroundColor);
    owner.SendBloom(state->BloomThreshold, state->BloomAmount);
    owner.ApplyGrading(state->GradingTex);
    owner.WeatherChange(*state);
}

void Weather::Refresh() {
    if (model_) model_->Refresh(*this);
}

void Weather::WeatherChange(const WeatherData& data) {
    if (OnWeatherChange) OnWeatherChange(data);
}

void Weather::SetModel(int dir, bool rest, float factor, float restTime) {
    Cache() = std::make_shared<WeatherModel>(dir, rest, factor, restTime);
}

void Weather::ClearCache() {
    Cache().reset();
}

const std::shared_ptr<WeatherModel>& Weather::CacheModel() {
    return Cache();
}

void Weather::ApplyLightDirection(engine::Vector3 eulerAngles) {
    if (Light) Light->transform().setEulerAngles(eulerAngles);
}

void Weather::ApplyAmbient(engine::Color sky, engine::Color equator, engine::Color ground) {
    engine::RenderSettings& settings = engine::RenderSettings::current();
    settings.ambientSkyColor = sky;
    settings.ambientEquatorColor = equator;
    settings.ambientGroundColor = ground;
}

void Weather::SendBloom(float threshold, float amount) {
    if (postEffect)
        postEffect->SetPostParams(PostEffect::Post::Bloom, {std::any(threshold), std::any(amount)});
}

void Weather::ApplyGrading(const std::shared_ptr<engine::Texture2D>& strip) {
    if (colorGradingEffect && strip) colorGradingEffect->lookupTexture = strip;
}

void Weather::OnEnabled() {
    Init();
    StoreInCache();
}

void Weather::OnStart() {
    Init();
}

void Weather::OnFrame() {
    if (model_) model_->Tick(*this);
}

void Weather::OnDisabled() {
    StoreInCache();
}

void Weather::OnDestroyed() {
    StoreInCache();
    OnWeatherChange = nullptr;
    // Another weather (a copy of this one, the next scene's) may still cycle through the same asset:
    // emptying it then would leave that one without states. Only the last holder empties it.
    if (weather && weather.use_count() == 1) weather->Dispose();
    weather.reset();
}

void Weather::StoreInCache() {
    // Only a cycle that has its two states is worth going on with: an empty one (no asset, indices
    // outside the list) would leave the next scene's weather standing still.
    if (Save && model_ && model_->hasStates()) Cache() = model_;
}

}  // namespace Orvane::Tools
