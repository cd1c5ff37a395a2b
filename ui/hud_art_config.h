#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources/settings_asset.h"
#include "scene/ani_curve_config.h"
#include "scene/mesh_info_asset.h"

namespace orvane {

// What floating labels are drawn with: the mesh every glyph is shaped from (a unit quad when not set), the
// glyph sheet, the motion curves by kind, and the material (a blended unlit one over the sheet when not
// set). Authored as "<path>.asset.json" of type
// "HudArtConfig", naming the other assets by path.
class HudArtConfig : public engine::SettingsAsset {
  public:
    HudArtConfig();

    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<MeshInfoAsset> meshInfo;
    std::shared_ptr<AniCurveConfig> aniConfig;
    std::shared_ptr<engine::Material> material;
};

}  // namespace orvane
