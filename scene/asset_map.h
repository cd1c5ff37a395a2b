#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "scene/atlas_config.h"
#include "scene/mat_config.h"

namespace Orvane::Tools::Model {

// The textures, effect materials and atlases one exported prefab needs bound at run time.
class AssetMap : public engine::Component {
  public:
    bool IsStrip = true;
    std::vector<std::string> TexList;
    std::vector<EffectMatConfig> Mats;
    std::vector<AtlasConfig> Atlas;

    // Disposes and lets go of the records; destroying the component does it.
    void ReleaseRecords();

  protected:
    void OnDestroyed() override { ReleaseRecords(); }
};

}  // namespace Orvane::Tools::Model
