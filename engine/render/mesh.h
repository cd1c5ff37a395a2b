#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

enum class MeshTopology { kTriangles, kLines };

// Geometry to draw: vertex streams of one length (positions, and optionally normals, tangents, colours and
// two UV sets) and sub-meshes, each a list of indices drawn as triangles or lines with the renderer's
// material of the same number.
//
// Every change is checked: a stream of the wrong length or an index past the last vertex is an error and
// leaves the mesh as it was. Setting positions of a new length clears the other streams and the
// sub-meshes, which no longer fit. A mesh changed every frame should be marked dynamic: its arrays and its
// GPU buffers are then rewritten in place while their sizes allow, with no new allocation.
class Mesh : public Object {
  public:
    struct SubMesh {
        MeshTopology topology = MeshTopology::kTriangles;
        std::vector<std::uint32_t> indices;
    };

    explicit Mesh(std::string name = "Mesh");
    ~Mesh() override;

    static std::shared_ptr<Mesh> Create(std::string name = "Mesh") {
        return std::make_shared<Mesh>(std::move(name));
    }

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<Vector3>& vertices() const { return positions_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector2>& uv2() const { return uv2_; }

    void SetVertices(std::span<const Vector3> positions);
    // Each of these takes exactly vertexCount() values, or none to drop the stream.
    void SetNormals(std::span<const Vector3> normals);
    void SetTangents(std::span<const Vector4> tangents);
    void SetColors(std::span<const Color> colors);
    void SetUV(std::span<const Vector2> uv);
    void SetUV2(std::span<const Vector2> uv);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows or shrinks the list; new sub-meshes are empty triangle lists.
    void setSubMeshCount(int count);
    const SubMesh& GetSubMesh(int index) const;
    // Triangles take a multiple of three indices, lines a multiple of two; each below vertexCount(). Bounds
    // follow the positions unless `calculateBounds` is false.
    void SetIndices(std::span<const std::uint32_t> indices, MeshTopology topology, int subMesh = 0);
    void SetTriangles(std::span<const std::uint32_t> indices, int subMesh = 0) {
        SetIndices(indices, MeshTopology::kTriangles, subMesh);
    }

    // The box around the positions: recalculated whenever they change, or set by hand (for vertices a
    // shader moves).
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Smooth normals from the triangles: each vertex gets the area-weighted average of its faces' normals.
    void RecalculateNormals();

    bool isDynamic() const { return dynamic_; }
    void MarkDynamic() { dynamic_ = true; }
    // Drops every stream and sub-mesh (their storage stays, for the next fill).
    void Clear();

    // Counts every change of vertices or indices, so the GPU copy knows when to follow.
    std::uint64_t vertexVersion() const { return vertexVersion_; }
    std::uint64_t indexVersion() const { return indexVersion_; }

    // Device-side state of this mesh, kept and freed by the renderer that uploads it.
    struct GpuState {
        virtual ~GpuState() = default;
    };
    GpuState* gpuState() const { return gpu_.get(); }
    void setGpuState(std::unique_ptr<GpuState> state) { gpu_ = std::move(state); }

  private:
    template <class T>
    void SetStream(std::vector<T>& stream, std::span<const T> values, const char* parameter);
    const SubMesh& CheckedSubMesh(int index, const char* parameter) const;
    // Every stream but the positions, and every sub-mesh's indices (their storage stays).
    void ClearAttributesAndIndices();

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    bool dynamic_ = false;
    std::uint64_t vertexVersion_ = 0;
    std::uint64_t indexVersion_ = 0;
    std::unique_ptr<GpuState> gpu_;
};

}  // namespace engine
