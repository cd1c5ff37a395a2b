#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/settings_asset.h"
#include "scene/zone_cfg.h"

namespace Orvane::Model {

// One decoration resource and where its copies stand: a position and scale, and a rotation, per copy.
struct SceneDecorConfig {
    std::int32_t path = 0;  // index into the owning configuration's `paths`
    std::vector<Matrix> posAndScale;
    std::vector<Matrix> quaterion;

    void Dispose();
};

// Decorations of an area, authored as "<path>.asset.json" with type "SceneAreaPropConfig".
class SceneAreaPropConfig : public engine::SettingsAsset {
  public:
    std::vector<std::string> paths;
    std::vector<SceneDecorConfig> configs;

    void Dispose();
};

}  // namespace Orvane::Model
