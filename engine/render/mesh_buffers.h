#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/mesh.h"

namespace engine {

// The GPU copies of the meshes a frame draws: one interleaved vertex buffer and one index buffer per mesh,
// refreshed when the mesh's version moves on, rewritten in place while the new data fits, and freed once a
// mesh has not been drawn for a few frames (so a mesh let go of needs no call to free its copy).
class MeshBuffers {
  public:
    explicit MeshBuffers(RenderDevice& device) : device_(device) {}
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Draws one sub-mesh with the program and state in force; nothing for an empty one.
    void Draw(const Mesh& mesh, int subMesh);
    // Frees the copies of meshes not drawn during the last `framesUnused` calls.
    void EndFrame(int framesUnused = 3);

    std::size_t meshCount() const { return entries_.size(); }

  private:
    struct Range {
        PrimitiveTopology topology = PrimitiveTopology::Triangles;
        int first = 0;
        int count = 0;
    };
    struct Entry {
        BufferHandle vertices;
        BufferHandle indices;
        VertexLayout layout;
        IndexType indexType = IndexType::UInt16;
        std::vector<Range> ranges;
        std::uint64_t vertexVersion = ~0ull;
        std::uint64_t indexVersion = ~0ull;
        std::uint64_t lastUsed = 0;
    };

    Entry& Refresh(const Mesh& mesh);
    void UploadVertices(Entry& entry, const Mesh& mesh);
    void UploadIndices(Entry& entry, const Mesh& mesh);
    // Writes `bytes` into `buffer`, in place when it fits, replacing the buffer when it does not.
    void Fill(BufferHandle& buffer, BufferKind kind, bool dynamic, const std::vector<std::uint8_t>& bytes);
    void Free(Entry& entry);

    RenderDevice& device_;
    std::unordered_map<int, Entry> entries_;  // by the mesh's instance id, never reused
    std::uint64_t frame_ = 1;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
