#pragma once

// What the battle stands in and how it is seen and heard: the sun, the camera over the arena, and the arena's
// sound. None of it feeds the simulation.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "examples/sample_game/module/battle.h"
#include "posteffect/post_effect_behaviour.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace PostEffect {
class PostEffectBehaviour;
}  // namespace PostEffect

namespace sample {

class World {
  public:
    void Build(int32_t arenaSize);
    // Once per frame, after the battle's step.
    void Update(const std::vector<HitReport>& hits);

    engine::Camera* camera() const { return camera_.get(); }
    // The camera's effect stack, for what switches effects on and off; null while the camera has none.
    PostEffect::PostEffectBehaviour* effects() const { return effects_.get(); }

  private:
    void BuildCamera(int32_t arenaSize);
    void StartSound();

    engine::Handle<engine::Camera> camera_;
    engine::Handle<PostEffect::PostEffectBehaviour> effects_;
    engine::Handle<engine::AudioSource> tick_;
};

}  // namespace sample
