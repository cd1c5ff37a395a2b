/*
 * Turns a clip table and its baked frame bytes into what a unit needs to be drawn and animated,
 * and writes such a pair to disk. Reading is lazy: the mesh and the texture are built from the
 * decoded bake when first asked for, the bake is decoded when first needed, and all three are then
 * kept. Changing the frames or clips afterwards does not change what has been kept.
 */
#include "scene/vertex_animation_asset.h"

#include <nlohmann/json.hpp>

#include "engine/base/errors.h"
#include "engine/render/shader.h"
#include "engine/resources/file_bytes.h"
#include "engine/resources/resource_kind.h"
#include "scene/scene_types.h"

namespace Orvane::Tools::Model {

VertexAnimationAsset::VertexAnimationAsset() {
    orvane::RegisterSceneTypes();
}

const VertexAnimationBake& VertexAnimationAsset::bake() {
    if (bake_) return *bake_;
    if (!frames) throw engine::FormatError("The baked unit '" + name() + "' names no frames.");
    VertexAnimationBake decoded = VertexAnimationBake::Decode(frames->bytes());
    for (const auto& clip : clips) {
        if (!clip) continue;
        // Summed in 64 bits so that a huge start and count cannot overflow. The end is exclusive:
        // start 0 with 30 frames ends at 30, which a 30-frame bake just holds.
        const std::int64_t end = static_cast<std::int64_t>(clip->StartFrame) + clip->FrameCount;
        if (clip->StartFrame < 0 || clip->FrameCount < 0 || end > decoded.frameCount)
            throw engine::FormatError("A clip of the baked unit '" + name() + "' reaches past its " +
                                      std::to_string(decoded.frameCount) + " frames.");
    }
    // Kept only once every clip has passed, so after a failed call the next one decodes and checks
    // again.
    bake_ = std::move(decoded);
    return *bake_;
}

const std::shared_ptr<engine::Mesh>& VertexAnimationAsset::mesh() {
    if (!mesh_) mesh_ = bake().CreateMesh();
    return mesh_;
}

const std::shared_ptr<engine::Texture2D>& VertexAnimationAsset::texture() {
    if (!texture_) texture_ = bake().CreateTexture();
    return texture_;
}

// Each call makes a new material around the one kept texture, so a caller who wants units to share
// a material must hold on to it.
std::shared_ptr<engine::Material> VertexAnimationAsset::CreateMaterial() {
    std::shared_ptr<engine::Shader> shader = engine::Shader::Find(kShaderName);
    if (!shader)
        throw engine::InvalidOperationError(std::string("The shader ") + kShaderName + " is not loaded.");
    auto material = std::make_shared<engine::Material>(std::move(shader), name());
    material->SetTexture("_AnimTex", texture());
    return material;
}

MeshAnimator& VertexAnimationAsset::AddUnitComponents(engine::SceneObject& unit,
                                                      std::shared_ptr<engine::Material> material,
                                                      MotionState defaultMotion) {
    auto* renderer = unit.AddComponent<engine::MeshRenderer>();
    renderer->setMesh(mesh());
    renderer->setSharedMaterial(std::move(material));
    auto* animator = unit.AddComponent<MeshAnimator>();
    // Each animator gets clip objects of its own, so setting a field on one unit's clip leaves the
    // asset and other units alone.
    for (const auto& clip : clips) {
        if (clip) animator->AddClip(std::make_shared<MAClip>(*clip));
    }
    animator->DefaultMotion = defaultMotion;
    animator->Initialize();
    return *animator;
}

void VertexAnimationAsset::Write(const std::filesystem::path& resourcesFolder, const std::string& path,
                                 const VertexAnimationBake& bake,
                                 const std::vector<std::shared_ptr<MAClip>>& clips) {
    // The path comes from a command line: it must stay inside the resources folder.
    if (!engine::IsValidResourcePath(path))
        throw engine::ArgumentError("'" + path + "' is not a resource path.", "path");
    // Encoding validates the bake and may throw, so it comes before any folder or file is touched.
    const std::vector<std::uint8_t> bytes = bake.Encode();
    nlohmann::json table = nlohmann::json::array();
    for (const auto& clip : clips) {
        table.push_back({{"Motion", static_cast<int>(clip->Motion)},
                         {"NextMotion", static_cast<int>(clip->NextMotion)},
                         {"StartFrame", clip->StartFrame},
                         {"EndFrame", clip->EndFrame},
                         {"FrameCount", clip->FrameCount},
                         {"Loop", clip->Loop},
                         {"Speed", clip->Speed}});
    }
    // The frames are named by resource path without the file ending: for units/soldier the field
    // holds units/soldier_frames, and the file is units/soldier_frames.bytes.
    const nlohmann::json asset = {{"type", "VertexAnimationAsset"},
                                  {"fields", {{"frames", path + "_frames"}, {"clips", table}}}};
    const std::string text = asset.dump(2) + "\n";
    const std::filesystem::path base = resourcesFolder / path;
    std::filesystem::create_directories(base.parent_path());
    // The frames first: an asset never names frames that are not there yet.
    engine::WriteFileAtomically(base.string() + "_frames.bytes", bytes.data(), bytes.size());
    engine::WriteFileAtomically(base.string() + ".asset.json", text.data(), text.size());
}

}  // namespace Orvane::Tools::Model
