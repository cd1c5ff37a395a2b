#include "examples/sample_game/module/world.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/resources/package.h"
#include "examples/sample_game/module/block.h"
#include "examples/sample_game/module/scenery.h"
#include "examples/sample_game/module/terrain.h"
#include "examples/sample_game/module/zone.h"
#include "posteffect/color_grading.h"
#include "posteffect/post_effect_profile.h"
#include "posteffect/water.h"
#include "scene/weather.h"
#include "scene/weather_asset.h"
#include "ui/tween_volume.h"

namespace sample {

using engine::Color;
using engine::Vector3;

namespace {

// The zone's props are drawn from the shared generator seeded with this, so every run fills it alike.
constexpr int32_t kPropSeed = 20261225;
constexpr int kReflectionSize = 256;
constexpr float kPanSeconds = 20.0f;  // one slow swing of the camera, left and back
constexpr float kPanDegrees = 7.0f;

// Daylight beyond what the weather asset blends: the sky behind the scene and the sun's own colour, from
// the weather's day weight (1 by day, 0 by night).
const Color kDaySky(0.30f, 0.52f, 0.86f);
const Color kNightSky(0.02f, 0.03f, 0.10f);
const Color kDayHorizon(0.78f, 0.84f, 0.90f);
const Color kNightHorizon(0.10f, 0.10f, 0.22f);
const Color kDaySun(0.86f, 0.83f, 0.75f);
const Color kNightSun(0.22f, 0.28f, 0.45f);
constexpr int kMirrorSkyLayer = 13;  // drawn only into the lake's mirror
constexpr float kLampIntensity = 2.2f;
// The mirror has no sky of its own, so the water's own colour stands in for it and follows the light.
const Color kDayWater(0.42f, 0.62f, 0.80f);
const Color kNightWater(0.05f, 0.08f, 0.18f);

}  // namespace

void RegisterWorldTypes(engine::TypeRegistry& registry) {
    Block::Register(registry);
}

World::World() = default;
World::~World() = default;

void World::Build(int32_t arenaSize) {
    const auto size = static_cast<float>(arenaSize);
    focus_ = Vector3(size * 0.5f, 0.0f, size * 0.45f);
    terrain_ = std::make_unique<Terrain>(size);
    scenery_ = std::make_unique<Scenery>();
    BuildSun();
    terrain_->Build();
    Zone(*terrain_, *scenery_).Build(kPropSeed);
    BuildCamera();
    BuildWater();
    StartWeather();
    StartSound();
}

void World::Update(const std::vector<HitReport>& hits) {
    PanCamera();
    FollowDaylight();
    // Only the first unit's hits are heard: three hundred ticks a second would be noise.
    for (const HitReport& hit : hits) {
        if (hit.attacker != 1) continue;
        if (tick_) tick_->Play();
        break;
    }
}

void World::BuildSun() {
    auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
    sun->setType(engine::LightType::kDirectional);
    sun->transform().setEulerAngles({50, -30, 0});
    sun->setColor(kDaySun);
    sun_ = engine::Handle<engine::Light>(sun);
}

// The camera stands south of the arena and above it, looking north over the fight to the lake and the
// buildings beyond. Its effects come from the packaged profile; the grade comes after the stack, so that it
// colours the glow too.
void World::BuildCamera() {
    engine::SceneObject* object = engine::SceneObject::Create("Arena Camera");
    object->SetActive(false);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->setFieldOfView(50.0f);
    camera->setNearClipPlane(1.0f);
    camera->setFarClipPlane(400.0f);
    camera->setClearFlags(engine::CameraClearFlags::kSkybox);
    camera->setBackgroundColor(kDaySky);
    camera->setCullingMask(engine::LayerMask::Everything().Without(kMirrorSkyLayer));
    camera_ = engine::Handle<engine::Camera>(camera);
    PanCamera();
    if (auto profile = engine::Package::Load<PostEffect::PostEffectProfile>("world/post")) {
        auto* effects = object->AddComponent<PostEffect::PostEffectBehaviour>();
        effects->depth = true;  // occlusion and depth of field read the captured depth
        effects->profileArr = {profile};
        effects_ = engine::Handle<PostEffect::PostEffectBehaviour>(effects);
    } else {
        engine::Log::Warning("Launcher: the package has no world/post profile; the camera has no effects");
    }
    object->AddComponent<PostEffect::ColorGrading>();
    object->SetActive(true);
    sky_ = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Skybox Gradient"));
    engine::RenderSettings::current().skybox = sky_;
}

void World::BuildWater() {
    const Lake& lake = terrain_->lake();
    engine::SceneObject* surface = engine::SceneObject::Create("Lake");
    surface->SetActive(false);
    surface->setLayer(PostEffect::Water::kWaterLayer);
    surface->transform().setPosition({lake.centerX, lake.level, lake.centerZ});
    // A thin slab rather than a turned quad: the mirror faces the object's own up.
    surface->transform().setLocalScale({lake.radiusX * 2.6f, 0.02f, lake.radiusZ * 2.8f});
    auto* renderer = surface->AddComponent<engine::MeshRenderer>();
    renderer->setMesh(engine::PrimitiveMeshes::Cube());
    water_ = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Water"));
    water_->SetColor("_Color", kDayWater);
    water_->SetFloat("_Reflectivity", 0.6f);
    water_->SetFloat("_RippleStrength", 0.006f);
    water_->SetFloat("_RippleScale", 0.15f);
    renderer->setSharedMaterial(water_);
    auto* water = surface->AddComponent<PostEffect::Water>();
    water->MCamera = camera_;
    water->reflectionTextureSize = kReflectionSize;
    // Small props are too small to show in a small mirror: leaving them out halves its cost.
    water->reflectionMask = engine::LayerMask::Everything().Without(Zone::kPropLayer);
    surface->SetActive(true);
    BuildMirrorSky();
}

// The mirror clears to black, so without this the lake would show a black sky: a wall far beyond the hills
// that only the mirror draws, in the sky's colour.
void World::BuildMirrorSky() {
    engine::SceneObject* wall = engine::SceneObject::Create("Mirror Sky");
    wall->setLayer(kMirrorSkyLayer);
    wall->transform().setPosition({focus_.x, 110.0f, 300.0f});
    wall->transform().setLocalScale({900.0f, 260.0f, 1.0f});
    auto* renderer = wall->AddComponent<engine::MeshRenderer>();
    renderer->setMesh(engine::PrimitiveMeshes::Cube());
    mirrorSky_ = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
    mirrorSky_->SetColor("_Color", kDaySky);
    renderer->setSharedMaterial(mirrorSky_);
}

void World::StartWeather() {
    auto asset = engine::Package::Load<Orvane::Tools::Model::WeatherAsset>("world/weather");
    if (!asset) {
        engine::Log::Warning("Launcher: the package has no world/weather asset; the day never ends");
        return;
    }
    engine::SceneObject* object = engine::SceneObject::Create("Weather");
    object->SetActive(false);
    auto* weather = object->AddComponent<Orvane::Tools::Weather>();
    weather->weather = std::move(asset);
    weather->Light = sun_;
    weather->postEffect = effects_;
    if (engine::Camera* camera = camera_.get())
        weather->colorGradingEffect = engine::Handle<PostEffect::ColorGrading>(
            camera->sceneObject().GetComponent<PostEffect::ColorGrading>());
    weather->OnWeatherChange = [](const Orvane::Tools::Model::WeatherData& state) {
        engine::Log::Info(state.IsNight ? "Launcher: night falls" : "Launcher: day breaks");
    };
    weather_ = engine::Handle<Orvane::Tools::Weather>(weather);
    object->SetActive(true);
}

// A slow swing about the point the camera looks at, from the fixed-step clock.
void World::PanCamera() {
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    const float turn = kPanDegrees * std::sin(engine::Time::time() / kPanSeconds * 2.0f * engine::Mathf::PI);
    const engine::Quaternion swing = engine::Quaternion::Euler(0.0f, turn, 0.0f);
    const Vector3 offset(0.0f, 62.0f, -78.0f);
    const Vector3 position = focus_ + swing * offset;
    camera->transform().setPosition(position);
    camera->transform().setRotation(engine::Quaternion::LookRotation(focus_ - position));
}

void World::FollowDaylight() {
    const Orvane::Tools::Weather* weather = weather_.get();
    const Orvane::Tools::WeatherModel* model = weather ? weather->Model() : nullptr;
    const float day = model ? engine::Mathf::Clamp01(model->factor) : 1.0f;
    if (sky_) {
        sky_->SetColor("_SkyColor", Color::Lerp(kNightSky, kDaySky, day));
        sky_->SetColor("_HorizonColor", Color::Lerp(kNightHorizon, kDayHorizon, day));
        sky_->SetColor("_GroundColor", Color::Lerp(kNightHorizon, kDayHorizon, day) * 0.6f);
    }
    if (engine::Light* sun = sun_.get()) sun->setColor(Color::Lerp(kNightSun, kDaySun, day));
    // Unlit lamps are switched off, so that the day's lit surfaces skip them altogether.
    for (const auto& lamp : scenery_->lamps()) {
        if (engine::Light* light = lamp.get()) {
            light->setIntensity((1.0f - day) * kLampIntensity);
            light->setEnabled(day < 1.0f);
        }
    }
    if (mirrorSky_) mirrorSky_->SetColor("_Color", Color::Lerp(kNightSky, kDaySky, day));
    if (water_) {
        water_->SetColor("_Color", Color::Lerp(kNightWater, kDayWater, day));
        water_->SetFloat("_RipplePhase", engine::Time::time() * 1.5f);
    }
}

// A low hum that fades in over two seconds, and a short tick to replay on hits.
void World::StartSound() {
    engine::SceneObject* sound = engine::SceneObject::Create("Arena Sound");
    auto* hum = sound->AddComponent<engine::AudioSource>();
    hum->clip = engine::AudioClip::Tone(110.0f, 1.0f, 0.2f, 48000, "hum");
    hum->loop = true;
    hum->volume = 0.0f;
    orvane::TweenVolume::Begin(*sound, 2.0f, 1.0f);
    engine::SceneObject* ticker = engine::SceneObject::Create("Wall Tick");
    auto* tick = ticker->AddComponent<engine::AudioSource>();
    tick->clip = engine::AudioClip::Tone(880.0f, 0.03f, 0.3f, 48000, "tick");
    tick->playOnAwake = false;
    tick_ = engine::Handle<engine::AudioSource>(tick);
}

}  // namespace sample
