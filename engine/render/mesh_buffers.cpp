/*
 * Keeps a GPU copy of each drawn mesh and issues its draw calls. Draw asks Refresh for the mesh's
 * entry, which uploads vertices or indices again when their version differs from the one last
 * uploaded. Both uploads pack their data into the shared scratch_ bytes and hand them to Fill, so
 * scratch_ holds nothing of use between uploads. EndFrame must be called once a frame, since its
 * counter is the clock by which unused entries are freed.
 */
#include "engine/render/mesh_buffers.h"

#include <cstring>

namespace engine {

namespace {

template <class T>
void Put(std::uint8_t* vertex, int& offset, const T& value) {
    // T must be exactly as large as the float components its attribute declares in UploadVertices,
    // or every later attribute of the vertex is read from the wrong offset.
    std::memcpy(vertex + offset, &value, sizeof(T));
    offset += static_cast<int>(sizeof(T));
}

}  // namespace

// The buffers are destroyed through device_, which is held by reference and so must outlive this
// object.
MeshBuffers::~MeshBuffers() {
    for (auto& [id, entry] : entries_)
        Free(entry);
}

void MeshBuffers::Free(Entry& entry) {
    if (entry.vertices) device_.DestroyBuffer(entry.vertices);
    if (entry.indices) device_.DestroyBuffer(entry.indices);
    // Resetting the handles makes a second Free of the same entry do nothing.
    entry.vertices = {};
    entry.indices = {};
}

void MeshBuffers::Fill(BufferHandle& buffer, BufferKind kind, bool dynamic,
                       const std::vector<std::uint8_t>& bytes) {
    // Only the size decides whether a buffer is kept. It never shrinks, and a mesh marked dynamic
    // after its first upload keeps its static buffer until the data outgrows it. Old bytes past
    // the new data stay in the buffer, but the ranges built in UploadIndices do not reach them.
    if (buffer && bytes.size() <= device_.bufferSize(buffer)) {
        if (!bytes.empty()) device_.UpdateBuffer(buffer, 0, bytes.data(), bytes.size());
        return;
    }
    if (buffer) device_.DestroyBuffer(buffer);
    // A mesh that changes often gets room to grow, so the next few fills stay in place.
    std::size_t capacity = dynamic ? bytes.size() + bytes.size() / 2 : bytes.size();
    // With 1000 bytes, a dynamic buffer gets 1500 and a static one 1000. The minimum of 4 avoids
    // asking the device for a buffer of size zero.
    buffer = device_.CreateBuffer(kind, dynamic ? BufferUsage::Dynamic : BufferUsage::Static,
                                  std::max<std::size_t>(capacity, 4), nullptr);
    if (!bytes.empty()) device_.UpdateBuffer(buffer, 0, bytes.data(), bytes.size());
}

void MeshBuffers::UploadVertices(Entry& entry, const Mesh& mesh) {
    VertexLayout layout;
    auto add = [&layout](VertexAttribute attribute, int components, bool present) {
        if (!present) return;
        // The stride so far is the offset of the next attribute. Positions, normals and one UV set
        // land at 0, 12 and 24, for a stride of 32 bytes.
        layout.elements.push_back({attribute, components, VertexComponentType::Float, layout.stride});
        layout.stride += components * static_cast<int>(sizeof(float));
    };
    add(VertexAttribute::Position, 3, true);
    add(VertexAttribute::Normal, 3, !mesh.normals().empty());
    add(VertexAttribute::Tangent, 4, !mesh.tangents().empty());
    add(VertexAttribute::Color, 4, !mesh.colors().empty());
    add(VertexAttribute::TexCoord0, 2, !mesh.uv().empty());
    add(VertexAttribute::TexCoord1, 2, !mesh.uv2().empty());
    entry.layout = std::move(layout);

    const int count = mesh.vertexCount();
    scratch_.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(entry.layout.stride));
    for (int i = 0; i < count; ++i) {
        std::uint8_t* vertex = scratch_.data() + static_cast<std::size_t>(i) * entry.layout.stride;
        int offset = 0;
        // These writes must keep the order and the conditions of the add calls above, because the
        // layout describes exactly this packing.
        Put(vertex, offset, mesh.vertices()[i]);
        if (!mesh.normals().empty()) Put(vertex, offset, mesh.normals()[i]);
        if (!mesh.tangents().empty()) Put(vertex, offset, mesh.tangents()[i]);
        if (!mesh.colors().empty()) Put(vertex, offset, mesh.colors()[i]);
        if (!mesh.uv().empty()) Put(vertex, offset, mesh.uv()[i]);
        if (!mesh.uv2().empty()) Put(vertex, offset, mesh.uv2()[i]);
    }
    Fill(entry.vertices, BufferKind::Vertex, mesh.isDynamic(), scratch_);
    entry.vertexVersion = mesh.vertexVersion();
}

void MeshBuffers::UploadIndices(Entry& entry, const Mesh& mesh) {
    // With 65536 vertices the highest index is 65535, the largest 16-bit value; one more vertex
    // needs 32 bits.
    entry.indexType = mesh.vertexCount() <= 65536 ? IndexType::UInt16 : IndexType::UInt32;
    const std::size_t size = entry.indexType == IndexType::UInt16 ? 2 : 4;
    std::size_t total = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        total += mesh.GetSubMesh(s).indices.size();
    scratch_.resize(total * size);
    entry.ranges.clear();
    std::size_t at = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const Mesh::SubMesh& subMesh = mesh.GetSubMesh(s);
        // Ranges count indices, not bytes: sub-meshes of 6 and 3 indices give (0, 6) and (6, 3).
        // An empty sub-mesh gets a range too, so that Draw can look ranges up by sub-mesh number.
        entry.ranges.push_back({subMesh.topology == MeshTopology::kLines ? PrimitiveTopology::Lines
                                                                         : PrimitiveTopology::Triangles,
                                static_cast<int>(at), static_cast<int>(subMesh.indices.size())});
        for (std::uint32_t index : subMesh.indices) {
            if (size == 2) {
                auto narrow = static_cast<std::uint16_t>(index);
                std::memcpy(scratch_.data() + at * size, &narrow, size);
            } else {
                std::memcpy(scratch_.data() + at * size, &index, size);
            }
            ++at;
        }
    }
    Fill(entry.indices, BufferKind::Index, mesh.isDynamic(), scratch_);
    entry.indexVersion = mesh.indexVersion();
}

MeshBuffers::Entry& MeshBuffers::Refresh(const Mesh& mesh) {
    // A new entry's versions start at the largest 64-bit value while a mesh counts up from 0, so
    // the first draw uploads both buffers.
    Entry& entry = entries_[mesh.instanceId()];
    // The index width follows the vertex count, so new vertices may need new indices too.
    bool verticesChanged = entry.vertexVersion != mesh.vertexVersion();
    if (verticesChanged) UploadVertices(entry, mesh);
    if (verticesChanged || entry.indexVersion != mesh.indexVersion()) UploadIndices(entry, mesh);
    entry.lastUsed = frame_;
    return entry;
}

void MeshBuffers::Draw(const Mesh& mesh, int subMesh) {
    // A mesh without vertices returns before Refresh, so its entry is not marked as used and will
    // age out in EndFrame.
    if (mesh.vertexCount() == 0 || subMesh < 0 || subMesh >= mesh.subMeshCount()) return;
    Entry& entry = Refresh(mesh);
    const Range& range = entry.ranges[static_cast<std::size_t>(subMesh)];
    if (range.count == 0) return;
    DrawCall draw;
    draw.vertexBuffer = entry.vertices;
    draw.layout = &entry.layout;
    draw.indexBuffer = entry.indices;
    draw.indexType = entry.indexType;
    draw.topology = range.topology;
    draw.first = range.first;
    draw.count = range.count;
    device_.Draw(draw);
}

void MeshBuffers::EndFrame(int framesUnused) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With framesUnused 3, a mesh last drawn in frame 10 stays through the calls ending frames
        // 10, 11 and 12 and is freed by the one ending frame 13. Passing 0 frees every entry, even
        // those drawn in this frame.
        if (frame_ - it->second.lastUsed >= static_cast<std::uint64_t>(framesUnused)) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
