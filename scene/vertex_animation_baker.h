#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "scene/ma_clip.h"
#include "scene/motion_state.h"
#include "scene/vertex_animation_bake.h"

namespace Orvane::Tools::Model {

// Bakes an animated mesh: each motion's frames one after the other, at the 30 frames a second the player
// steps through them, and the clip table that finds them again.
class VertexAnimationBaker {
  public:
    // Poses the mesh for frame `frame` (0 based) of a motion: both spans start as the rest pose.
    using Pose = std::function<void(int frame, std::span<engine::Vector3> positions,
                                    std::span<engine::Vector3> normals)>;

    // The rest pose gives the triangles and texture coordinates. It needs normals; a mesh without texture
    // coordinates gets zeros. Too many vertices or no triangles is an ArgumentError.
    explicit VertexAnimationBaker(const engine::Mesh& restPose);

    // Appends `frameCount` frames of `motion`. A motion baked twice, one outside 0..30, no frames, or more
    // frames in all than a bake holds is an ArgumentError, and nothing is added.
    void AddMotion(MotionState motion, int frameCount, bool loop, MotionState next, const Pose& pose);

    const VertexAnimationBake& bake() const { return bake_; }
    // One clip per motion, in the order baked.
    const std::vector<std::shared_ptr<MAClip>>& clips() const { return clips_; }

  private:
    VertexAnimationBake bake_;
    std::vector<engine::Vector3> restPositions_;
    std::vector<engine::Vector3> restNormals_;
    std::vector<std::shared_ptr<MAClip>> clips_;
};

}  // namespace Orvane::Tools::Model
