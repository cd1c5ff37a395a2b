#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/resources/settings_asset.h"

namespace Orvane::Tools::Model {

// One building of a template: its resource, the path of the object it hangs under, and where.
struct BuildTempleConfig {
    std::string path;
    std::string parent;
    engine::Vector3 position;
};

// The template buildings of one zone.
struct ZoneTempleCfg {
    std::int32_t id = 0;
    std::vector<BuildTempleConfig> buildCfgs;
};

// Building templates per zone, authored as "<path>.asset.json" with type "BigWorldBuildTempleCfg".
class BigWorldBuildTempleCfg : public engine::SettingsAsset {
  public:
    std::vector<ZoneTempleCfg> sceneAssets;
};

}  // namespace Orvane::Tools::Model
