#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color32.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "scene/effect_config.h"
#include "scene/mat_config.h"
#include "scene/scene_area_prop_config.h"

namespace Orvane::Tools::Model {

// A scene's own settings: its sky, materials, effects, shadow, decorations and the specular lighting every
// scene shader shares. The four specular values are pushed as global shader values when the component is
// created and whenever it is enabled (and every frame in the authoring environment, so edits show live).
class AssetScene : public engine::Component {
  public:
    std::string CubeMap;
    std::string ResConfigPath;
    std::vector<TakeMatConfig> MatConfigs;
    std::vector<EffectConfig> Effects;
    float ShadowH = 0;
    engine::Vector3 ShadowDir;
    std::vector<std::string> decorPath;
    std::vector<Orvane::Model::SceneDecorConfig> decorConfigs;
    float Gloss = 10.3f;
    float Shininess = 0.96f;
    engine::Color32 SpecColor{189, 191, 90, 255};
    engine::Vector4 SpecLightDir{10.7f, 12.94f, 10.7f, 0.0f};

    // Sets "_GlobalGloss", "_GlobalShininess", "_Global_SpecColor" (each channel / 255) and
    // "_GlobalSpecLightDir" from the fields.
    void PushGlobals() const;

    // Disposes and lets go of the records; destroying the component does it.
    void ReleaseRecords();

  protected:
    void OnCreate() override;
    void OnEnabled() override { PushGlobals(); }
    void OnFrame() override;
    void OnDestroyed() override { ReleaseRecords(); }

  private:
    int glossId_ = -1;
    int shininessId_ = -1;
    int specColorId_ = -1;
    int specLightDirId_ = -1;
};

}  // namespace Orvane::Tools::Model
