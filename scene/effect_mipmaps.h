#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace Orvane::Tools {

// Effect quality levels; stored by game code and settings.
enum class MipmapLevel : std::int32_t { Low = 0, Middle = 1, High = 2 };

// One particle system of an effect and its particle budgets.
struct Partice {
    engine::Handle<engine::ParticleSystem> ParticleSys;
    std::int32_t MaxParticles = 0;       // the budget at Low and Middle
    std::int32_t CacheMaxParticles = 0;  // the authored budget, shown at High
};

// The quality switch of one effect object: at Low its `Hides` objects go away and its particle systems
// run on their smaller budgets; Middle brings the objects back; High restores the authored budgets.
// Game code sets the process-wide `MLevel` and calls Check(); in the authoring environment the effect
// follows its own `Quality` every frame while `AutoCheck` is on.
class EffectMipmaps : public engine::Component {
  public:
    EffectMipmaps();

    MipmapLevel Quality = MipmapLevel::Low;
    std::vector<engine::Handle<engine::SceneObject>> Hides;
    std::vector<std::shared_ptr<Partice>> Partices;

    // The level every effect applies on Check; main thread only.
    static MipmapLevel MLevel;
    static bool AutoCheck;

    // Applies MLevel to the objects and particle systems; entries that are gone are skipped.
    void Check();

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
};

}  // namespace Orvane::Tools
