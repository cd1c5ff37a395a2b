#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/settings_asset.h"
#include "scene/zone_cfg.h"

namespace Orvane::Model {

// Building placements of the whole world, zone by zone, authored as "<path>.asset.json" with type
// "BigWorldBuildCfg":
//   {"sceneAssets": [{"id": 307, "buildCfgs": [{"path": 1, "matrices": [{"x": 3, "z": 4, "r": 90, "s":
//   1}]}]}],
//    "buildPaths": ["", "builds/tower"]}
// Resource ids index `buildPaths`; id 0 stands for "no building" and is never handed out.
class BigWorldBuildCfg : public engine::SettingsAsset {
  public:
    std::vector<ZoneCfg> sceneAssets;
    std::vector<std::string> buildPaths;

    // The first zone whose id is x × 100 + y (the sum wraps like 32-bit arithmetic); null when none is.
    // The record belongs to this asset and lives as long as `sceneAssets` is left unchanged.
    bool TryGetZoneCfg(std::int32_t x, std::int32_t y, const ZoneCfg*& zoneCfg) const;
    // The resource path of a building id: false, with an empty path, for 0, a negative id or one past the
    // table.
    bool TryGetPath(std::int32_t resId, std::string& path) const;

    // Releases the path table and every zone's records.
    void Dispose();
};

}  // namespace Orvane::Model
