/*
 * Describes the asset records and components to the engine's type registry by name and member, and
 * marks the record types that are copied deeply. RegisterAssetRecordTypes is the way in: its first
 * call runs RegisterAll, which registers two engine types and then passes the one shared registry
 * through the group functions. The strings are the names that authored files use, so a member can
 * be renamed in C++ but its string has to stay. A member without a Field call is unknown to the
 * registry. The copy marks come first, because a template specialization must be declared before
 * anything uses it.
 */
#include "scene/asset_record_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/cutscene_player.h"
#include "engine/core/type_registry.h"
#include "scene/action.h"
#include "scene/ani_state.h"
#include "scene/asset_map.h"
#include "scene/asset_scene.h"
#include "scene/atlas_config.h"
#include "scene/build.h"
#include "scene/effect_config.h"
#include "scene/internal/record_copy.h"
#include "scene/mat_config.h"
#include "scene/packaging_configs.h"
#include "scene/renderer_config.h"
#include "scene/role.h"
#include "scene/role_ma.h"
#include "scene/sequence.h"

namespace Orvane::Tools::Model::detail {

// Copies of characters, buildings and cutscenes bind their own renderers and bones, and keep their own
// material and clip records, so that destroying the original releases nothing of the copy's.
template <>
struct IsDeepCopiedRecord<MatConfig> : std::true_type {};
// The trait matches the exact type and is not inherited, so the mark on MatConfig does not cover
// the types built on it.
template <>
struct IsDeepCopiedRecord<TakeMatConfig> : std::true_type {};
// The same holds one level further down: this type needs its own mark beside those of
// TakeMatConfig and MatConfig.
template <>
struct IsDeepCopiedRecord<RoleMaTakeMatConfig> : std::true_type {};
// Nested records are marked as well as the records around them, since the trait is asked about one
// type at a time.
template <>
struct IsDeepCopiedRecord<MatProperty> : std::true_type {};
// AssetMap keeps these by value in a vector and disposes each of them when it is destroyed.
template <>
struct IsDeepCopiedRecord<EffectMatConfig> : std::true_type {};
// Role disposes its RenderConfigs one by one on release, so a copied character must not share them
// with the original.
template <>
struct IsDeepCopiedRecord<RendererConfig> : std::true_type {};
template <>
struct IsDeepCopiedRecord<BuildRendererConfig> : std::true_type {};
template <>
struct IsDeepCopiedRecord<MaskRendererConfig> : std::true_type {};
// Marked apart from AtlasConfig, whose NodeConfigs field is registered below.
template <>
struct IsDeepCopiedRecord<AtlasNodeConfig> : std::true_type {};
template <>
struct IsDeepCopiedRecord<AtlasConfig> : std::true_type {};
// Role lets its bones go without disposing them. The mark is there for `transform`, which in a
// copy has to point at the copy's own bone.
template <>
struct IsDeepCopiedRecord<BoneConfig> : std::true_type {};
template <>
struct IsDeepCopiedRecord<EffectConfig> : std::true_type {};
template <>
struct IsDeepCopiedRecord<RoleConfig> : std::true_type {};
// Role holds this through a shared_ptr. A plain member copy would leave two roles with one
// ClipConfig, and the first role destroyed would dispose it for both.
template <>
struct IsDeepCopiedRecord<ClipConfig> : std::true_type {};

}  // namespace Orvane::Tools::Model::detail

namespace orvane {

namespace {

using namespace Orvane::Tools::Model;

// The records live in Orvane::Tools::Model and the registration code in orvane, two namespaces
// that differ by more than case; the using directive above brings the record names in here.
void RegisterActions(engine::TypeRegistry& registry) {
    // All data members of ActionEvent are listed, so a new one needs a line here too. Enum members
    // are stored by number: an EventType of 5 is FIREBALL and an EventPart of 1 is HIT.
    // SourcePath, Parent and Video are optional strings, for which unset and empty are different
    // states.
    registry.Register<ActionEvent>("ActionEvent")
        .Field("ID", &ActionEvent::ID)
        .Field("StartTime", &ActionEvent::StartTime)
        .Field("Duration", &ActionEvent::Duration)
        .Field("EventType", &ActionEvent::EventType)
        .Field("EventPart", &ActionEvent::EventPart)
        .Field("Buff", &ActionEvent::Buff)
        .Field("Multi", &ActionEvent::Multi)
        .Field("Motion", &ActionEvent::Motion)
        .Field("StartEffectScale", &ActionEvent::StartEffectScale)
        .Field("EndEffectScale", &ActionEvent::EndEffectScale)
        .Field("ScaleTime", &ActionEvent::ScaleTime)
        .Field("ScaleDelay", &ActionEvent::ScaleDelay)
        .Field("TimeScale", &ActionEvent::TimeScale)
        .Field("EffectRoate", &ActionEvent::EffectRoate)
        .Field("RoateAxisType", &ActionEvent::RoateAxisType)
        .Field("SourcePath", &ActionEvent::SourcePath)
        .Field("Track", &ActionEvent::Track)
        .Field("LookAt", &ActionEvent::LookAt)
        .Field("Parent", &ActionEvent::Parent)
        .Field("Bind", &ActionEvent::Bind)
        .Field("IsActOnTarget", &ActionEvent::IsActOnTarget)
        .Field("IsWorldPos", &ActionEvent::IsWorldPos)
        .Field("Offset", &ActionEvent::Offset)
        .Field("TrackEndOffset", &ActionEvent::TrackEndOffset)
        .Field("TrackRatio", &ActionEvent::TrackRatio)
        .Field("Angle", &ActionEvent::Angle)
        .Field("Hide", &ActionEvent::Hide)
        .Field("Video", &ActionEvent::Video)
        .Field("SoundEventID", &ActionEvent::SoundEventID)
        .Field("FresnelColor", &ActionEvent::FresnelColor)
        .Field("CameraArgs", &ActionEvent::CameraArgs)
        .Field("CameraDuration", &ActionEvent::CameraDuration)
        .Field("MotionIntensity", &ActionEvent::MotionIntensity);
    // ActionData is a plain struct and not an asset of its own; it is reached through the Hit and
    // Fire members of an Action.
    registry.Register<ActionData>("ActionData").Field("ActionEvents", &ActionData::ActionEvents);
    // Hit and Fire share one type, so the field name alone tells the two halves of a skill apart.
    registry.Register<Action>("Action")
        .Field("Hit", &Action::Hit)
        .Field("Fire", &Action::Fire)
        .Field("Effects", &Action::Effects);
}

void RegisterMaterialRecords(engine::TypeRegistry& registry) {
    registry.Register<TextureConfig>("TextureConfig")
        .Field("Texture", &TextureConfig::Texture)
        .Field("PropertyName", &TextureConfig::PropertyName);
    // These three fields are registered once here and are not repeated for the two types that
    // follow.
    registry.Register<MatConfig>("MatConfig")
        .Field("Configs", &MatConfig::Configs)
        .Field("Shader", &MatConfig::Shader)
        .Field("RenderQueue", &MatConfig::RenderQueue);
    // The extra template argument names the base, so this call adds only the field that
    // TakeMatConfig brings itself.
    registry.Register<TakeMatConfig, MatConfig>("TakeMatConfig").Field("Material", &TakeMatConfig::Material);
    // Both ancestors are listed, the nearest first, although TakeMatConfig was registered with
    // MatConfig just above.
    registry.Register<RoleMaTakeMatConfig, TakeMatConfig, MatConfig>("RoleMaTakeMatConfig")
        .Field("Skin", &RoleMaTakeMatConfig::Skin);
    registry.Register<MatProperty>("MatProperty")
        .Field("renderer", &MatProperty::renderer)
        .Field("matType", &MatProperty::matType);
    // Has Shader, RenderQueue and Configs like MatConfig but names no base, so all of its fields
    // are listed here. A field added to MatConfig does not appear in this type.
    registry.Register<EffectMatConfig>("EffectMatConfig")
        .Field("Renderers", &EffectMatConfig::Renderers)
        .Field("Configs", &EffectMatConfig::Configs)
        .Field("matPath", &EffectMatConfig::matPath)
        .Field("Shader", &EffectMatConfig::Shader)
        .Field("RenderQueue", &EffectMatConfig::RenderQueue);
    registry.Register<SpriteAsset>("SpriteAsset")
        .Field("tex", &SpriteAsset::tex)
        .Field("PropertyName", &SpriteAsset::PropertyName);
    registry.Register<RendererConfig>("RendererConfig")
        .Field("Skin", &RendererConfig::Skin)
        .Field("MatPath", &RendererConfig::MatPath)
        .Field("Mat", &RendererConfig::Mat);
    // Differs from RendererConfig in one field name, `Skins` in place of `Skin`. The two are
    // registered independently, so a change to one has to be repeated in the other where it
    // applies.
    registry.Register<BuildRendererConfig>("BuildRendererConfig")
        .Field("Skins", &BuildRendererConfig::Skins)
        .Field("MatPath", &BuildRendererConfig::MatPath)
        .Field("Mat", &BuildRendererConfig::Mat);
    registry.Register<MaskRendererConfig>("MaskRendererConfig")
        .Field("Color", &MaskRendererConfig::Color)
        .Field("Skin", &MaskRendererConfig::Skin)
        .Field("Camp", &MaskRendererConfig::Camp)
        .Field("Materials", &MaskRendererConfig::Materials)
        .Field("Mat", &MaskRendererConfig::Mat);
    registry.Register<AtlasNodeConfig>("AtlasNodeConfig")
        .Field("AtlasTran", &AtlasNodeConfig::AtlasTran)
        .Field("type", &AtlasNodeConfig::type)
        .Field("AtlasName", &AtlasNodeConfig::AtlasName);
    // NodeConfigs is also the name of a field in CreateResConfig further down; field names need to
    // be distinct only within their own type.
    registry.Register<AtlasConfig>("AtlasConfig")
        .Field("AtlasPath", &AtlasConfig::AtlasPath)
        .Field("NodeConfigs", &AtlasConfig::NodeConfigs);
}

// Registers the five members that say where an attached object sits. T is deduced from the
// builder, so callers add their own fields first and pass on the result of the chain. A type that
// lacks one of these members, or spells it differently, does not compile.
template <class T>
void RegisterPlacement(engine::TypeBuilder<T> builder) {
    builder.Field("Value", &T::Value)
        .Field("BindBone", &T::BindBone)
        .Field("Position", &T::Position)
        .Field("Rotation", &T::Rotation)
        .Field("Scale", &T::Scale);
}

void RegisterCharacterRecords(engine::TypeRegistry& registry) {
    // The inner chain runs before the call, so GpuInstance and EffectAssetPath are registered
    // ahead of the placement fields.
    RegisterPlacement(registry.Register<EffectConfig>("EffectConfig")
                          .Field("GpuInstance", &EffectConfig::GpuInstance)
                          .Field("EffectAssetPath", &EffectConfig::EffectAssetPath));
    // Shares the placement fields with EffectConfig through the helper, not through a base class
    // named to the registry.
    RegisterPlacement(registry.Register<RoleConfig>("RoleConfig")
                          .Field("RoleAssetPath", &RoleConfig::RoleAssetPath)
                          .Field("motionState", &RoleConfig::motionState));
    registry.Register<BoneConfig>("BoneConfig")
        .Field("name", &BoneConfig::name)
        .Field("transform", &BoneConfig::transform);
    // Role has a member named ClipConfig as well; here the name means the type, while
    // &Role::ClipConfig below means the member.
    registry.Register<ClipConfig>("ClipConfig")
        .Field("Folder", &ClipConfig::Folder)
        .Field("Clips", &ClipConfig::Clips);
}

// AssetMap holds EffectMatConfig and AtlasConfig records by value, and RegisterAll has both
// registered before it gets here.
void RegisterComponents(engine::TypeRegistry& registry) {
    registry.Register<Role>("Role")
        .Field("BoxCollider", &Role::BoxCollider)
        .Field("IsStrip", &Role::IsStrip)
        .Field("CommonAssets", &Role::CommonAssets)
        .Field("RenderConfigs", &Role::RenderConfigs)
        .Field("ClipConfig", &Role::ClipConfig)
        .Field("Bones", &Role::Bones)
        .Field("Effects", &Role::Effects)
        .Field("EnterAniHash", &Role::EnterAniHash)
        .Field("ExitAniHash", &Role::ExitAniHash);
    // Registers no fields. `owner` is left out because FindOwner fills it from the animator's own
    // object, so it never has to be authored.
    registry.Register<AniState, engine::StateBehaviour>("AniState");
    registry.Register<RoleMa>("RoleMa")
        .Field("IsStrip", &RoleMa::IsStrip)
        .Field("BoxCollider", &RoleMa::BoxCollider)
        .Field("MatConfigs", &RoleMa::MatConfigs);
    registry.Register<Build>("Build")
        .Field("IsStrip", &Build::IsStrip)
        .Field("BoxCollider", &Build::BoxCollider)
        .Field("Shadow", &Build::Shadow)
        .Field("RenderConfigs", &Build::RenderConfigs)
        .Field("Effects", &Build::Effects)
        .Field("Roles", &Build::Roles);
    // The four fields are the component's whole data, and ReleaseRecords empties the three lists
    // among them.
    registry.Register<AssetMap>("AssetMap")
        .Field("IsStrip", &AssetMap::IsStrip)
        .Field("TexList", &AssetMap::TexList)
        .Field("Mats", &AssetMap::Mats)
        .Field("Atlas", &AssetMap::Atlas);
    // Gloss, Shininess, SpecColor and SpecLightDir are the values PushGlobals sends to the
    // shaders. The property ids it sends them under are not registered, since OnCreate looks them
    // up afresh.
    registry.Register<AssetScene>("AssetScene")
        .Field("CubeMap", &AssetScene::CubeMap)
        .Field("ResConfigPath", &AssetScene::ResConfigPath)
        .Field("MatConfigs", &AssetScene::MatConfigs)
        .Field("Effects", &AssetScene::Effects)
        .Field("ShadowH", &AssetScene::ShadowH)
        .Field("ShadowDir", &AssetScene::ShadowDir)
        .Field("decorPath", &AssetScene::decorPath)
        .Field("decorConfigs", &AssetScene::decorConfigs)
        .Field("Gloss", &AssetScene::Gloss)
        .Field("Shininess", &AssetScene::Shininess)
        .Field("SpecColor", &AssetScene::SpecColor)
        .Field("SpecLightDir", &AssetScene::SpecLightDir);
    // A record among the components, registered just ahead of Sequence, which has a
    // CreateObjectConfigs field.
    registry.Register<CreateObjectConfig>("CreateObjectConfig")
        .Field("TrackName", &CreateObjectConfig::TrackName)
        .Field("BindingType", &CreateObjectConfig::BindingType)
        .Field("ObjectType", &CreateObjectConfig::ObjectType)
        .Field("AssetPath", &CreateObjectConfig::AssetPath)
        .Field("Position", &CreateObjectConfig::Position);
    registry.Register<Sequence>("Sequence")
        .Field("IsStrip", &Sequence::IsStrip)
        .Field("CreateObjectConfigs", &Sequence::CreateObjectConfigs)
        .Field("matConfigs", &Sequence::matConfigs)
        .Field("Atlas", &Sequence::Atlas);
}

void RegisterPackaging(engine::TypeRegistry& registry) {
    registry.Register<AssetCommon>("AssetCommon")
        .Field("CommentTextures", &AssetCommon::CommentTextures)
        .Field("specialBuild", &AssetCommon::specialBuild);
    registry.Register<EffectPackageConfig>("EffectPackageConfig")
        .Field("NoneCheckFiled", &EffectPackageConfig::NoneCheckFiled)
        .Field("MaxEffectTexCount_h", &EffectPackageConfig::MaxEffectTexCount_h)
        .Field("MaxEffectTexCount", &EffectPackageConfig::MaxEffectTexCount)
        .Field("MaxEffectTexSize", &EffectPackageConfig::MaxEffectTexSize)
        .Field("MaxAtalTexSize", &EffectPackageConfig::MaxAtalTexSize)
        .Field("MaxEffectMat_h", &EffectPackageConfig::MaxEffectMat_h)
        .Field("MaxEffectMat", &EffectPackageConfig::MaxEffectMat)
        .Field("MaxEffectPrew", &EffectPackageConfig::MaxEffectPrew)
        .Field("MaxEffectPrew_h", &EffectPackageConfig::MaxEffectPrew_h)
        .Field("MaxEffectPrew_ui", &EffectPackageConfig::MaxEffectPrew_ui)
        .Field("ModelTris", &EffectPackageConfig::ModelTris)
        .Field("ModelTris_h", &EffectPackageConfig::ModelTris_h)
        .Field("ModelTris_h_ui", &EffectPackageConfig::ModelTris_h_ui)
        .Field("RoleOrBuild", &EffectPackageConfig::RoleOrBuild)
        .Field("Role_Isspring", &EffectPackageConfig::Role_Isspring)
        .Field("NoneLayerEffect", &EffectPackageConfig::NoneLayerEffect);
    // An engine type registered from here, with its single number as the field `value`. A mask is
    // therefore described as an object with one field and not as a bare number.
    registry.Register<engine::LayerMask>("LayerMask").Field("value", &engine::LayerMask::value);
    registry.Register<ScenePackageConfig>("ScenePackageConfig")
        .Field("ScenceCheckMatPath", &ScenePackageConfig::ScenceCheckMatPath)
        .Field("ConfigDir", &ScenePackageConfig::ConfigDir)
        .Field("ExportScenePath", &ScenePackageConfig::ExportScenePath)
        .Field("NodePaths", &ScenePackageConfig::NodePaths)
        .Field("WaterScritp", &ScenePackageConfig::WaterScritp)
        .Field("EffectPath", &ScenePackageConfig::EffectPath)
        .Field("SpecialNode", &ScenePackageConfig::SpecialNode)
        .Field("NoneDeleteTag", &ScenePackageConfig::NoneDeleteTag)
        .Field("DllKeeoScript", &ScenePackageConfig::DllKeeoScript)
        .Field("EffectLowNode", &ScenePackageConfig::EffectLowNode)
        .Field("cullingMask", &ScenePackageConfig::cullingMask);
    registry.Register<ShaderSpecialFields>("ShaderSpecialFields")
        .Field("Fields", &ShaderSpecialFields::Fields)
        .Field("type", &ShaderSpecialFields::type)
        .Field("tex", &ShaderSpecialFields::tex)
        .Field("texName", &ShaderSpecialFields::texName);
    registry.Register<NodeConfig>("NodeConfig")
        .Field("NodeName", &NodeConfig::NodeName)
        .Field("NodeUseShader", &NodeConfig::NodeUseShader)
        .Field("shaderSpecialFields", &NodeConfig::shaderSpecialFields);
    registry.Register<CreateResConfig>("CreateResConfig")
        .Field("IsStrip", &CreateResConfig::IsStrip)
        .Field("IsCreateMat", &CreateResConfig::IsCreateMat)
        .Field("RoleType", &CreateResConfig::RoleType)
        .Field("NodeConfigs", &CreateResConfig::NodeConfigs)
        .Field("OutPutName", &CreateResConfig::OutPutName);
    registry.Register<ResConfig>("ResConfig")
        .Field("SpecialFields", &ResConfig::SpecialFields)
        .Field("createResConfigs", &ResConfig::createResConfigs);
    // &RolePackageConfig::ResConfig takes the member, although a type of the same name was
    // registered just above.
    registry.Register<RolePackageConfig>("RolePackageConfig")
        .Field("ResConfig", &RolePackageConfig::ResConfig);
}

void RegisterScenes(engine::TypeRegistry& registry) {
    // The placement members are spelled differently from those RegisterPlacement takes, so they
    // are listed by hand.
    registry.Register<SceneAssetConfig>("SceneAssetConfig")
        .Field("parent", &SceneAssetConfig::parent)
        .Field("path", &SceneAssetConfig::path)
        .Field("position", &SceneAssetConfig::position)
        .Field("Roate", &SceneAssetConfig::Roate)
        .Field("Scale", &SceneAssetConfig::Scale);
    registry.Register<SceneConfig>("SceneConfig").Field("sceneAssets", &SceneConfig::sceneAssets);
    // Spelled differently again: `postion`, `scale` and `rotation` here against `position`,
    // `Scale` and `Roate` in SceneAssetConfig. Each string follows its own member, so names cannot
    // be carried over from one record to the other.
    registry.Register<ExportAssetConfig>("ExportAssetConfig")
        .Field("assetPath", &ExportAssetConfig::assetPath)
        .Field("assetType", &ExportAssetConfig::assetType)
        .Field("node", &ExportAssetConfig::node)
        .Field("postion", &ExportAssetConfig::postion)
        .Field("scale", &ExportAssetConfig::scale)
        .Field("rotation", &ExportAssetConfig::rotation);
    registry.Register<AssetSequence>("AssetSequence")
        .Field("matConfigs", &AssetSequence::matConfigs)
        .Field("Atlats", &AssetSequence::Atlats)
        .Field("exportAssets", &AssetSequence::exportAssets);
}

// A new group function has to be called from here, or its types stay unknown to the registry.
void RegisterAll() {
    engine::RegisterAnimatorType();
    engine::RegisterCutscenePlayerType();
    auto& registry = engine::TypeRegistry::Instance();
    RegisterActions(registry);
    RegisterMaterialRecords(registry);
    RegisterCharacterRecords(registry);
    RegisterComponents(registry);
    RegisterPackaging(registry);
    RegisterScenes(registry);
}

}  // namespace

void RegisterAssetRecordTypes() {
    // The language runs a local static's initializer once, even when several threads arrive
    // together, and the later ones wait for it to finish. The comma expression calls RegisterAll,
    // which returns nothing, and then yields true. If RegisterAll throws, the static stays
    // uninitialized and the next call tries again. Nothing under RegisterAll may call this
    // function, since entering the initializer again while it runs is undefined.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace orvane
