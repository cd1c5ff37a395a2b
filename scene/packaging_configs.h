#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/layer_mask.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/resources/settings_asset.h"
#include "scene/asset_enums.h"
#include "scene/mat_config.h"

namespace Orvane::Tools::Model {

// Textures and buildings every package shares. Authored as "<path>.asset.json" with type "AssetCommon".
class AssetCommon : public engine::SettingsAsset {
  public:
    std::vector<std::shared_ptr<engine::Texture>> CommentTextures;
    std::vector<std::string> specialBuild;
};

// Limits and names the effect packing tools check against; the shell only carries the defaults.
struct EffectPackageConfig {
    std::string NoneCheckFiled = "_pro";
    std::int32_t MaxEffectTexCount_h = 2;
    std::int32_t MaxEffectTexCount = 1;
    std::int32_t MaxEffectTexSize = 512;
    std::int32_t MaxAtalTexSize = 1024;
    std::int32_t MaxEffectMat_h = 15;
    std::int32_t MaxEffectMat = 10;
    std::int32_t MaxEffectPrew = 50;
    std::int32_t MaxEffectPrew_h = 80;
    std::int32_t MaxEffectPrew_ui = 200;
    std::int32_t ModelTris = 800;
    std::int32_t ModelTris_h = 1500;
    std::int32_t ModelTris_h_ui = 10000;
    std::int32_t RoleOrBuild = 512;
    std::int32_t Role_Isspring = 1024;
    std::string NoneLayerEffect = "go_bigworld_pro";
};

// Scene export settings of the packing tools. Authored as "<path>.asset.json" with type
// "ScenePackageConfig"; the component kinds are class names.
class ScenePackageConfig : public engine::SettingsAsset {
  public:
    std::string ScenceCheckMatPath = "Assets/SourceFiles/Scene/";
    std::string ConfigDir = "Assets/Resources/res_sourcefile/scene/SceneConfig";
    std::string ExportScenePath = "Assets/Scenes/Export/";
    std::vector<std::string> NodePaths = {"MainCamera", "effect",   "mainbuilding", "prop", "terrain",
                                          "reflection", "collider", "light",        "water"};
    // What an exported water object keeps: placement, mesh, its drawing, the water itself, its colliders and
    // its sound.
    std::vector<std::string> WaterScritp = {
        "Transform",    "MeshFilter",   "MeshRenderer", "Water",        "BoxCollider",
        "MeshCollider", "SoundEmitter", "SoundObject",  "SoundAmbient", "SoundAmbientLargeAreaPositioner"};
    std::string EffectPath = "Assets/Resources/res_sourcefile";
    std::vector<std::string> SpecialNode = {"bigworld", "MainCamera", "xuhua", "LookAt", "Plane"};
    std::vector<std::string> NoneDeleteTag = {"MainCamera", "othercamera", "soundengine"};
    std::vector<std::string> DllKeeoScript = {"Model", "PostEffect", "PlantRenderer"};
    std::string EffectLowNode = "low";
    engine::LayerMask cullingMask = engine::LayerMask::Nothing();
};

// A shader field the role packer fills: with a texture or a string.
struct ShaderSpecialFields {
    std::string Fields;
    TexType type = TexType::tex;
    std::shared_ptr<engine::Texture> tex;
    std::string texName;
};

// A node of an exported role and the shader it uses.
struct NodeConfig {
    std::string NodeName;
    std::shared_ptr<engine::Shader> NodeUseShader;
    std::vector<ShaderSpecialFields> shaderSpecialFields;
};

struct CreateResConfig {
    bool IsStrip = false;
    bool IsCreateMat = false;
    Model::RoleType RoleType = Model::RoleType::HERO;
    std::vector<NodeConfig> NodeConfigs;
    std::string OutPutName;
};

struct ResConfig {
    std::string SpecialFields;
    std::vector<CreateResConfig> createResConfigs;
};

// Role export settings. Authored as "<path>.asset.json" with type "RolePackageConfig".
class RolePackageConfig : public engine::SettingsAsset {
  public:
    std::vector<Model::ResConfig> ResConfig;
};

// One object of a scene: its resource, the object it hangs under and its placement.
struct SceneAssetConfig {
    std::string parent;
    std::string path;
    engine::Vector3 position;
    engine::Vector3 Roate;
    engine::Vector3 Scale;
};

// The objects of a scene. Authored as "<path>.asset.json" with type "SceneConfig".
class SceneConfig : public engine::SettingsAsset {
  public:
    std::vector<SceneAssetConfig> sceneAssets;

    void Dispose();
};

// An asset a cutscene exports, with where it stands.
struct ExportAssetConfig {
    std::string assetPath;
    AssetType assetType = AssetType::role;
    std::string node;
    engine::Vector3 postion;
    engine::Vector3 scale;
    engine::Vector3 rotation;
};

// What a cutscene needs loaded. Authored as "<path>.asset.json" with type "AssetSequence".
class AssetSequence : public engine::SettingsAsset {
  public:
    std::vector<EffectMatConfig> matConfigs;
    std::vector<std::string> Atlats;
    std::vector<ExportAssetConfig> exportAssets;
};

}  // namespace Orvane::Tools::Model
