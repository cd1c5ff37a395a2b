#pragma once

#include <memory>
#include <vector>

#include "engine/resources/settings_asset.h"
#include "scene/mesh_info_asset.h"

namespace orvane {

// Several sprite sheets together, each by resource path: {"assets": ["fonts/digits", "fonts/crit"]}.
class MeshInfoListAsset : public engine::SettingsAsset {
  public:
    MeshInfoListAsset();

    std::vector<std::shared_ptr<MeshInfoAsset>> assets;
};

}  // namespace orvane
