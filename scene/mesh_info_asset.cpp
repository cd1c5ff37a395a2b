/*
 * Constructing either asset type first runs the scene type registration that both share.
 */
#include "scene/mesh_info_asset.h"

#include "scene/mesh_info_list_asset.h"
#include "scene/scene_types.h"

namespace orvane {

MeshInfoAsset::MeshInfoAsset() {
    RegisterSceneTypes();
}

MeshInfoListAsset::MeshInfoListAsset() {
    RegisterSceneTypes();
}

}  // namespace orvane
