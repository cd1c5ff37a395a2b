/*
 * Applies one shared quality level to an effect's objects and particle limits. When authoring,
 * OnCreate records the full limits and the later hooks reapply the level; otherwise game code
 * calls Check.
 */
#include "scene/effect_mipmaps.h"

#include "engine/core/application.h"
#include "scene/scene_types.h"

namespace Orvane::Tools {

MipmapLevel EffectMipmaps::MLevel = MipmapLevel::Low;
bool EffectMipmaps::AutoCheck = true;

EffectMipmaps::EffectMipmaps() {
    orvane::RegisterSceneTypes();
}

void EffectMipmaps::OnCreate() {
    // Authoring tools record the budgets as authored; a game build carries them in the data.
    if (!engine::Application::isAuthoringEnvironment()) return;
    // Must run before Check lowers the live limits, or High would restore the reduced numbers.
    for (const std::shared_ptr<Partice>& partice : Partices) {
        if (partice && partice->ParticleSys)
            partice->CacheMaxParticles = partice->ParticleSys->maxParticles();
    }
}

void EffectMipmaps::OnEnabled() {
    if (engine::Application::isAuthoringEnvironment() && AutoCheck) Check();
}

void EffectMipmaps::OnFrame() {
    if (!engine::Application::isAuthoringEnvironment() || !AutoCheck) return;
    // Each effect overwrites the shared level just before applying it, so its own Quality wins
    // here.
    MLevel = Quality;
    Check();
}

void EffectMipmaps::Check() {
    const bool show = MLevel != MipmapLevel::Low;
    for (const engine::Handle<engine::SceneObject>& hide : Hides) {
        if (hide) hide->SetActive(show);
    }
    for (const std::shared_ptr<Partice>& partice : Partices) {
        if (!partice || !partice->ParticleSys) continue;
        // With MaxParticles 20 and CacheMaxParticles 100, Low and Middle set 20, High sets 100.
        partice->ParticleSys->setMaxParticles(MLevel == MipmapLevel::High ? partice->CacheMaxParticles
                                                                          : partice->MaxParticles);
    }
}

void EffectMipmaps::OnDestroyed() {
    Hides.clear();
    Partices.clear();
}

}  // namespace Orvane::Tools
