/*
 * Fills a mesh's CPU-side geometry, checks it and counts its changes. Positions come first: their
 * number fixes the length of the other streams and the range of the indices, which are checked
 * against it when set. Vertex and index changes raise separate counters, which MeshBuffers
 * compares with its own to decide what to upload again. Bounds follow the positions, but normals
 * are not recomputed unless RecalculateNormals is called.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/base/errors.h"

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {
    // One sub-mesh from the start lets SetIndices work with its default sub-mesh 0.
    subMeshes_.resize(1);
}

Mesh::~Mesh() = default;

void Mesh::SetVertices(std::span<const Vector3> positions) {
    // vertexCount() returns an int, so a larger count could not be reported. Throwing before any
    // change leaves the mesh as it was.
    if (positions.size() > std::size_t(INT32_MAX)) throw ArgumentOutOfRangeError("positions");
    if (positions.size() != positions_.size()) {
        // Streams and indices made for the old vertex count no longer describe these vertices.
        ClearAttributesAndIndices();
    }
    positions_.assign(positions.begin(), positions.end());
    ++vertexVersion_;
    RecalculateBounds();
}

template <class T>
void Mesh::SetStream(std::vector<T>& stream, std::span<const T> values, const char* parameter) {
    // An empty span passes whatever the vertex count and drops the stream. On a mesh of 4
    // vertices, 3 or 5 values throw before the stream is touched.
    if (!values.empty() && values.size() != positions_.size()) {
        throw ArgumentError("The mesh has " + std::to_string(positions_.size()) + " vertices but " +
                                std::to_string(values.size()) + " values were given.",
                            parameter);
    }
    stream.assign(values.begin(), values.end());
    ++vertexVersion_;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    SetStream(normals_, normals, "normals");
}
void Mesh::SetTangents(std::span<const Vector4> tangents) {
    SetStream(tangents_, tangents, "tangents");
}
void Mesh::SetColors(std::span<const Color> colors) {
    SetStream(colors_, colors, "colors");
}
void Mesh::SetUV(std::span<const Vector2> uv) {
    SetStream(uv_, uv, "uv");
}
void Mesh::SetUV2(std::span<const Vector2> uv) {
    SetStream(uv2_, uv, "uv2");
}

void Mesh::setSubMeshCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeError("count");
    // Shrinking discards the last sub-meshes with their indices. A count of 0 leaves none, and
    // SetIndices then throws for every sub-mesh number.
    subMeshes_.resize(static_cast<std::size_t>(count));
    ++indexVersion_;
}

const Mesh::SubMesh& Mesh::CheckedSubMesh(int index, const char* parameter) const {
    if (index < 0 || index >= subMeshCount())
        throw IndexOutOfRangeError("No sub-mesh " + std::to_string(index) + ".", parameter);
    return subMeshes_[static_cast<std::size_t>(index)];
}

const Mesh::SubMesh& Mesh::GetSubMesh(int index) const {
    return CheckedSubMesh(index, "index");
}

void Mesh::SetIndices(std::span<const std::uint32_t> indices, MeshTopology topology, int subMesh) {
    CheckedSubMesh(subMesh, "subMesh");
    std::size_t corners = topology == MeshTopology::kTriangles ? 3 : 2;
    if (indices.size() % corners != 0) {
        throw ArgumentError(std::string(topology == MeshTopology::kTriangles ? "Triangle" : "Line") +
                                " indices must come in groups of " + std::to_string(corners) + ".",
                            "indices");
    }
    // Positions must be set before indices: with 4 vertices, index 3 passes and 4 throws.
    // SetVertices clears the indices when the count changes, so the rule still holds later, and
    // MeshBuffers::UploadIndices relies on it when it narrows indices to 16 bits.
    auto beyond = std::find_if(indices.begin(), indices.end(),
                               [this](std::uint32_t index) { return index >= positions_.size(); });
    if (beyond != indices.end()) {
        throw ArgumentOutOfRangeError("Index " + std::to_string(*beyond) + " is past the last of " +
                                          std::to_string(positions_.size()) + " vertices.",
                                      "indices");
    }
    SubMesh& target = subMeshes_[static_cast<std::size_t>(subMesh)];
    target.topology = topology;
    target.indices.assign(indices.begin(), indices.end());
    ++indexVersion_;
}

void Mesh::ClearAttributesAndIndices() {
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uv_.clear();
    uv2_.clear();
    for (SubMesh& subMesh : subMeshes_)
        subMesh.indices.clear();
    // Only the index counter rises here; SetVertices and Clear raise the vertex counter
    // themselves.
    ++indexVersion_;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first position, not from zero, keeps the origin out of the box: x values 2
    // and 5 give 2 to 5, not 0 to 5.
    Vector3 lo = positions_.front(), hi = positions_.front();
    for (const Vector3& p : positions_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // The sums run across all triangle sub-meshes, so a vertex shared by two of them is smoothed
    // over the seam. A vertex used by no triangle reaches Normalize with a zero sum.
    std::vector<Vector3> sums(positions_.size(), Vector3::zero());
    for (const SubMesh& subMesh : subMeshes_) {
        if (subMesh.topology != MeshTopology::kTriangles) continue;
        for (std::size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            std::uint32_t a = subMesh.indices[i], b = subMesh.indices[i + 1], c = subMesh.indices[i + 2];
            // Clockwise triangles face the viewer in this left-handed frame; the cross product's length
            // is twice the area, which weights larger faces more.
            Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums)
        n.Normalize();
    normals_ = std::move(sums);
    ++vertexVersion_;
}

void Mesh::Clear() {
    positions_.clear();
    ClearAttributesAndIndices();
    bounds_ = Bounds();
    ++vertexVersion_;
}

}  // namespace engine
