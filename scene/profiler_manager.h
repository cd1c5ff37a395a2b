#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"

namespace Orvane::Tools::Model {

// The quality switch of a scene: shadows (the global shader keyword "_SHADOW" and the lights' shadow
// modes), the global shader level of detail, and two groups of scenery, one shown at low quality and one
// at high.
class ProfilerManager : public engine::Component {
  public:
    enum class Profiler : std::int32_t { Low = 0, Medium = 1, High = 2 };

    ProfilerManager();

    Profiler profiler = Profiler::Low;
    std::vector<engine::Handle<engine::Light>> rendererLights;  // filled at creation
    std::vector<engine::Handle<engine::SceneObject>> lowResoures;
    std::vector<engine::Handle<engine::SceneObject>> highResoure;

    // Every light under this object, inactive ones included, into rendererLights.
    void InitData();
    // Applies a level: Low and Medium switch shadows off (level of detail 100 and 200) and show the low
    // group; High switches soft shadows on (300) and shows the high group. Other values are only stored.
    void SetLigthShadows(Profiler level);
    // Stores the level without applying it.
    void SetProfiler(Profiler level) { profiler = level; }

  protected:
    void OnCreate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void ApplyResources(engine::LightShadows shadow, bool active);
    void ClearLists();
};

}  // namespace Orvane::Tools::Model
