#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/settings_asset.h"

namespace orvane {

// One sprite of a sheet: its name, the size to draw it at and its rectangle in the texture.
struct MeshInfo {
    std::string name;
    engine::Vector3 scale;
    engine::Vector4 uv;  // x, y, width, height in texture coordinates
};

// The sprites cut from one texture, authored as "<path>.asset.json" with type "MeshInfoAsset":
//   {"meshes": [{"name": "7", "scale": [1, 1, 1], "uv": [0, 0, 0.1, 1]}], "texture": "fonts/digits"}
class MeshInfoAsset : public engine::SettingsAsset {
  public:
    MeshInfoAsset();

    std::vector<MeshInfo> meshes;
    std::shared_ptr<engine::Texture2D> texture;
};

}  // namespace orvane
