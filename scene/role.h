#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "scene/effect_config.h"
#include "scene/mat_config.h"
#include "scene/renderer_config.h"

namespace Orvane::Tools::Model {

// A character as the asset pipeline describes it: its pick box, materials, renderers, animation clips,
// bones and effects, for the game code to bind at run time. It also remembers the animator states last
// entered and left (by short-name hash), which its AniState behaviours report.
class Role : public engine::Component {
  public:
    Role();

    engine::Handle<engine::SceneObject> BoxCollider;
    bool IsStrip = false;
    std::vector<TakeMatConfig> CommonAssets;
    std::vector<RendererConfig> RenderConfigs;
    std::shared_ptr<Model::ClipConfig> ClipConfig;
    std::vector<BoneConfig> Bones;
    std::vector<EffectConfig> Effects;
    std::int32_t EnterAniHash = 0;
    std::int32_t ExitAniHash = 0;

    void OnStateEnter(std::int32_t hash) { EnterAniHash = hash; }
    void OnStateExit(std::int32_t hash) { ExitAniHash = hash; }

    // Disposes and lets go of every record; what is already released is skipped, so a second call is
    // harmless. Destroying the role does it.
    void ReleaseRecords();

  protected:
    void OnDestroyed() override { ReleaseRecords(); }
};

}  // namespace Orvane::Tools::Model
