#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/settings_asset.h"
#include "engine/resources/text_asset.h"
#include "scene/ma_clip.h"
#include "scene/mesh_animator.h"
#include "scene/vertex_animation_bake.h"

namespace Orvane::Tools::Model {

// A baked unit in the package: "<path>.asset.json" holds the clip table and names the baked frames,
// "<path>_frames.bytes":
//   {"type": "VertexAnimationAsset", "fields": {"frames": "units/soldier_frames", "clips": [
//       {"Motion": 2, "StartFrame": 0, "EndFrame": 29, "FrameCount": 30, "Loop": true}, ...]}}
class VertexAnimationAsset : public engine::SettingsAsset {
  public:
    // The name every unit material's shader is found by.
    static constexpr const char* kShaderName = "Orvane/VertexAnimation";

    VertexAnimationAsset();

    std::shared_ptr<engine::TextAsset> frames;
    std::vector<std::shared_ptr<MAClip>> clips;

    // The frames decoded, once. A FormatError when the bytes are malformed or missing; a clip that reaches
    // past the baked frames is one too, since it would show frames that do not exist.
    const VertexAnimationBake& bake();
    // Made once and shared by every unit of this kind.
    const std::shared_ptr<engine::Mesh>& mesh();
    const std::shared_ptr<engine::Texture2D>& texture();

    // A material of the vertex-animation shader reading these frames. Units of this kind share one.
    std::shared_ptr<engine::Material> CreateMaterial();
    // Makes `unit` one of these: a mesh renderer drawing the baked mesh with `material`, and an animator
    // playing copies of the clips, started on `defaultMotion`.
    MeshAnimator& AddUnitComponents(engine::SceneObject& unit, std::shared_ptr<engine::Material> material,
                                    MotionState defaultMotion);

    // Writes a bake into a resources folder as `path` (both files replaced whole, never half-written).
    static void Write(const std::filesystem::path& resourcesFolder, const std::string& path,
                      const VertexAnimationBake& bake, const std::vector<std::shared_ptr<MAClip>>& clips);

  private:
    std::optional<VertexAnimationBake> bake_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<engine::Texture2D> texture_;
};

}  // namespace Orvane::Tools::Model
