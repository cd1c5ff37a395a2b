#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "scene/mat_config.h"

namespace Orvane::Tools::Model {

// A vertex-animated unit as the asset pipeline describes it: its pick box and materials.
class RoleMa : public engine::Component {
  public:
    bool IsStrip = true;
    engine::Handle<engine::SceneObject> BoxCollider;
    std::vector<TakeMatConfig> MatConfigs;

    // Disposes and lets go of the materials; destroying the component does it.
    void ReleaseRecords();

  protected:
    void OnDestroyed() override { ReleaseRecords(); }
};

}  // namespace Orvane::Tools::Model
