/*
 * Collects an animated mesh into one bake, motion after motion. The constructor fixes what stays
 * the same: vertex count, texture coordinates, triangles and rest pose. Each AddMotion call then
 * has the caller pose the mesh frame by frame and appends the result behind the frames already
 * there, with a clip saying where they lie. The order of calls therefore decides each motion's
 * place in the bake.
 */
#include "scene/vertex_animation_baker.h"

#include <algorithm>
#include <string>

#include "engine/base/errors.h"

namespace Orvane::Tools::Model {

VertexAnimationBaker::VertexAnimationBaker(const engine::Mesh& restPose) {
    const int vertices = restPose.vertexCount();
    if (vertices < 1 || vertices > VertexAnimationBake::kMaxVertices)
        throw engine::ArgumentError("A baked mesh has 1 to " +
                                        std::to_string(VertexAnimationBake::kMaxVertices) +
                                        " vertices, not " + std::to_string(vertices) + ".",
                                    "restPose");
    if (restPose.normals().size() != static_cast<std::size_t>(vertices))
        throw engine::ArgumentError("The mesh to bake needs normals.", "restPose");
    bake_.vertexCount = vertices;
    // A mesh without texture coordinates still gets one per vertex, since the bake's Validate
    // demands them.
    bake_.uv = restPose.uv().empty() ? std::vector<engine::Vector2>(vertices) : restPose.uv();
    // The triangle sub-meshes are joined into one index list; other topologies are left out.
    for (int i = 0; i < restPose.subMeshCount(); ++i) {
        const engine::Mesh::SubMesh& part = restPose.GetSubMesh(i);
        if (part.topology == engine::MeshTopology::kTriangles)
            bake_.indices.insert(bake_.indices.end(), part.indices.begin(), part.indices.end());
    }
    if (bake_.indices.empty()) throw engine::ArgumentError("The mesh to bake has no triangles.", "restPose");
    restPositions_ = restPose.vertices();
    restNormals_ = restPose.normals();
}

void VertexAnimationBaker::AddMotion(MotionState motion, int frameCount, bool loop, MotionState next,
                                     const Pose& pose) {
    if (!IsPlayableMotion(motion)) throw engine::ArgumentError("Only motions 0..30 can be baked.", "motion");
    for (const auto& clip : clips_) {
        if (clip->Motion == motion) throw engine::ArgumentError("The motion is baked already.", "motion");
    }
    // Compared with the room left instead of adding, which a huge frameCount could overflow. With
    // 1000 frames taken, 24 more fit.
    if (frameCount < 1 || frameCount > VertexAnimationBake::kMaxFrames - bake_.frameCount)
        throw engine::ArgumentError("The bake holds " + std::to_string(VertexAnimationBake::kMaxFrames) +
                                        " frames in all; " + std::to_string(bake_.frameCount) + " are taken.",
                                    "frameCount");
    auto clip = std::make_shared<MAClip>();
    clip->Motion = motion;
    clip->NextMotion = next;
    // With 30 frames taken, a 20-frame motion starts at 30 and ends at 49: EndFrame is the last
    // frame itself.
    clip->StartFrame = bake_.frameCount;
    clip->FrameCount = frameCount;
    clip->EndFrame = bake_.frameCount + frameCount - 1;
    clip->Loop = loop;

    // Posed into buffers of their own first, so that a pose that fails adds nothing.
    const std::size_t vertices = restPositions_.size();
    std::vector<engine::Vector3> positions(vertices * frameCount);
    std::vector<engine::Vector3> normals(vertices * frameCount);
    for (int frame = 0; frame < frameCount; ++frame) {
        const std::span<engine::Vector3> p = std::span(positions).subspan(frame * vertices, vertices);
        const std::span<engine::Vector3> n = std::span(normals).subspan(frame * vertices, vertices);
        // Every frame starts from the rest pose, so a vertex the callback leaves alone stays at
        // rest and not at zero.
        std::copy(restPositions_.begin(), restPositions_.end(), p.begin());
        std::copy(restNormals_.begin(), restNormals_.end(), n.begin());
        // The callback counts frames from 0 within its own motion, not within the bake.
        pose(frame, p, n);
        for (engine::Vector3& normal : n)
            normal = normal.normalized();
    }
    bake_.positions.insert(bake_.positions.end(), positions.begin(), positions.end());
    bake_.normals.insert(bake_.normals.end(), normals.begin(), normals.end());
    bake_.frameCount += frameCount;
    clips_.push_back(std::move(clip));
}

}  // namespace Orvane::Tools::Model
