#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_2d.h"

namespace Orvane::Tools::Model {

// Every frame of every motion of an animated mesh, baked: the mesh's triangles and texture coordinates,
// and each vertex's position and normal on each frame. On the GPU it becomes one float texture, one column
// per vertex and two rows per frame (positions, then normals), which the vertex-animation shader reads at
// row 2 × "_CurrentFrame".
//
// Stored little-endian as "<name>.bytes":
//   "OVAB", version 1, vertex count, index count, frame count   (five 32-bit words)
//   uv           vertex count × 2 floats
//   indices      index count × uint32, triangles
//   frames       frame count × (vertex count × 3 floats of positions, then vertex count × 3 of normals)
struct VertexAnimationBake {
    // What one texture can hold on every GLES 3 device: 2048 texels a side.
    static constexpr int kMaxVertices = 2048;
    static constexpr int kMaxFrames = 1024;

    int vertexCount = 0;
    int frameCount = 0;
    std::vector<engine::Vector2> uv;
    std::vector<std::uint32_t> indices;
    std::vector<engine::Vector3> positions;  // frame by frame, vertexCount each
    std::vector<engine::Vector3> normals;

    std::span<const engine::Vector3> FramePositions(int frame) const;
    std::span<const engine::Vector3> FrameNormals(int frame) const;

    // An ArgumentError naming what does not fit: counts out of range, streams of the wrong length, an index
    // past the last vertex, a value that is not finite.
    void Validate() const;

    std::vector<std::uint8_t> Encode() const;
    // Reads bytes from a file: anything malformed, short, long or out of range is a FormatError.
    static VertexAnimationBake Decode(std::span<const std::uint8_t> bytes);

    // The mesh in its first frame's pose, with bounds around every frame (the shader moves its vertices).
    std::shared_ptr<engine::Mesh> CreateMesh() const;
    // The float texture the shader reads, sampled texel by texel.
    std::shared_ptr<engine::Texture2D> CreateTexture() const;
};

}  // namespace Orvane::Tools::Model
