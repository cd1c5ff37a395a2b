/*
 * Describes the scene tools' types to engine::TypeRegistry, giving a name to each type and,
 * through member pointers, to its fields. RegisterSceneTypes is the way in and runs RegisterAll
 * once, whoever calls first. The kRegistered initialiser makes such a call while the program or
 * library loads; later calls, such as those from the constructors of ProfilerManager and
 * SpriteAnimation, find the work done. Zone and asset record types are registered through
 * functions of their own, called at the end of RegisterAll.
 */
#include "scene/scene_types.h"

#include "engine/core/type_registry.h"
#include "scene/ani_curve_config.h"
#include "scene/asset_record_types.h"
#include "scene/camera_cull.h"
#include "scene/delay.h"
#include "scene/delay_children.h"
#include "scene/destory_by_time.h"
#include "scene/effect_mipmaps.h"
#include "scene/ma_clip.h"
#include "scene/mesh_animator.h"
#include "scene/mesh_info_asset.h"
#include "scene/mesh_info_list_asset.h"
#include "scene/profiler_manager.h"
#include "scene/sprite_animation.h"
#include "scene/swing_bone.h"
#include "scene/uv_move.h"
#include "scene/vertex_animation_asset.h"
#include "scene/weather.h"
#include "scene/weather_asset.h"
#include "scene/zone_types.h"

namespace orvane {

namespace {

using Orvane::Tools::SwingBone;
using Orvane::Tools::Model::MAClip;
using Orvane::Tools::Model::MeshAnimator;
using Orvane::Tools::Model::VertexAnimationAsset;

// In a Field call the string is the name that authored data uses, and the pointer is the member it
// stands for. The compiler checks only the pointer: "SkyColor" paired with
// &WeatherData::GroundColor would still compile, so compare the two by eye when editing.
void RegisterWeatherTypes(engine::TypeRegistry& registry) {
    using Orvane::Tools::Weather;
    using Orvane::Tools::Model::WeatherAsset;
    using Orvane::Tools::Model::WeatherData;
    registry.Register<WeatherData>("WeatherData")
        .Field("IsNight", &WeatherData::IsNight)
        .Field("LifeTime", &WeatherData::LifeTime)
        .Field("LightDir", &WeatherData::LightDir)
        .Field("SkyColor", &WeatherData::SkyColor)
        .Field("EquatorColor", &WeatherData::EquatorColor)
        .Field("GroundColor", &WeatherData::GroundColor)
        .Field("BloomThreshold", &WeatherData::BloomThreshold)
        .Field("BloomAmount", &WeatherData::BloomAmount)
        .Field("GradingTex", &WeatherData::GradingTex)
        .Field("GlobalPoint", &WeatherData::GlobalPoint)
        .Field("AOThreshold", &WeatherData::AOThreshold)
        .Field("EffectState", &WeatherData::EffectState);
    registry.Register<WeatherAsset>("WeatherAsset")
        .Field("Weathers", &WeatherAsset::Weathers)
        .Field("LerpTime", &WeatherAsset::LerpTime);
    registry.Register<Weather>("Weather")
        .Field("Day", &Weather::Day)
        .Field("Night", &Weather::Night)
        .Field("Save", &Weather::Save)
        .Field("Light", &Weather::Light)
        .Field("weather", &Weather::weather)
        .Field("postEffect", &Weather::postEffect)
        .Field("colorGradingEffect", &Weather::colorGradingEffect);
}

// The strings keep the members' spelling, as in "Partice", "raduis" or "DestoryByTime". Changing
// one here alone would leave authored files that use the old name without a match.
void RegisterHelperTypes(engine::TypeRegistry& registry) {
    using namespace Orvane::Tools;
    using Orvane::Tools::Model::ProfilerManager;
    registry.Register<CameraCull>("CameraCull")
        .Field("fast", &CameraCull::fast)
        .Field("raduis", &CameraCull::raduis)
        .Field("center", &CameraCull::center)
        .Field("size", &CameraCull::size);
    registry.Register<Partice>("Partice")
        .Field("ParticleSys", &Partice::ParticleSys)
        .Field("MaxParticles", &Partice::MaxParticles)
        .Field("CacheMaxParticles", &Partice::CacheMaxParticles);
    registry.Register<EffectMipmaps>("EffectMipmaps")
        .Field("Quality", &EffectMipmaps::Quality)
        .Field("Hides", &EffectMipmaps::Hides)
        .Field("Partices", &EffectMipmaps::Partices);
    // rendererLights is left out because ProfilerManager::InitData gathers it from the hierarchy
    // at creation. Setting `profiler` only stores a level; SetLigthShadows has to be called to
    // apply it.
    registry.Register<ProfilerManager>("ProfilerManager")
        .Field("profiler", &ProfilerManager::profiler)
        .Field("lowResoures", &ProfilerManager::lowResoures)
        .Field("highResoure", &ProfilerManager::highResoure);
    registry.Register<UVMove>("UVMove")
        .Field("scrollSpeedx", &UVMove::scrollSpeedx)
        .Field("scrollSpeedy", &UVMove::scrollSpeedy)
        .Field("offsetX", &UVMove::offsetX)
        .Field("offsetY", &UVMove::offsetY)
        .Field("uv", &UVMove::uv)
        .Field("material", &UVMove::material);
    registry.Register<Delay>("Delay").Field("delayTime", &Delay::delayTime);
    registry.Register<DelayChildren>("DelayChildren").Field("Children", &DelayChildren::Children);
    registry.Register<DestoryByTime>("DestoryByTime").Field("time", &DestoryByTime::time);
    // A negative framerate is meaningful: 10 and -10 both wait 0.1 seconds per frame, but with -10
    // a reset starts at the last frame. frameIndex may lie outside `frames`, in which case
    // UpdateSprite leaves the image as it is.
    registry.Register<SpriteAnimation>("SpriteAnimation")
        .Field("frames", &SpriteAnimation::frames)
        .Field("frameIndex", &SpriteAnimation::frameIndex)
        .Field("isLoop", &SpriteAnimation::isLoop)
        .Field("ignoreTimeScale", &SpriteAnimation::ignoreTimeScale)
        .Field("animImage", &SpriteAnimation::animImage)
        .Field("framerate", &SpriteAnimation::framerate);
}

// Can run during static initialisation, before main, so nothing here may rely on a namespace-scope
// object of another source file being constructed already.
void RegisterAll() {
    auto& registry = engine::TypeRegistry::Instance();
    // A member without a Field line is not made known to the registry here, so a new one that
    // authors should set needs its own line.
    registry.Register<MAClip>("MAClip")
        .Field("Motion", &MAClip::Motion)
        .Field("NextMotion", &MAClip::NextMotion)
        .Field("StartFrame", &MAClip::StartFrame)
        .Field("EndFrame", &MAClip::EndFrame)
        .Field("FrameCount", &MAClip::FrameCount)
        .Field("Loop", &MAClip::Loop)
        .Field("Speed", &MAClip::Speed);
    registry.Register<MeshAnimator>("MeshAnimator")
        .Field("Speed", &MeshAnimator::Speed)
        .Field("DefaultMotion", &MeshAnimator::DefaultMotion)
        .Field("ClipList", &MeshAnimator::ClipList);
    registry.Register<VertexAnimationAsset>("VertexAnimationAsset")
        .Field("frames", &VertexAnimationAsset::frames)
        .Field("clips", &VertexAnimationAsset::clips);
    registry.Register<SwingBone>("SwingBone")
        .Field("Root", &SwingBone::Root)
        .Field("drag", &SwingBone::drag)
        .Field("angelDrag", &SwingBone::angelDrag)
        .Field("affectChild", &SwingBone::affectChild);

    registry.Register<AniCurveInfo>("AniCurveInfo")
        .Field("name", &AniCurveInfo::name)
        .Field("curve", &AniCurveInfo::curve);
    registry.Register<AniClipInfo>("AniClipInfo")
        .Field("name", &AniClipInfo::name)
        .Field("curveList", &AniClipInfo::curveList);
    registry.Register<AniCurveConfig>("AniCurveConfig").Field("aniClipList", &AniCurveConfig::aniClipList);
    registry.Register<MeshInfo>("MeshInfo")
        .Field("name", &MeshInfo::name)
        .Field("scale", &MeshInfo::scale)
        .Field("uv", &MeshInfo::uv);
    registry.Register<MeshInfoAsset>("MeshInfoAsset")
        .Field("meshes", &MeshInfoAsset::meshes)
        .Field("texture", &MeshInfoAsset::texture);
    registry.Register<MeshInfoListAsset>("MeshInfoListAsset").Field("assets", &MeshInfoListAsset::assets);
    RegisterWeatherTypes(registry);
    RegisterHelperTypes(registry);

    RegisterZoneTypes();
    RegisterAssetRecordTypes();
}

// Templates and settings assets are read by type name, so the types must be known before the first one
// loads, not only once code makes one.
[[maybe_unused]] const bool kRegistered = (RegisterSceneTypes(), true);

}  // namespace

void RegisterSceneTypes() {
    // A local static is initialised once even when threads race here, and the comma makes its
    // initialiser run RegisterAll and yield true. If RegisterAll throws, the next call starts it
    // again from the top. Calling RegisterSceneTypes from within RegisterAll is undefined
    // behaviour, so no registration step may construct a ProfilerManager or SpriteAnimation, whose
    // constructors call it.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace orvane
