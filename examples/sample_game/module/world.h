#pragma once

// What the battle stands in and how it is seen and heard: a zone of the big world placed from the packaged
// zone records (terrain, buildings, props), a lake that mirrors it, the day and night cycle of a packaged
// weather asset driving the sun, the ambient light, the sky, bloom and the grading strip, a camera with the
// packaged effect profile, and the arena's sound. None of it feeds the simulation.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "examples/sample_game/module/battle.h"
#include "posteffect/post_effect_behaviour.h"

namespace engine {
class AudioSource;
class Camera;
class Light;
class Material;
class TypeRegistry;
}  // namespace engine

namespace PostEffect {
class PostEffectBehaviour;
}  // namespace PostEffect

namespace Orvane::Tools {
class Weather;
}  // namespace Orvane::Tools

namespace sample {

class Scenery;
class Terrain;

// Registers the component types the world's templates use.
void RegisterWorldTypes(engine::TypeRegistry& registry);

class World {
  public:
    World();
    ~World();

    void Build(int32_t arenaSize);
    // Once per frame, after the battle's step.
    void Update(const std::vector<HitReport>& hits);

    engine::Camera* camera() const { return camera_.get(); }
    // The camera's effect stack, for what switches effects on and off; null while the camera has none.
    PostEffect::PostEffectBehaviour* effects() const { return effects_.get(); }

  private:
    void BuildSun();
    void BuildWater();
    void BuildMirrorSky();
    void BuildCamera();
    void StartWeather();
    void StartSound();
    void PanCamera();
    void FollowDaylight();

    std::unique_ptr<Terrain> terrain_;
    std::unique_ptr<Scenery> scenery_;
    engine::Handle<engine::Light> sun_;
    engine::Handle<engine::Camera> camera_;
    engine::Handle<PostEffect::PostEffectBehaviour> effects_;
    engine::Handle<Orvane::Tools::Weather> weather_;
    engine::Handle<engine::AudioSource> tick_;
    std::shared_ptr<engine::Material> sky_;
    std::shared_ptr<engine::Material> water_;
    std::shared_ptr<engine::Material> mirrorSky_;
    engine::Vector3 focus_;
};

}  // namespace sample
