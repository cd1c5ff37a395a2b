#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "scene/effect_config.h"
#include "scene/renderer_config.h"

namespace Orvane::Tools::Model {

// A building as the asset pipeline describes it: its pick box, shadow, renderers, effects and the units
// standing on it.
class Build : public engine::Component {
  public:
    bool IsStrip = true;
    engine::Handle<engine::SceneObject> BoxCollider;
    engine::Handle<engine::SceneObject> Shadow;
    std::vector<BuildRendererConfig> RenderConfigs;
    std::vector<EffectConfig> Effects;
    std::vector<RoleConfig> Roles;

    // Disposes and lets go of the records; destroying the component does it.
    void ReleaseRecords();

  protected:
    void OnDestroyed() override { ReleaseRecords(); }
};

}  // namespace Orvane::Tools::Model
