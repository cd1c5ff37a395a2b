#include "examples/sample_game/module/world.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "ui/tween_volume.h"

namespace sample {

void World::Build(int32_t arenaSize) {
    BuildCamera(arenaSize);
    StartSound();
}

void World::Update(const std::vector<HitReport>& hits) {
    // Only the first unit's hits are heard: three hundred ticks a second would be noise.
    for (const HitReport& hit : hits) {
        if (hit.attacker != 1) continue;
        if (tick_) tick_->Play();
        break;
    }
}

void World::BuildCamera(int32_t arenaSize) {
    auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
    sun->setType(engine::LightType::kDirectional);
    sun->transform().setEulerAngles({50, -30, 0});
    auto* camera = engine::SceneObject::Create("Arena Camera")->AddComponent<engine::Camera>();
    const float middle = static_cast<float>(arenaSize) * 0.5f;
    camera->transform().setPosition({middle, static_cast<float>(arenaSize) * 0.8f, -middle * 0.5f});
    camera->transform().setEulerAngles({50, 0, 0});
    camera->setBackgroundColor(engine::Color(0.1f, 0.12f, 0.16f));
    camera_ = engine::Handle<engine::Camera>(camera);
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
