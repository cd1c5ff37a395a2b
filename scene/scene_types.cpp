#include "scene/scene_types.h"

#include "engine/core/type_registry.h"
#include "scene/ani_curve_config.h"
#include "scene/ma_clip.h"
#include "scene/mesh_animator.h"
#include "scene/mesh_info_asset.h"
#include "scene/mesh_info_list_asset.h"
#include "scene/swing_bone.h"
#include "scene/vertex_animation_asset.h"

namespace orvane {

namespace {

using Orvane::Tools::SwingBone;
using Orvane::Tools::Model::MAClip;
using Orvane::Tools::Model::MeshAnimator;
using Orvane::Tools::Model::VertexAnimationAsset;

void RegisterAll() {
    auto& registry = engine::TypeRegistry::Instance();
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
}

// Templates and settings assets are read by type name, so the types must be known before the first one
// loads, not only once code makes one.
[[maybe_unused]] const bool kRegistered = (RegisterSceneTypes(), true);

}  // namespace

void RegisterSceneTypes() {
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace orvane
